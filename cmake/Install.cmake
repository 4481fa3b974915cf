# Installation where Debian puts games, and the .deb built from it (scripts/package.sh):
#   <prefix>/games/fruitpress                        the program (everything it needs is built in)
#   <prefix>/share/applications/<id>.desktop         the menu entry
#   <prefix>/share/icons/hicolor/NxN/apps/...png     the icon, rendered from the logo at build time
#   <prefix>/share/metainfo/<id>.metainfo.xml        the software-centre listing
set(CMAKE_INSTALL_BINDIR games CACHE PATH "Where the program goes (Debian: games)")
include(GNUInstallDirs)

set(FP_APP_ID "io.github.fruitpress.fruitpress")
set(FP_SCREENSHOT_URL "https://raw.githubusercontent.com/fruitpress/fruitpress/main/docs/screenshot.png"
    CACHE STRING "Where the software centre fetches the listing's screenshot (a copy of docs/screenshot.png)")

install(TARGETS fruitpress RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(FP_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(FP_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(FP_ICON_FILES)
foreach(size ${FP_ICON_SIZES})
  list(APPEND FP_ICON_FILES ${FP_ICON_DIR}/${size}x${size}/apps/fruitpress.png)
endforeach()
add_custom_command(OUTPUT ${FP_ICON_FILES}
                   COMMAND fp_icon_render ${FP_ICON_DIR} ${FP_ICON_SIZES}
                   DEPENDS fp_icon_render
                   COMMENT "Rendering the application icon")
add_custom_target(fp_icons ALL DEPENDS ${FP_ICON_FILES})
install(DIRECTORY ${FP_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file(${PROJECT_SOURCE_DIR}/dist/fruitpress.desktop.in ${CMAKE_BINARY_DIR}/dist/${FP_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/fruitpress.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${FP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${FP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${FP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The .deb: dpkg-shlibdeps names the libraries the program links (SDL2, SDL2_ttf, SQLite, ...);
# the font is read at run time and libcurl loaded on the first request that goes on line, so
# they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fruitpress)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "fruitpress developers <fruitpress@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual juice-making game")
set(CPACK_PACKAGE_DESCRIPTION "A customer orders a juice of one to three coloured layers; pick the fruit,
hold to drive the press through the cutter and watch the juice rise layer by layer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 | libcurl4t64")
set(CPACK_STRIP_FILES ON)
include(CPack)
