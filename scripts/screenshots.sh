#!/usr/bin/env bash
# Makes the README's screenshots of the app (docs/app_*.png): the main menu in English, Arabic and
# Japanese; and in the three languages the language screen, the about page, the test start page, the
# settings page without and with the keyboard open, the lesson settings with their panel open, the
# table screen, the more-apps pop-up, the two remove-adverts questions, the lesson, the test and their
# results, drawn offscreen by headless runs of the release build driven through the automation driver.
# Usage: scripts/screenshots.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs}")"
mkdir -p "$out"
./scripts/setup.sh
./scripts/build.sh release >/dev/null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# The about page, the test start page, the settings page without and with the keyboard open, the
# lesson settings with their panel open and the table of 7, from the main menu and back to the table.
settings_steps() {
  local lang="$1"
  cat <<STEPS
tap //bottomBtns/AppInfo
seconds 0.5
screenshot $out/app_about_$lang.png
key Escape
seconds 0.6
tap //BeginTest
seconds 0.6
screenshot $out/app_test_start_$lang.png
key Escape
seconds 0.6
tap //Settings
seconds 0.6
screenshot $out/app_settings_$lang.png
tap //percentToWrittenLearn
frames 3
screenshot $out/app_settings_keyboard_$lang.png
key Return
frames 2
tap //SETTINGS/Content/BackBtn
seconds 0.6
tap //Learn
seconds 0.6
tap //NAUKA START/Content/SettingsBtn
frames 3
screenshot $out/app_lesson_settings_$lang.png
key Escape
frames 3
key Escape
seconds 0.6
tap //Tables
seconds 0.6
tap //ChangeNumber 7
frames 20
screenshot $out/app_table_$lang.png
STEPS
}
# A fresh data directory and no system language: the app starts in English on the first profile; the
# advert stand-ins show their banner at once.
printf '{"adsSdk": {"delayMs": 0}}\n' >"$data/settings.json"
{
  printf 'wait-log Banner view loaded an ad 30\nframes 60\nscreenshot %s\n' "$out/app_menu_en.png"
  settings_steps en
  printf 'key Escape\nseconds 0.6\ntap //Languages\nseconds 0.5\nscreenshot %s\n' "$out/app_languages_en.png"
  printf 'drag //LanguageList 1300\nframes 2\ntap //ChangeLanguage AR\ntap //ReturnBtn\nseconds 1.2\n'
  printf 'screenshot %s\n' "$out/app_menu_ar.png"
  settings_steps ar
  printf 'key Escape\nseconds 0.6\ntap //Languages\nseconds 0.5\nscreenshot %s\n' "$out/app_languages_ar.png"
  printf 'tap //ChangeLanguage JA\ntap //ReturnBtn\nseconds 1.2\nscreenshot %s\n' "$out/app_menu_ja.png"
  settings_steps ja
  printf 'key Escape\nseconds 0.6\ntap //Languages\nseconds 0.5\nscreenshot %s\n' "$out/app_languages_ja.png"
} >"$data/steps.script"
env -u LC_ALL -u LC_MESSAGES -u LANG SDL_AUDIODRIVER=dummy \
  build/release/timestables --headless --fast --seed 1 --data-dir "$data" --settings "$data/settings.json" --script - \
  <"$data/steps.script" >"$data/answers.txt" 2>"$data/log.txt" || { cat "$data/answers.txt" "$data/log.txt" >&2; exit 1; }

# The more-apps pop-up (built-in banners: the probe goes to a closed local port, so no catalogue is
# read) and the remove-adverts questions; the rewarded advert fails to load, so that after its wait the
# retry question comes up.
promo_steps() {
  local lang="$1"
  cat <<STEPS
tap //bottomBtns/MoreApps
frames 3
screenshot $out/app_more_apps_$lang.png
tap //moreAppPrompt/Panel/Close
frames 2
tap //bottomBtns/deleteAdsBtn
frames 3
screenshot $out/app_remove_ads_$lang.png
tap //deleteAdsPromptAndroid/Panel/YesBtn
wait-log No ready Ad 30
frames 3
screenshot $out/app_remove_ads_retry_$lang.png
tap //adFailedToLoad/Panel/NoBtn
seconds 0.4
STEPS
}
rm -rf "$data/promo" && mkdir -p "$data/promo"
printf '{"adsSdk": {"delayMs": 0, "rewarded": "error"}, "promo": {"probeUrl": "http://127.0.0.1:9/"}}\n' \
  >"$data/promo/settings.json"
{
  echo "wait-log Banner view loaded an ad 30"
  echo "frames 30"
  promo_steps en
  printf 'tap //Languages\nseconds 0.5\ndrag //LanguageList 1300\nframes 2\ntap //ChangeLanguage AR\ntap //ReturnBtn\nseconds 1.2\n'
  promo_steps ar
  printf 'tap //Languages\nseconds 0.5\ntap //ChangeLanguage JA\ntap //ReturnBtn\nseconds 1.2\n'
  promo_steps ja
} >"$data/promo/steps.script"
env -u LC_ALL -u LC_MESSAGES -u LANG SDL_AUDIODRIVER=dummy \
  build/release/timestables --headless --fast --seed 1 --data-dir "$data/promo/data" --settings "$data/promo/settings.json" \
  --script "$data/promo/steps.script" >/dev/null

# The lesson, the test and their results in English, Arabic and Japanese: an end-to-end test reads each question
# from the page to answer it (the debug build carries the tests).
./scripts/build.sh debug >/dev/null
env -u LC_ALL -u LC_MESSAGES -u LANG SDL_AUDIODRIVER=dummy TT_SCREENSHOT_DIR="$out" \
  build/debug/tests/test_scene --gtest_filter='PracticeE2e.Screenshots' >/dev/null
echo "screenshots in $out"
