# The layers, declared once. tagsmith_layer() makes a folder of src/ a library that sees only its
# own folder and the folders of the layers it uses, through an include root of its own, so an
# include that runs back up does not build. The same declarations, with everything they allow
# directly or through another layer, are written to layer_rules.cmake for the `layering` test,
# which reads no list of its own: a folder or a file nobody declared fails it.

# Records that the sources matched by `where` (relative to the source root) may include the
# folders `allowed`.
function(tagsmith_layer_rule name where)
    set_property(GLOBAL APPEND PROPERTY TAGSMITH_LAYER_RULES ${name})
    set_property(GLOBAL PROPERTY TAGSMITH_RULE_WHERE_${name} ${where})
    set_property(GLOBAL PROPERTY TAGSMITH_RULE_ALLOWED_${name} "${ARGN}")
endfunction()

# What `layers` (tagsmith_ targets or plain layer names) allow, themselves included.
function(tagsmith_allowed_by out)
    set(allowed "")
    foreach(used ${ARGN})
        if(used MATCHES "^tagsmith_(.+)$")
            get_property(theirs GLOBAL PROPERTY TAGSMITH_ALLOWED_${CMAKE_MATCH_1})
            list(APPEND allowed ${theirs})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    set(${out} "${allowed}" PARENT_SCOPE)
endfunction()

function(tagsmith_layer name)
    cmake_parse_arguments(LAYER "" "" "USES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS src/${name}/*.cpp src/${name}/*.h src/${name}/*.ui)
    add_library(tagsmith_${name} STATIC ${sources})
    set(root ${CMAKE_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
    target_include_directories(tagsmith_${name} PUBLIC ${root})
    target_link_libraries(tagsmith_${name} PUBLIC ${LAYER_USES})
    tagsmith_allowed_by(allowed ${LAYER_USES})
    list(APPEND allowed ${name})
    set_property(GLOBAL PROPERTY TAGSMITH_ALLOWED_${name} "${allowed}")
    tagsmith_layer_rule(${name} "src/${name}/" ${allowed})
endfunction()

# A file or folder outside the layers (main(), a program of its own under tools/) that includes
# the folders of `USES`.
function(tagsmith_outside_layers where)
    cmake_parse_arguments(OUTSIDE "" "" "USES" ${ARGN})
    tagsmith_allowed_by(allowed ${OUTSIDE_USES})
    tagsmith_layer_rule(${where} ${where} ${allowed})
endfunction()

# Writes the rules for the `layering` test once everything is declared.
function(tagsmith_write_layer_rules file)
    get_property(rules GLOBAL PROPERTY TAGSMITH_LAYER_RULES)
    set(content "# Written by cmake/layers.cmake: where each rule applies and what it may include.\n")
    foreach(name ${rules})
        get_property(where GLOBAL PROPERTY TAGSMITH_RULE_WHERE_${name})
        get_property(allowed GLOBAL PROPERTY TAGSMITH_RULE_ALLOWED_${name})
        string(APPEND content "list(APPEND rule_names \"${name}\")\n"
                              "set(rule_where_${name} \"${where}\")\n"
                              "set(rule_allowed_${name} \"${allowed}\")\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
endfunction()

# A module: a shared library of the program (lib<OUTPUT_NAME>.so, beside the program in the
# build tree) that the program loads when it first needs it (src/core/program_modules.h), so
# that a start of the window does not load the LIBRARIES it alone links. Its sources are one
# FOLDER under a layer's; it may include the headers of the layers it USES, as that layer's
# files may, but links none of them: --no-undefined fails the build of a module that would need
# the program's own code.
function(tagsmith_module target)
    cmake_parse_arguments(MODULE "" "FOLDER;OUTPUT_NAME" "USES;LIBRARIES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${MODULE_FOLDER}/*.cpp ${MODULE_FOLDER}/*.h)
    add_library(${target} SHARED ${sources})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${MODULE_OUTPUT_NAME}
                                               LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    foreach(used ${MODULE_USES})
        target_include_directories(
            ${target} PRIVATE $<TARGET_PROPERTY:${used},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_link_libraries(${target} PRIVATE ${MODULE_LIBRARIES})
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
    tagsmith_allowed_by(allowed ${MODULE_USES})
    tagsmith_layer_rule(${target} "${MODULE_FOLDER}/" ${allowed})
endfunction()
