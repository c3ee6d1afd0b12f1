#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over every file that the debug build compiles:
# tidy.sh [REGEX ...] (default: all; a regex picks files by path, e.g. `tidy.sh core/ storage/`).
# Configures build/debug first when its compile_commands.json is missing (CMakeLists.txt exports it).
# Prints each finding once (a header's findings come from every file that includes it) and exits 1
# when there is one. TT_BUILD_JOBS sets the parallel jobs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v run-clang-tidy >/dev/null 2>&1 || { echo "tidy: clang-tidy is missing (scripts/setup.sh)" >&2; exit 2; }
if [ ! -f build/debug/compile_commands.json ]; then
  cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTT_SANITIZE=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The build compiles with g++: clang-tidy's clang is told to pass over g++-only warning flags.
rc=0
run-clang-tidy -p build/debug -j "${TT_BUILD_JOBS:-4}" -quiet -extra-arg=-Wno-unknown-warning-option "$@" >"$log" 2>&1 || rc=$?
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' |
           sed "s#^$PWD/##" | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "tidy: $(echo "$findings" | wc -l) findings" >&2
  exit 1
fi
if [ "$rc" -ne 0 ]; then
  tail -n 20 "$log" >&2
  echo "tidy: clang-tidy failed (status $rc) without a finding" >&2
  exit 2
fi
echo "tidy: no findings" >&2
