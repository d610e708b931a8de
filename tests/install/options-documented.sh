#!/usr/bin/env bash
# options-documented.sh <executable> <README>: every option of `--help` is in the README's
# command-line block. (The man page takes its options from --help when it is built.)
set -euo pipefail
missing=()
while read -r option; do
  grep -qE -- "^  $option( |$)" "$2" || missing+=("$option")
done < <("$1" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
if [ ${#missing[@]} -gt 0 ]; then
  echo "options-documented: the README does not list ${missing[*]}" >&2
  exit 1
fi
