# Every third-party library, found once. Game code never sees these headers: they are linked
# privately into the engine and platform layers, except GLM, whose types the engine's math uses.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Freetype REQUIRED)
find_package(Bullet REQUIRED)  # CMake's own module: Debian's CONFIG file has a broken include path
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
# The window asks the X server whether a window manager runs: without one, fullscreen is ours to do.
find_package(X11 REQUIRED)
# SDL and Xlib are opened when a window is (src/engine/window/SdlLibrary.h): the game takes only
# their headers, so that a headless run never maps the window systems and sound servers SDL links.
add_library(fr_sdl_headers INTERFACE)
target_include_directories(fr_sdl_headers SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS} "${X11_INCLUDE_DIR}")
target_compile_options(fr_sdl_headers INTERFACE ${SDL2_CFLAGS_OTHER})
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)

add_library(fr_third_party_public INTERFACE)
target_include_directories(fr_third_party_public SYSTEM INTERFACE "${GLM_INCLUDE_DIR}")
target_link_libraries(fr_third_party_public INTERFACE Threads::Threads)
add_library(fr::third_party_public ALIAS fr_third_party_public)

add_library(fr_third_party_private INTERFACE)
target_include_directories(fr_third_party_private SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS} "${STB_INCLUDE_DIR}")
target_link_libraries(fr_third_party_private INTERFACE
  fr_sdl_headers PkgConfig::EPOXY PkgConfig::OPENAL PkgConfig::VORBIS
  ${BULLET_LIBRARIES} SQLite::SQLite3 Freetype::Freetype nlohmann_json::nlohmann_json ${CMAKE_DL_LIBS})
add_library(fr::third_party_private ALIAS fr_third_party_private)

if(FR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_library(fr_testing INTERFACE)
  # Tests drive SDL directly too (virtual controllers, pushed events).
  target_link_libraries(fr_testing INTERFACE GTest::gtest GTest::gmock GTest::gtest_main PkgConfig::SDL2)
  add_library(fr::testing ALIAS fr_testing)
endif()
if(FR_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
