#!/usr/bin/env bash
# Makes the README's screenshots of the app (docs/app_*.png): the main menu in English, Arabic and
# Japanese, the language screen and the about page, drawn offscreen by a headless run of the release
# build driven through the automation driver. Usage: scripts/screenshots.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs}")"
mkdir -p "$out"
./scripts/setup.sh
./scripts/build.sh release >/dev/null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# A fresh data directory and no system language: the app starts in English on the first profile; the
# advert stand-ins show their banner at once.
printf '{"adsSdk": {"delayMs": 0}}\n' >"$data/settings.json"
env -u LC_ALL -u LC_MESSAGES -u LANG SDL_AUDIODRIVER=dummy \
  build/release/timestables --headless --fast --data-dir "$data" --settings "$data/settings.json" --script - <<STEPS >/dev/null
wait-log Banner view loaded an ad 30
frames 60
screenshot $out/app_menu_en.png
tap //Languages
seconds 0.5
screenshot $out/app_languages.png
drag //LanguageList 1300
frames 2
tap //ChangeLanguage AR
tap //ReturnBtn
seconds 1.2
screenshot $out/app_menu_ar.png
tap //Languages
seconds 0.5
tap //ChangeLanguage JA
tap //ReturnBtn
seconds 1.2
screenshot $out/app_menu_ja.png
tap //bottomBtns/AppInfo
seconds 0.5
screenshot $out/app_about_ja.png
STEPS
echo "screenshots in $out"
