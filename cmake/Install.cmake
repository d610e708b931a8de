# Installing the game in the GNU layout: the executable in bin, its assets and media in
# share/fingertip-rally, and what a Linux desktop needs to show it in its menus: the desktop
# entry, hicolor icons, AppStream metainfo and a man page. `cmake --install` needs a full build
# first (the icons and the man page are made by the default target).
include(GNUInstallDirs)

set(FR_APP_ID org.fingertiprally.game)
# The date of the release that project() names; the metainfo and the man page show it.
set(FR_RELEASE_DATE 2026-12-24)
set(FR_INSTALL_FILES_DIR "${CMAKE_INSTALL_DATADIR}/fingertip-rally")

# The executable finds its files relative to itself, so an installed tree works under any prefix
# and DESTDIR; from the build tree it uses the tree's own folders.
file(RELATIVE_PATH fr_files_from_bin "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/fingertip-rally")
target_compile_definitions(fr_engine PRIVATE FR_INSTALLED_FILES_FROM_BIN="${fr_files_from_bin}"
                                             FR_BUILD_DIR="${CMAKE_BINARY_DIR}")

install(TARGETS fingertip-rally RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${FR_INSTALL_FILES_DIR}/assets")
install(DIRECTORY "${FR_MEDIA_DIR}/" DESTINATION "${FR_INSTALL_FILES_DIR}/media")

set(fr_packaging "${CMAKE_SOURCE_DIR}/packaging/linux")
set(fr_desktop_dir "${CMAKE_BINARY_DIR}/desktop")
install(FILES "${fr_packaging}/${FR_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${fr_packaging}/${FR_APP_ID}.metainfo.xml.in" "${fr_desktop_dir}/${FR_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${fr_desktop_dir}/${FR_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# The metainfo's screenshots, played by the game itself: `cmake --build build/release --target
# fr_store_screenshots` writes them to desktop/screenshots/<version>/ for publishing at the
# addresses the metainfo lists.
set(fr_shots_dir "${fr_desktop_dir}/screenshots/${PROJECT_VERSION}")
add_custom_command(
  OUTPUT "${fr_shots_dir}/title.png" "${fr_shots_dir}/play.png"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${fr_shots_dir}" "${fr_desktop_dir}/screenshots-data"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${fr_shots_dir}"
  COMMAND "${CMAKE_COMMAND}" -E chdir "${fr_shots_dir}" "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=offscreen
          ALSOFT_DRIVERS=null "$<TARGET_FILE:fingertip-rally>" --headless --fixed-dt 0.02 --lang en
          --data-dir "${fr_desktop_dir}/screenshots-data" --input-script "${fr_packaging}/store-screenshots.txt"
  DEPENDS game "${fr_packaging}/store-screenshots.txt"
  COMMENT "Playing the metainfo's screenshots"
  VERBATIM)
add_custom_target(fr_store_screenshots DEPENDS "${fr_shots_dir}/title.png" "${fr_shots_dir}/play.png")

# Icons at the sizes desktops look for, drawn from the window's icon by tools/icons.
set(FR_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(fr_icon_outputs "")
foreach(size IN LISTS FR_ICON_SIZES)
  list(APPEND fr_icon_outputs "${fr_desktop_dir}/icons/hicolor/${size}x${size}/apps/${FR_APP_ID}.png")
endforeach()
add_custom_command(
  OUTPUT ${fr_icon_outputs}
  COMMAND fr_icons "${fr_desktop_dir}/icons/hicolor" "${FR_APP_ID}" ${FR_ICON_SIZES}
  DEPENDS fr_icons
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(fr_desktop_icons ALL DEPENDS ${fr_icon_outputs})
install(DIRECTORY "${fr_desktop_dir}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# The man page, its options taken from the game's --help.
set(fr_man_page "${fr_desktop_dir}/man/fingertip-rally.6.gz")
add_custom_command(
  OUTPUT "${fr_man_page}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${fr_desktop_dir}/man"
  COMMAND "${CMAKE_COMMAND}" "-DEXECUTABLE=$<TARGET_FILE:fingertip-rally>"
          "-DTEMPLATE=${fr_packaging}/fingertip-rally.6.in" "-DOUTPUT=${fr_man_page}"
          "-DPROJECT_VERSION=${PROJECT_VERSION}" "-DFR_RELEASE_DATE=${FR_RELEASE_DATE}"
          "-DFR_INSTALL_FILES_DIR=${FR_INSTALL_FILES_DIR}" -P "${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake"
  DEPENDS fingertip-rally "${fr_packaging}/fingertip-rally.6.in" "${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake"
  COMMENT "Writing the man page"
  VERBATIM)
add_custom_target(fr_man_page ALL DEPENDS "${fr_man_page}")
install(FILES "${fr_man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

install(FILES "${fr_packaging}/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/fingertip-rally")

if(FR_BUILD_TESTS)
  set(fr_install_tests "${CMAKE_SOURCE_DIR}/tests/install")
  add_test(NAME install_shows_title_and_garage
           COMMAND bash "${fr_install_tests}/installed-title.sh" "${CMAKE_BINARY_DIR}" "${PROJECT_VERSION}")
  add_test(NAME install_desktop_files_validate
           COMMAND bash "${fr_install_tests}/desktop-files-validate.sh" "${fr_packaging}/${FR_APP_ID}.desktop"
                   "${fr_desktop_dir}/${FR_APP_ID}.metainfo.xml" "${fr_man_page}")
  add_test(NAME readme_lists_every_option
           COMMAND bash "${fr_install_tests}/options-documented.sh" "$<TARGET_FILE:fingertip-rally>"
                   "${CMAKE_SOURCE_DIR}/README.md")
endif()
