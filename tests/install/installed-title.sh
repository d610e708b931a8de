#!/usr/bin/env bash
# installed-title.sh <build folder> <version>
# Installs the build into a temporary DESTDIR, starts the installed game headless from another
# folder and checks that it shows the title and the garage (its pictures are media made at build
# time) from its installed files: the same pictures as the game in the build tree. Then takes the
# installed files away and checks the game says so.
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "installed-title: $*" >&2
  exit 1
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root/usr"
game="$root/bin/fingertip-rally"
id=org.fingertiprally.game
for file in bin/fingertip-rally share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/man/man6/fingertip-rally.6.gz share/doc/fingertip-rally/copyright \
  share/fingertip-rally/assets/Databases/LevelSettings.json share/fingertip-rally/media/audio/bgm/Menu.ogg; do
  [ -f "$root/$file" ] || fail "$file was not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -f "$root/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no ${size}px icon"
done

[ "$("$game" --version)" = "fingertip-rally $version" ] || fail "--version does not say $version"

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
run() { # run <executable> <name>: headless, the title after 30 frames, then the garage
  cat >"$work/$2.txt" <<SCRIPT
0.60 screenshot $work/$2-title.png
0.60 dump $work/$2-title.json
0.70 click GarageButton
1.40 screenshot $work/$2-garage.png
1.50 quit
SCRIPT
  "$1" --headless --fixed-dt 0.02 --lang en --data-dir "$work/data-$2" --input-script "$work/$2.txt" \
    --dump-state "$work/$2.json" 2>"$work/$2.log"
}
mkdir "$work/elsewhere"
cd "$work/elsewhere"
run "$game" installed || fail "the installed game failed: $(cat "$work/installed.log")"
grep -q '"screen": "title"' "$work/installed-title.json" || fail "no title: $(cat "$work/installed-title.json")"
grep -q '"screen": "garage"' "$work/installed.json" || fail "no garage: $(cat "$work/installed.json")"
grep -q "assets from $root/share/fingertip-rally/assets" "$work/installed.log" ||
  fail "the installed game did not use its installed files: $(cat "$work/installed.log")"
run "$build/fingertip-rally" build-tree || fail "the game in the build tree failed"
for screen in title garage; do
  cmp -s "$work/installed-$screen.png" "$work/build-tree-$screen.png" ||
    fail "the installed game's $screen differs from the build tree's"
done

rm -rf "$root/share/fingertip-rally"
status=0
run "$game" missing || status=$?
[ "$status" -eq 1 ] || fail "without its files the game ended with status $status, not 1"
grep -q "there is no folder $root/share/fingertip-rally/assets" "$work/missing.log" ||
  fail "without its files the game did not say what is missing: $(cat "$work/missing.log")"
echo "installed-title: the installed game shows the title and the garage"
