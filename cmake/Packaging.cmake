# The Debian package, made by CPack from the install rules of cmake/Install.cmake:
#   cmake --build build/release && cd build/release && cpack      (or scripts/package.sh)
# Its library dependencies are worked out from the executable by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fingertip-rally)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Fingertip Rally developers")
set(CPACK_PACKAGE_CONTACT "The Fingertip Rally developers <developers@fingertiprally.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://fingertiprally.org/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the labels' font, SDL and Xlib, which the game opens with its
# window (src/engine/window/SdlLibrary.h), and the GL and EGL libraries that libepoxy and SDL
# open at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-mplus, libsdl2-2.0-0 (>= 2.0.18), libx11-6, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "one-finger 3D arcade driving game
The car drives itself along a course of neon-lit track pieces high above a
city of lights. Drag left and right with the mouse (or a finger on a touch
screen) to steer, collect the coins, don't fall off, and reach the goal.
Stages are built from ramps, banked bends and twists; progress is saved as
you play.")

# Debian wants a changelog in every package, compressed without a time stamp.
execute_process(COMMAND date -u -R -d "${FR_RELEASE_DATE}" OUTPUT_VARIABLE fr_changelog_date
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file("${CMAKE_SOURCE_DIR}/packaging/linux/changelog.in" "${CMAKE_BINARY_DIR}/desktop/changelog" @ONLY)
execute_process(COMMAND gzip -9nf "${CMAKE_BINARY_DIR}/desktop/changelog" COMMAND_ERROR_IS_FATAL ANY)
install(FILES "${CMAKE_BINARY_DIR}/desktop/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/fingertip-rally")

# What lintian may not like about the package, with the reasons, is in this file's comments.
install(FILES "${CMAKE_SOURCE_DIR}/packaging/linux/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME fingertip-rally)

include(CPack)
