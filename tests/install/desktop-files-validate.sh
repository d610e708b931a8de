#!/usr/bin/env bash
# desktop-files-validate.sh <desktop entry> <metainfo> <man page .gz>: the files a desktop reads
# pass the desktop's own checkers, and the man page formats without a warning.
set -euo pipefail
status=0
desktop-file-validate "$1" || status=1
# --no-net: the screenshots' addresses are checked when they are published, not by every build.
appstreamcli validate --pedantic --no-net --explain "$2" || status=1
warnings=$(zcat "$3" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
if [ -n "$warnings" ]; then
  echo "$warnings" >&2
  status=1
fi
exit $status
