#!/usr/bin/env bash
# Sets up this machine, builds the debug flavour (ASan + UBSan) and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh debug
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd build/debug
ctest --output-on-failure --parallel "${TT_TEST_JOBS:-$(nproc)}" --timeout 600
