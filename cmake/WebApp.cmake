# The web build's executable: fingertip-rally.js and .wasm, what the title needs of the assets
# and media packaged in fingertip-rally.data, the rest under late/, and the page from web/ with its
# loader and store beside them (Emscripten's own page step is not used). The media are the ones a
# desktop build made: FR_MEDIA_DIR points at them.
if(NOT EXISTS "${FR_MEDIA_DIR}/audio")
  message(FATAL_ERROR "No media in ${FR_MEDIA_DIR}: build the desktop game first (scripts/build.sh game)")
endif()

# In the browser the executable's folder is "/": the files are packaged where an installed game
# keeps them, relative to it.
set(fr_web_files share/fingertip-rally)
target_compile_definitions(fr_engine PRIVATE FR_INSTALLED_FILES_FROM_BIN="${fr_web_files}"
                                             FR_BUILD_DIR="${CMAKE_BINARY_DIR}")

# What the title does without comes after it: the music, and the regular face, which only the
# stand-in ads' texts use (every text of the game's own is bold). The page fetches them in this
# order once the game runs, the title's track first.
include("${CMAKE_SOURCE_DIR}/cmake/GameMusic.cmake")
set(fr_late_sources "")
set(fr_late_names "")
foreach(name IN LISTS fr_music_names)
  list(APPEND fr_late_sources "${FR_MEDIA_DIR}/audio/bgm/${name}.ogg")
  list(APPEND fr_late_names "media/audio/bgm/${name}.ogg")
endforeach()
find_file(fr_regular_face Mplus1-Regular.otf PATHS /usr/share/fonts/opentype/mplus NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(APPEND fr_late_sources "${fr_regular_face}")
list(APPEND fr_late_names media/fonts/Mplus1-Regular.otf)

target_link_options(fingertip-rally PRIVATE
  "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s DISABLE_EXCEPTION_CATCHING=0"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  -lopenal
  # The stages' proofs are the stage designer's records; the game never reads them.
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/Proofs"
  "SHELL:--exclude-file ${FR_MEDIA_DIR}/audio/bgm"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/${fr_web_files}/assets"
  "SHELL:--preload-file ${FR_MEDIA_DIR}@/${fr_web_files}/media")
# The desktop finds the texts' fonts among the system's; a browser gets them from the site.
find_file(fr_bold_face Mplus1-Bold.otf PATHS /usr/share/fonts/opentype/mplus NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
target_link_options(fingertip-rally PRIVATE
  "SHELL:--preload-file ${fr_bold_face}@/${fr_web_files}/media/fonts/Mplus1-Bold.otf")

find_program(FR_GZIP gzip NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(FR_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(fr_page_files index.html loading.js store.js manifest.webmanifest)
foreach(page_file IN LISTS fr_page_files)
  set_property(TARGET fingertip-rally APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/${page_file}")
  add_custom_command(TARGET fingertip-rally POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CMAKE_SOURCE_DIR}/web/${page_file}"
            "$<TARGET_FILE_DIR:fingertip-rally>/${page_file}")
endforeach()
add_custom_command(TARGET fingertip-rally POST_BUILD
  COMMAND "${CMAKE_COMMAND}" "-DWEB_DIR=$<TARGET_FILE_DIR:fingertip-rally>" "-DINSTALL_ROOT=/${fr_web_files}"
          "-DLATE_SOURCES=${fr_late_sources}" "-DLATE_NAMES=${fr_late_names}" "-DGZIP=${FR_GZIP}"
          "-DBROTLI=${FR_BROTLI}" -P "${CMAKE_SOURCE_DIR}/cmake/WebLoadFiles.cmake"
  VERBATIM)

# The installed web app's icons (drawn by the desktop build's tools/icons) and the service worker
# that keeps the page and the game's files for playing offline, whose version is a digest of what
# this build made (cmake/WebServiceWorker.cmake, run on every build).
get_filename_component(fr_desktop_build "${FR_MEDIA_DIR}" DIRECTORY)
set(FR_ICON_TOOL "${fr_desktop_build}/tools/icons/fr_icons" CACHE FILEPATH "The desktop build's icon tool")
if(NOT EXISTS "${FR_ICON_TOOL}")
  message(FATAL_ERROR "No icon tool at ${FR_ICON_TOOL}: build the desktop's fr_icons first (scripts/build.sh fr_icons)")
endif()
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
  DEPENDS ${fr_web_icons} "${CMAKE_SOURCE_DIR}/web/service-worker.js"
  COMMENT "The page, its icons and the service worker" VERBATIM)
add_dependencies(fr_web_page fingertip-rally)
