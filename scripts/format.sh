#!/usr/bin/env bash
# Formats every C++ source and header of the tree with clang-format and the tree's .clang-format:
# format.sh [--check] [PATH ...] (default: the whole tree). With --check nothing is changed: the files
# that formatting would change are listed and the exit status is 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "format: clang-format is missing (scripts/setup.sh)" >&2; exit 2; }
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
# The tracked files and the new ones not yet added, never build output.
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- "${@:-.}" |
                     grep -E '\.(cpp|h)$' | grep -v -E '^build/' || true)
[ ${#files[@]} -eq 0 ] && exit 0
if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "${TT_BUILD_JOBS:-4}" clang-format -i
  exit 0
fi
differ=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format "$f" | cmp -s - "$f"; then echo "$f"; differ=1; fi
done
exit "$differ"
