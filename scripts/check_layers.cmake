cmake_minimum_required(VERSION 3.25)
# Fails when a source file under src/ or tools/ is in no declared layer, includes a folder its
# layer may not use, or climbs out of its folder with "..", and when a source, test or benchmark
# outside the text control names the editing widget (a Qsci header or class, a Scintilla message
# or notification). Run with -DSOURCE_DIR=<root> -DRULES=<build>/layer_rules.cmake, which CMake
# writes from the declarations in CMakeLists.txt (cmake/layers.cmake).
if(NOT EXISTS "${RULES}")
    message(FATAL_ERROR "No layer rules at \"${RULES}\": configure the build first")
endif()
include(${RULES})

set(faults "")

# Only the text control's own files (src/core/text_control*) know the editing widget: its
# headers, its classes, its messages and notifications.
function(scintilla_check source)
    if(source MATCHES "^src/core/text_control[a-z_]*\\.(h|cpp)$")
        return()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} uses REGEX "Qsci|SendScintilla|SC[IN]_[A-Z]")
    if(uses)
        string(REGEX MATCH "Qsci[A-Za-z_/.]*|SendScintilla|SC[IN]_[A-Z_]+" what "${uses}")
        set(faults ${faults} "${source}: ${what} belongs in the text control" PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h
     ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h)
foreach(source ${sources})
    get_filename_component(folder ${source} DIRECTORY)
    set(layer "")
    foreach(name ${rule_names})
        if(rule_where_${name} STREQUAL source OR rule_where_${name} STREQUAL "${folder}/")
            set(layer ${name})
        endif()
    endforeach()
    if(layer STREQUAL "")
        list(APPEND faults "${source}: in no declared layer (declare its folder in CMakeLists.txt)")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX MATCH "\"([^\"]*)\"" quoted "${line}")
        set(path "${CMAKE_MATCH_1}")
        if(path MATCHES "\\.\\.")
            list(APPEND faults "${source}: ${path} climbs out of its folder")
        elseif(path MATCHES "^([a-z_]+)/")
            if(NOT CMAKE_MATCH_1 IN_LIST rule_allowed_${layer})
                list(APPEND faults "${source}: ${layer} may not include ${path}")
            endif()
        endif()
    endforeach()
    scintilla_check(${source})
endforeach()

# The tests and benchmarks reach the text through TextControl too.
file(GLOB_RECURSE others RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
     ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.h)
foreach(source ${others})
    scintilla_check(${source})
endforeach()

if(faults)
    list(JOIN faults "\n" report)
    message(FATAL_ERROR "Layering faults:\n${report}")
endif()
list(LENGTH sources count)
message(STATUS "Layers as declared (${count} files)")
