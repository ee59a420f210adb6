# Installing and packaging, checked with the tools a distribution uses on them. Each test works
# in a temporary folder of its own, so they may run side by side.
add_test(NAME install_layout
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_layout.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
add_test(NAME debian_package
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/debian_package.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
add_test(NAME window_libraries
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_libraries.sh $<TARGET_FILE:tagsmith>
                 $<TARGET_FILE:module_devtools> $<TARGET_FILE:module_tidy>)
