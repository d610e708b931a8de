#!/usr/bin/env bash
# Builds everything, then the Debian package with CPack; lists what is in it and checks it with
# lintian. The package lands in build/<preset>/ (release unless PRESET says).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${PRESET:-release}
bash "$root/scripts/build.sh"
cd "$root/build/$preset"
rm -f fingertip-rally_*.deb
cpack -G DEB >/dev/null
package=$(ls fingertip-rally_*.deb)
dpkg-deb --info "$package"
dpkg-deb --contents "$package"
# Overridden tags are explained in packaging/linux/lintian-overrides.
lintian --info --display-info --fail-on error,warning "$package"
echo "package: $root/build/$preset/$package"
