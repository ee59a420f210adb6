# Our own build of the editing widget: QScintilla 2.13.3 as Debian ships its source, kept
# unmodified under third_party/qscintilla/, with the patches of third_party/qscintilla/patches/
# applied in name order to a copy in the build tree, and built as a static library of the parts
# the program uses (the widget, its Qt platform layer, the Scintilla core and the HTML lexer,
# whose Qt class takes the keywords of the script languages from theirs).
# Only src/core/text_control* include its headers.

set(QSCI_SOURCE ${CMAKE_SOURCE_DIR}/third_party/qscintilla)
set(QSCI_TREE ${CMAKE_BINARY_DIR}/qscintilla)
file(GLOB QSCI_PATCHES CONFIGURE_DEPENDS ${QSCI_SOURCE}/patches/*.patch)
list(SORT QSCI_PATCHES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QSCI_PATCHES})

# The copy is made again whenever the patches change.
set(qsci_stamp_text "")
foreach(patch ${QSCI_PATCHES})
    file(SHA256 ${patch} patch_hash)
    string(APPEND qsci_stamp_text "${patch_hash}\n")
endforeach()
set(qsci_stamp ${QSCI_TREE}/.patched)
set(qsci_old_stamp "")
if(EXISTS ${qsci_stamp})
    file(READ ${qsci_stamp} qsci_old_stamp)
endif()
if(NOT qsci_old_stamp STREQUAL qsci_stamp_text)
    file(REMOVE_RECURSE ${QSCI_TREE})
    file(MAKE_DIRECTORY ${QSCI_TREE})
    file(COPY ${QSCI_SOURCE}/src ${QSCI_SOURCE}/scintilla DESTINATION ${QSCI_TREE})
    find_program(PATCH_PROGRAM patch REQUIRED)
    foreach(patch ${QSCI_PATCHES})
        execute_process(COMMAND ${PATCH_PROGRAM} -p1 --forward --no-backup-if-mismatch -i ${patch}
                        WORKING_DIRECTORY ${QSCI_TREE} RESULT_VARIABLE patch_result
                        OUTPUT_VARIABLE patch_output ERROR_VARIABLE patch_output)
        if(NOT patch_result EQUAL 0)
            file(REMOVE_RECURSE ${QSCI_TREE})
            message(FATAL_ERROR "${patch} does not apply:\n${patch_output}")
        endif()
    endforeach()
    # Copying keeps the source's times, which would leave objects built from an earlier patch
    # looking newer than their sources; touched, everything is built again.
    file(GLOB_RECURSE qsci_copied ${QSCI_TREE}/*)
    file(TOUCH_NOCREATE ${qsci_copied})
    file(WRITE ${qsci_stamp} "${qsci_stamp_text}")
endif()

set(qsci_qt_sources
    qsciscintilla.cpp qsciscintillabase.cpp qsciabstractapis.cpp qscicommand.cpp
    qscicommandset.cpp qscidocument.cpp qscilexer.cpp qscilexerhtml.cpp qscilexercpp.cpp
    qscilexerjavascript.cpp qscilexerpython.cpp qscistyle.cpp
    qscistyledtext.cpp InputMethod.cpp ListBoxQt.cpp PlatQt.cpp SciAccessibility.cpp
    SciClasses.cpp ScintillaQt.cpp)
# The headers that declare Qt objects, for moc.
set(qsci_qt_headers
    Qsci/qsciscintilla.h Qsci/qsciscintillabase.h Qsci/qsciabstractapis.h Qsci/qscilexer.h
    Qsci/qscilexerhtml.h Qsci/qscilexercpp.h Qsci/qscilexerjavascript.h Qsci/qscilexerpython.h
    SciClasses.h ScintillaQt.h SciAccessibility.h ListBoxQt.h)
list(TRANSFORM qsci_qt_sources PREPEND ${QSCI_TREE}/src/)
list(TRANSFORM qsci_qt_headers PREPEND ${QSCI_TREE}/src/)
file(GLOB qsci_core_sources ${QSCI_TREE}/scintilla/src/*.cpp ${QSCI_TREE}/scintilla/lexlib/*.cpp)
add_library(qscintilla STATIC ${qsci_qt_sources} ${qsci_qt_headers} ${qsci_core_sources}
            ${QSCI_TREE}/scintilla/lexers/LexHTML.cpp)
set_target_properties(qscintilla PROPERTIES AUTOMOC ON AUTOUIC OFF AUTORCC OFF)
target_compile_definitions(qscintilla PRIVATE SCINTILLA_QT SCI_LEXER INCLUDE_DEPRECATED_FEATURES)
target_include_directories(qscintilla PRIVATE ${QSCI_TREE}/scintilla/include
                           ${QSCI_TREE}/scintilla/lexlib ${QSCI_TREE}/scintilla/src ${QSCI_TREE}/src)
# Its headers are someone else's: no warnings from them in our code.
target_include_directories(qscintilla SYSTEM PUBLIC ${QSCI_TREE}/src)
# Built without debug information: nobody steps through it, and the objects and every program
# linking them come out smaller and quicker to build.
target_compile_options(qscintilla PRIVATE -w -g0)
target_link_libraries(qscintilla PUBLIC Qt6::Widgets)
