#!/usr/bin/env bash
# Builds the libraries the web build links for WebAssembly, from Debian's own source packages at
# the versions Debian ships (Emscripten's ports would be downloaded from elsewhere, which these
# machines cannot reach). Sources and builds stay in build/web-deps; the result is a prefix with
# include/ and lib/ that cmake/WebDependencies.cmake reads. Safe to run again: done steps are skipped.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs=${JOBS:-6}
# Debian's Emscripten needs Debian's Node.js modules when another node comes first on the PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

packages=(
  "libsdl2=2.26.5+dfsg-1"
  "bullet=3.24+dfsg-2"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libogg=1.3.5-3"
  "libvorbis=1.3.7-1"
  "sqlite3=3.40.1-2+deb12u2"
)

enable_sources() {
  local list=/etc/apt/sources.list.d/fr-deb-src.sources
  if apt-cache showsrc libogg 2>/dev/null | grep -q '^Version'; then
    return
  fi
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" apt-get update -qq
}

# Unpacks one source package (Debian's patches applied) into build/web-deps/src/<name>.
unpack() {
  local pinned=$1 name=${1%%=*} version=${1#*=}
  local dir="$deps/src/$name"
  if [ -d "$dir" ]; then
    return
  fi
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source -qq --download-only "$pinned" 2>/dev/null &&
    dpkg-source --no-check -x "${name}_${version#*:}.dsc" "$name" >/dev/null)
}

cmake_build() {
  local name=$1
  shift
  if [ -f "$deps/done-$name" ]; then
    return
  fi
  echo "web deps: building $name" >&2
  emcmake cmake -S "$deps/src/$name" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1
  cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/build-$name.log" 2>&1
  cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1
  touch "$deps/done-$name"
}

# SQLite's tree makes its single-file form with a host compiler and tclsh, then that one file is
# compiled for the web.
build_sqlite() {
  if [ -f "$deps/done-sqlite3" ]; then
    return
  fi
  echo "web deps: building sqlite3" >&2
  local b="$deps/build/sqlite3"
  mkdir -p "$b" "$prefix/include" "$prefix/lib"
  (cd "$b" && "$deps/src/sqlite3/configure" >"$deps/build-sqlite3.log" 2>&1 &&
    make sqlite3.c >>"$deps/build-sqlite3.log" 2>&1)
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DQS=0 -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  touch "$deps/done-sqlite3"
}

enable_sources
for pinned in "${packages[@]}"; do
  unpack "$pinned"
done
# CMake finds a type's size in the linked program, which here is WebAssembly beside a .js file it
# does not read; wasm32's sizes are given instead.
sizes=()
for pair in INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 U_INT32_SIZE=4 \
  INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8; do
  sizes+=("-DHAVE_${pair%%=*}=TRUE" "-D$pair")
done
cmake_build libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
cmake_build libvorbis
cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake_build bullet -DBUILD_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
build_sqlite
echo "web deps: ready in $prefix" >&2
