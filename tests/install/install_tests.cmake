# Installing and packaging, checked with the tools a distribution uses on them. Each test works
# in a temporary folder of its own, so they may run side by side.

# Copied beside the installed and the packaged editor, it loads the print and the SVG module as
# the window does (the window itself prints only from its Print window, and draws from SVG only
# what was not drawn at build time).
add_executable(module_probe ${CMAKE_CURRENT_LIST_DIR}/module_probe.cpp)
target_link_libraries(module_probe PRIVATE tagsmith_files tagsmith_allocation)
add_test(NAME install_layout
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_layout.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
                 $<TARGET_FILE:module_probe>)
add_test(NAME debian_package
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/debian_package.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
                 $<TARGET_FILE:module_probe>)
add_test(NAME window_libraries
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_libraries.sh $<TARGET_FILE:tagsmith>
                 $<TARGET_FILE:module_devtools> $<TARGET_FILE:module_tidy>
                 $<TARGET_FILE:module_print> $<TARGET_FILE:module_svg>)
