#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for SECONDS seconds from the
# seed corpus. Usage: fuzz/run_fuzz.sh BUILD_DIR [SECONDS]. Exits non-zero on a crash or a build error.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
seconds="${2:-20}"
mkdir -p "$out"
cxx="${CLANGXX:-clang++}"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src")
"$cxx" "${flags[@]}" -o "$out/user_stream_fuzz" \
  "$src/fuzz/user_stream_fuzz.cpp" "$src/storage/nrbf.cpp" "$src/core/user_format.cpp" \
  "$src/storage/gzip.cpp" "$src/core/user.cpp" "$src/core/int_matrix.cpp" -ldeflate -lz
# The corpus grows in the build directory; the committed seeds stay as they are.
mkdir -p "$out/corpus"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:allocator_may_return_null=0:malloc_limit_mb=1024"
"$out/user_stream_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 -dict="$src/fuzz/user_stream.dict" "$out/corpus" "$src/fuzz/corpus/user_stream"
