# The web build's libraries: the same ones as on the desktop, built for WebAssembly from Debian's
# source packages by scripts/build-web-deps.sh into FR_WEB_PREFIX. OpenAL and WebGL 2 come with
# Emscripten. Targets keep the desktop names, so the layers link exactly as they do there.
set(FR_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Where the web libraries are installed")
if(NOT EXISTS "${FR_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${FR_WEB_PREFIX}: run scripts/build-web-deps.sh first")
endif()

# Header-only libraries are taken from the host; only their own folders are exposed, never the
# host's /usr/include, whose C library headers would shadow Emscripten's.
set(fr_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${fr_host_headers}")
foreach(dir glm nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${fr_host_headers}/${dir}" SYMBOLIC)
endforeach()

set(fr_web_lib "${FR_WEB_PREFIX}/lib")
set(fr_web_include "${FR_WEB_PREFIX}/include")

add_library(nlohmann_json_web INTERFACE)
target_include_directories(nlohmann_json_web SYSTEM INTERFACE "${fr_host_headers}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json_web)

# web/include completes Emscripten's C++ library and stands in for the desktop's GL loader.
add_library(fr_third_party_public INTERFACE)
target_include_directories(fr_third_party_public SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/web/include" "${fr_host_headers}")
add_library(fr::third_party_public ALIAS fr_third_party_public)

set(BULLET_INCLUDE_DIRS "${fr_web_include}/bullet")
add_library(fr_third_party_private INTERFACE)
# Not a system folder: Emscripten adds its own old SDL headers as one, and <SDL.h> must be ours.
target_include_directories(fr_third_party_private INTERFACE "${fr_web_include}/SDL2")
target_include_directories(fr_third_party_private SYSTEM INTERFACE "${fr_web_include}" "${fr_web_include}/freetype2" "${BULLET_INCLUDE_DIRS}"
  "${fr_host_headers}/stb")
target_link_libraries(fr_third_party_private INTERFACE
  "${fr_web_lib}/libSDL2.a"
  "${fr_web_lib}/libvorbisfile.a" "${fr_web_lib}/libvorbisenc.a" "${fr_web_lib}/libvorbis.a" "${fr_web_lib}/libogg.a"
  "${fr_web_lib}/libBulletDynamics.a" "${fr_web_lib}/libBulletCollision.a" "${fr_web_lib}/libLinearMath.a"
  "${fr_web_lib}/libsqlite3.a" "${fr_web_lib}/libfreetype.a" nlohmann_json::nlohmann_json
  -lopenal)
add_library(fr::third_party_private ALIAS fr_third_party_private)
