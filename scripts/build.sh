#!/usr/bin/env bash
# Configures and builds one flavour: build.sh release|debug [TARGET ...] (default: everything). Release
# is optimised without sanitizers; debug carries ASan and UBSan. Both build the app, the tests and the
# benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-release}"
case "$flavour" in
  release) dir=build/release; args=(-DCMAKE_BUILD_TYPE=Release -DTT_SANITIZE=OFF -DTT_BUILD_TESTS=ON) ;;
  debug)   dir=build/debug;   args=(-DCMAKE_BUILD_TYPE=Debug -DTT_SANITIZE=ON) ;;
  *) echo "usage: build.sh release|debug [TARGET ...]" >&2; exit 2 ;;
esac
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
# ccache makes rebuilds and parallel work trees cheap; relative paths let trees share one cache.
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "${TT_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
