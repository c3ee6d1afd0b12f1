#!/usr/bin/env bash
# Builds fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for SECONDS seconds from its seed
# corpus. Usage: fuzz/run_fuzz.sh BUILD_DIR [SECONDS] [TARGET ...]; without TARGET every target runs in
# turn. Targets: user_stream translation_file settings banner_catalog player_prefs legacy_list
# profile_json script_steps. Exits non-zero on a crash or a build error.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
seconds="${2:-20}"
shift $(( $# >= 2 ? 2 : $# ))
all=(user_stream translation_file settings banner_catalog player_prefs legacy_list profile_json script_steps)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
mkdir -p "$out"
cxx="${CLANGXX:-clang++}"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src")

profile=(storage/nrbf.cpp storage/nrbf_reader.cpp storage/nrbf_writer.cpp core/user_format.cpp storage/gzip.cpp core/user.cpp core/int_matrix.cpp)
engine_files=(engine/runtime/log.cpp engine/platform/atomic_file.cpp)

# The sources of each target besides its own fuzz/<target>_fuzz.cpp, the libraries it links, and the
# shipped files that join its seeds.
sources() {
  case "$1" in
    user_stream) echo "${profile[@]}" ;;
    translation_file) echo localisation/translation_file.cpp ;;
    settings) echo engine/platform/settings.cpp app/app_settings_defaults.cpp "${engine_files[@]}" ;;
    banner_catalog) echo promo/banner_catalog.cpp promo/banner_info.cpp ;;
    player_prefs) echo engine/platform/player_prefs.cpp engine/platform/application.cpp "${engine_files[@]}" ;;
    legacy_list) echo core/legacy_user.cpp ;;
    profile_json) echo tools/profile_tool.cpp storage/file_io.cpp "${profile[@]}" "${engine_files[@]}" ;;
    script_steps) echo engine/automation/script.cpp ;;
    *) echo "run_fuzz.sh: unknown target $1" >&2; return 1 ;;
  esac
}
shipped() {
  case "$1" in
    translation_file) echo assets/translations.csv ;;
    script_steps) (cd "$src" && echo tests/e2e/*.script) ;;
  esac
}
options() {
  case "$1" in
    user_stream) echo -max_len=65536 "-dict=$src/fuzz/user_stream.dict" ;;
    translation_file) echo -max_len=65536 ;;
    *) echo -max_len=16384 ;;
  esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:allocator_may_return_null=0:malloc_limit_mb=1024"
for target in "${targets[@]}"; do
  files=()
  for f in $(sources "$target"); do files+=("$src/$f"); done
  "$cxx" "${flags[@]}" -o "$out/${target}_fuzz" "$src/fuzz/${target}_fuzz.cpp" "${files[@]}" -ldeflate -lz
  # The corpus grows in the build directory; the committed seeds stay as they are.
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  for f in $(shipped "$target"); do cp "$src/$f" "$corpus/shipped_$(basename "$f")"; done
  seeds=()
  [ -d "$src/fuzz/corpus/$target" ] && seeds+=("$src/fuzz/corpus/$target")
  # shellcheck disable=SC2046
  "$out/${target}_fuzz" -max_total_time="$seconds" $(options "$target") -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "$corpus" "${seeds[@]}"
done
