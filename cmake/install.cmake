# What `cmake --install` puts where, and the Debian package CPack makes of it.
include(GNUInstallDirs)

# The editor starts the picture viewer from its own folder, so both go to the same bin.
install(TARGETS tagsmith gifview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The modules the editor loads when first needed, in its own folder of the library tree, where
# it looks for them from its own place (TAGSMITH_MODULES_FROM_PROGRAM). Shared libraries are
# installed without the execute bits, as Debian's policy asks.
install(TARGETS module_devtools module_tidy module_print module_svg LIBRARY DESTINATION ${TAGSMITH_MODULE_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The desktop entry, its icon (the window's own picture) and the software centre's metadata.
install(FILES ${CMAKE_SOURCE_DIR}/dist/tagsmith.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/tagsmith.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.tagsmith.Tagsmith.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages carry the version and are installed compressed, as Debian's are. Both steps
# run when CMake configures, so installing or packaging works after any partial build.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(page tagsmith.1 gifview.1)
    set(VERSION ${PROJECT_VERSION})
    configure_file(${CMAKE_SOURCE_DIR}/dist/${page} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
    execute_process(COMMAND ${GZIP_PROGRAM} -9 -n -k -f ${CMAKE_BINARY_DIR}/man/${page}
                    COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/dist/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tagsmith)
set(CPACK_PACKAGE_VENDOR "The Tagsmith developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for HTML source text")
set(CPACK_PACKAGE_DESCRIPTION
    "Tagsmith edits the HTML source of one page at a time in a plain text area. Toolbar "
    "buttons, menu commands with shortcuts and small dialogs put tags in, around the selection "
    "or at the caret. It fills in templates, checks pages for unclosed tags, keeps lists of "
    "URLs, imports text files, prints, and shows the page in a web browser.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tagsmith developers <maintainers@tagsmith.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps names the libraries the programs and the modules link to. Qt loads the SVG
# support for the About window's picture and the viewer as plugins, which no link shows, and
# previews open the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, xdg-utils")
# Packed relocations need the loader of glibc 2.36, a version no symbol names, so
# dpkg-shlibdeps does not see it.
if(TAGSMITH_PACKED_RELOCATIONS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libc6 (>= 2.36)")
endif()
# Qt's dialog texts in the user's language. On a Wayland desktop the windows go through
# XWayland unless Qt's Wayland plugin (which brings Qt Quick along) is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
include(CPack)
