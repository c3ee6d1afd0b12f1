#!/usr/bin/env bash
# Makes the README's pictures of the parents' report: the page for parents in English, Arabic and
# Japanese (docs/app_parents_*.png, headless runs of the release build through the automation driver)
# and the first page of `timestables report --out week.pdf` in the same languages at 60 dpi
# (docs/report_pdf_*.png), for two weeks of made-up answers of the first profile.
# Usage: scripts/report_screenshots.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs}")"
mkdir -p "$out"
./scripts/build.sh release timestables >/dev/null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
printf '{"adsSdk": {"delayMs": 0}}\n' >"$data/settings.json"
app() {
  env -u LC_ALL -u LC_MESSAGES -u LANG SDL_AUDIODRIVER=dummy \
    build/release/timestables --headless --fast --seed 1 --data-dir "$data/data" --settings "$data/settings.json" \
    --script "$1" >"$data/log.txt" 2>&1 || { cat "$data/log.txt" >&2; exit 1; }
}

# A first start makes the profiles and the history; then two weeks of answers go into it.
printf 'frames 30\n' >"$data/start.script"
app "$data/start.script"
python3 - "$data/data/history.sqlite3" <<'PY'
import datetime, random, sqlite3, sys
random.seed(7)
db = sqlite3.connect(sys.argv[1])
now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
rows = []
for back in range(13, -1, -1):
    if back in (1, 5, 6, 8, 9, 11, 12):
        continue  # days without practice
    start = now - datetime.timedelta(days=back, hours=3)
    for i in range(random.randint(60, 100)):
        a, b = random.randint(1, 12), random.randint(0, 12)
        correct = random.random() < (0.95 if a in (2, 5, 10) else 0.75)
        at = start + datetime.timedelta(seconds=20 * i)
        rows.append(("DefaultUser", 1, a, b, a * b if correct else a * b + random.choice((-1, 1)), int(correct),
                     "test" if i >= 50 else "lesson", "offered", random.randint(1500, 6000),
                     at.strftime("%Y-%m-%dT%H:%M:%S.000Z")))
db.executemany("INSERT INTO answers(profile, mode, a, b, given, correct, kind, form, ms, at) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", rows)
db.commit()
PY

# The page in each language: the about page's gate held for 3 s, then the picture made on the worker.
page_steps() {
  local lang="$1"
  cat <<STEPS
tap //bottomBtns/AppInfo
seconds 0.6
press //ParentsGate
seconds 3.1
seconds 0.6
release Canvas/GUI/Pages/RODZICE/reportView
wait-log Parents' report shown 30
frames 3
screenshot $out/app_parents_$lang.png
key Escape
seconds 1
expect-active Canvas/GUI/Pages/APPINFO true
key Escape
seconds 1
expect-active Canvas/GUI/Pages/START true
STEPS
}
{
  printf 'wait-log Banner view loaded an ad 30\nframes 30\n'
  page_steps en
  printf 'tap //Languages\nseconds 0.5\ndrag //LanguageList 1300\nframes 2\ntap //ChangeLanguage AR\ntap //ReturnBtn\nseconds 1.2\n'
  page_steps ar
  printf 'tap //Languages\nseconds 0.5\ntap //ChangeLanguage JA\ntap //ReturnBtn\nseconds 1.2\n'
  page_steps ja
} >"$data/steps.script"
app "$data/steps.script"

for lang in en ar ja; do
  build/release/timestables report --data-dir "$data/data" --profile DefaultUser --language "$lang" \
    --out "$data/week_$lang.pdf"
  pdftoppm -png -r 60 -singlefile "$data/week_$lang.pdf" "$out/report_pdf_$lang"
done
echo "report pictures in $out"
