#!/usr/bin/env bash
# check-package.sh <package.deb>: installs the package on this machine with dpkg (as root),
# starts the game from its menu entry's command under Xvfb until the title shows, removes the
# package and checks that nothing of it is left but the player's data. Changes the system: run
# it where trying a package is fine.
set -euo pipefail
package=$(realpath "$1")
work=$(mktemp -d)
installed=false
# Whatever happens, the machine is left without the package.
trap '$installed && dpkg -r fingertip-rally >/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "dpkg needs root"
! dpkg -s fingertip-rally >/dev/null 2>&1 || fail "fingertip-rally is already installed"

installed=true
dpkg -i "$package" >/dev/null
dpkg -L fingertip-rally >"$work/files"
entry=/usr/share/applications/org.fingertiprally.game.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
echo "check-package: starting '$command' from $entry"
# A player's first start: a fresh home, a window on a virtual display, the machine's GL.
mkdir "$work/home"
cd "$work"
status=0
HOME="$work/home" timeout 20 xvfb-run -a -s "-screen 0 1080x1920x24" $command --frames 120 \
  --screenshot "$work/title.png" >"$work/run.log" 2>&1 || status=$?
dpkg -r fingertip-rally >/dev/null
installed=false
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/run.log")"
grep "title menu up" "$work/run.log" || fail "no title: $(cat "$work/run.log")"
grep -q "assets from /usr/share/fingertip-rally/assets" "$work/run.log" || fail "not the installed files"

left=$(while read -r file; do [ -d "$file" ] || [ ! -e "$file" ] || echo "$file"; done <"$work/files")
[ -z "$left" ] || fail "left after removal: $left"
[ ! -e /usr/share/fingertip-rally ] || fail "/usr/share/fingertip-rally is left after removal"
[ -f "$work/home/.local/share/fingertip-rally/preferences.sqlite3" ] || fail "the player's data is gone"
echo "check-package: installed, started from the menu entry, removed; the player's data stays:"
ls "$work/home/.local/share/fingertip-rally"
