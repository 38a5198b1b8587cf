# CPack: a .tar.xz of the installed tree and a .deb that depends on Debian's SDL2 runtime
# packages (found from the binary by dpkg-shlibdeps). scripts/package builds and checks both.
set(CPACK_PACKAGE_NAME tinychef)
set(CPACK_PACKAGE_VENDOR "${TINYCHEF_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${TINYCHEF_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cooking game for children of about two to six")
set(CPACK_PACKAGE_DESCRIPTION
    "A touch-first cooking game for small children: pick a burger, a pizza or a hot dog,\n\
cook it through a chain of short scenes and eat it bite by bite. No score, no failure,\n\
no text to read.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TINYCHEF_HOMEPAGE_URL}")
set(CPACK_GENERATOR "TXZ;DEB")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
# The archive holds bin/ and share/ at its top; the .deb installs under /usr.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_per_generator.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer and SDL_image are opened at run time, where the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TINYCHEF_MAINTAINER}")
include(CPack)
