# The web build's executable: fingertip-rally.js and .wasm, the packaged assets and media in
# fingertip-rally.data, and the page from web/ beside them (Emscripten's own page step is
# not used). The media are the ones a desktop build made: FR_MEDIA_DIR points at them.
if(NOT EXISTS "${FR_MEDIA_DIR}/audio")
  message(FATAL_ERROR "No media in ${FR_MEDIA_DIR}: build the desktop game first (scripts/build.sh game)")
endif()

# In the browser the executable's folder is "/": the files are packaged where an installed game
# keeps them, relative to it.
target_compile_definitions(fr_engine PRIVATE FR_INSTALLED_FILES_FROM_BIN="share/fingertip-rally"
                                             FR_BUILD_DIR="${CMAKE_BINARY_DIR}")

target_link_options(fingertip-rally PRIVATE
  "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s DISABLE_EXCEPTION_CATCHING=0"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  -lopenal
  # The stages' proofs are the stage designer's records; the game never reads them.
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/Proofs"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/share/fingertip-rally/assets"
  "SHELL:--preload-file ${FR_MEDIA_DIR}@/share/fingertip-rally/media")
# The desktop finds the texts' fonts among the system's; a browser gets them packaged.
foreach(font Mplus1-Regular.otf Mplus1-Bold.otf)
  find_file(fr_font_${font} "${font}" PATHS /usr/share/fonts/opentype/mplus NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  target_link_options(fingertip-rally PRIVATE
    "SHELL:--preload-file ${fr_font_${font}}@/share/fingertip-rally/media/fonts/${font}")
endforeach()

# The page beside the game: web/'s files, the icons of the installed web app (drawn by the desktop
# build's tools/icons) and the service worker that keeps them all for playing offline, whose
# version is a digest of what this build made (cmake/WebServiceWorker.cmake, run on every build).
get_filename_component(fr_desktop_build "${FR_MEDIA_DIR}" DIRECTORY)
set(FR_ICON_TOOL "${fr_desktop_build}/tools/icons/fr_icons" CACHE FILEPATH "The desktop build's icon tool")
if(NOT EXISTS "${FR_ICON_TOOL}")
  message(FATAL_ERROR "No icon tool at ${FR_ICON_TOOL}: build the desktop's fr_icons first (scripts/build.sh fr_icons)")
endif()
set(fr_page_files "")
foreach(page_file index.html store.js manifest.webmanifest)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/${page_file}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/web/${page_file}" "${CMAKE_BINARY_DIR}/${page_file}"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/${page_file}" VERBATIM)
  list(APPEND fr_page_files "${CMAKE_BINARY_DIR}/${page_file}")
endforeach()
set(fr_web_icon_sizes 192 512)
set(fr_web_icons "")
foreach(size IN LISTS fr_web_icon_sizes)
  list(APPEND fr_web_icons "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/fingertip-rally.png")
endforeach()
add_custom_command(OUTPUT ${fr_web_icons}
  COMMAND "${FR_ICON_TOOL}" "${CMAKE_BINARY_DIR}/icons" fingertip-rally ${fr_web_icon_sizes}
  DEPENDS "${FR_ICON_TOOL}" VERBATIM)
add_custom_target(fr_web_page ALL
  COMMAND "${CMAKE_COMMAND}" "-DDIR=${CMAKE_BINARY_DIR}" "-DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js"
          -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
  DEPENDS ${fr_page_files} ${fr_web_icons} "${CMAKE_SOURCE_DIR}/web/service-worker.js"
  COMMENT "The page, its icons and the service worker" VERBATIM)
add_dependencies(fr_web_page fingertip-rally)
