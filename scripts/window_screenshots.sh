#!/usr/bin/env bash
# Makes the README's pictures of a resized desktop window (docs/window_wide.png, docs/window_tall.png):
# the release build in a window on a virtual display (xvfb-run), opened at a remembered size that is
# wider or taller than the portrait canvas, photographed with xwd while the streamed driver holds the
# app still. Usage: scripts/window_screenshots.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs}")"
mkdir -p "$out"
./scripts/build.sh release >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '{"adsSdk": {"delayMs": 0}}\n' >"$work/settings.json"

shoot() {
  local name="$1" width="$2" height="$3"
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf '{"x": 0, "y": 0, "width": %d, "height": %d}\n' "$width" "$height" >"$work/data/window.json"
  env -u LC_ALL -u LC_MESSAGES -u LANG SDL_AUDIODRIVER=dummy TT_RENDERER=software \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
      set -euo pipefail
      coproc APP { build/release/timestables --data-dir "$1/data" --settings "$1/settings.json" --script - 2>/dev/null; }
      step() { echo "$1" >&"${APP[1]}"; read -r answer <&"${APP[0]}"; [[ "$answer" == ok* ]] || { echo "$answer" >&2; exit 1; }; }
      step "wait-log Banner view loaded an ad 30"
      step "frames 30"
      xwd -silent -name "Times Tables" | python3 scripts/xwd_to_png.py >"$2"
      step "quit"
      wait "$APP_PID" || true
    ' _ "$work" "$out/$name.png"
}
shoot window_wide 900 560
shoot window_tall 420 900
echo "window pictures in $out"
