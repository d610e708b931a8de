#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it, naming the file and
# line. Fix with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
formatter=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [ -z "$formatter" ]; then
  echo "clang-format not found: install the clang-format package (scripts/debian-packages.txt)" >&2
  exit 1
fi
git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.inl' | xargs -0 -r -n 64 -P 4 "$formatter" --dry-run --Werror
