#!/usr/bin/env bash
# Sets up this machine, then builds each flavour and runs every test through ctest in it: first the
# debug flavour (ASan + UBSan), then the release flavour (optimised, so that faults that depend on
# speed or on the optimiser show up too). TT_TEST_FLAVOURS picks the flavours (default "debug release").
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for flavour in ${TT_TEST_FLAVOURS:-debug release}; do
  echo "== $flavour build and tests"
  ./scripts/build.sh "$flavour"
  exclude=()
  # The fuzz target is built with clang and its own flags whatever the flavour: one run is enough.
  [ "$flavour" = release ] && exclude=(-E '^fuzz_')
  (cd "build/$flavour" && ctest --output-on-failure --parallel "${TT_TEST_JOBS:-$(nproc)}" --timeout 600 "${exclude[@]}")
done
