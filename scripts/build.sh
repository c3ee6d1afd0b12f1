#!/usr/bin/env bash
# Configures and builds one flavour: build.sh release|debug. Release is the app (and benchmarks) without
# the tests; debug carries ASan and UBSan and the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-release}"
case "$flavour" in
  release) dir=build/release; args=(-DCMAKE_BUILD_TYPE=Release -DTT_SANITIZE=OFF -DTT_BUILD_TESTS=OFF) ;;
  debug)   dir=build/debug;   args=(-DCMAKE_BUILD_TYPE=Debug -DTT_SANITIZE=ON) ;;
  *) echo "usage: build.sh release|debug" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "${TT_BUILD_JOBS:-$(nproc)}"
