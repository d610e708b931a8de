# The web build's executable: fingertip-rally.js and .wasm, the packaged assets and media in
# fingertip-rally.data, and the page web/index.html beside them (Emscripten's own page step is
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
  -lidbfs.js -lopenal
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
set_property(TARGET fingertip-rally APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html")
add_custom_command(TARGET fingertip-rally POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CMAKE_SOURCE_DIR}/web/index.html"
          "$<TARGET_FILE_DIR:fingertip-rally>/index.html")
