# Installs the game as a desktop program under the prefix: the binary (stripped in a Release
# build), its content, a desktop entry, the icon in the icon theme (SVG and PNG sizes) and an
# AppStream file. The installed binary finds its content in ../share/tinychef/content.
include(GNUInstallDirs)

set(TINYCHEF_APP_ID "${TINYCHEF_PACKAGE_ID}" CACHE STRING "Desktop and AppStream id (reverse DNS)")
set(TINYCHEF_DEVELOPER "Tiny Chef" CACHE STRING "Who makes the game, as app stores show it")
set(TINYCHEF_MAINTAINER "Tiny Chef <games@tinychef.example>" CACHE STRING "Package maintainer")
set(TINYCHEF_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the game")
set(TINYCHEF_HOMEPAGE_URL "https://tinychef.example/" CACHE STRING "The game's home page")
set(TINYCHEF_SCREENSHOT_URL "https://tinychef.example/screenshots/" CACHE STRING
    "Where the README screenshots are published, for the AppStream file")
set(TINYCHEF_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this version, YYYY-MM-DD")

if(TINYCHEF_ADS_OFF)
  set(TINYCHEF_ADS_SENTENCE "The game shows no advertising.")
  set(TINYCHEF_OARS_ADVERTISING "")
else()
  set(TINYCHEF_ADS_SENTENCE
      "The game shows its own advertising for the maker's other games: a banner at the top of \
the cooking scenes and, now and then between scenes, a full-screen card that closes by itself. \
Unlocking a few extra toppings asks to watch a short card first.")
  # Cards that name the maker's own games: explicit references to specific products.
  set(TINYCHEF_OARS_ADVERTISING
      "    <content_attribute id=\"money-advertising\">intense</content_attribute>")
endif()

# A plain `cmake --install` of a Release build strips the binary, as a package would.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
endif()
install(TARGETS tinychef RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tinychef/content)

set(TC_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/linux/tinychef.desktop.in ${TC_DIST}/${TINYCHEF_APP_ID}.desktop @ONLY)
configure_file(dist/linux/tinychef.metainfo.xml.in ${TC_DIST}/${TINYCHEF_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TC_DIST}/${TINYCHEF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TC_DIST}/${TINYCHEF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG itself, and PNGs rasterised at each size by the same library the game
# draws with, so a small icon is drawn small rather than scaled down.
set(TC_ICON_SVG ${CMAKE_SOURCE_DIR}/dist/icon/tinychef.svg)
install(FILES ${TC_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TINYCHEF_APP_ID}.svg)
add_executable(icon_png tools/icon/icon_png.c)
target_link_libraries(icon_png PRIVATE PkgConfig::SDL2)
if(TINYCHEF_SANITIZE)  # a tool run during the build, not part of what the suite tests
  target_compile_options(icon_png PRIVATE -fno-sanitize=all)
  target_link_options(icon_png PRIVATE -fno-sanitize=all)
endif()
set(TC_ICON_PNGS)
foreach(size 48 64 128 256 512)
  set(png ${TC_DIST}/icons/${size}/${TINYCHEF_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TC_DIST}/icons/${size}
    COMMAND icon_png ${TC_ICON_SVG} ${size} ${png}
    DEPENDS icon_png ${TC_ICON_SVG}
    COMMENT "Icon ${size}x${size}")
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  list(APPEND TC_ICON_PNGS ${png})
endforeach()
add_custom_target(icons ALL DEPENDS ${TC_ICON_PNGS})
