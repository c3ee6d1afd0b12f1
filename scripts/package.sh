#!/usr/bin/env bash
# Builds the release flavour and its Debian package, validates the desktop entry and the AppStream
# metadata, unpacks the package into a scratch root (dpkg -x, no root rights needed) and runs the
# installed program there headless, checking that it finds its assets under ../share/timestables.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh release
cmake --build build/release --target package --parallel "${TT_BUILD_JOBS:-$(nproc)}" >/dev/null
deb="$(ls -t build/release/timestables_*.deb | head -n 1)"
echo "package: $deb"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "$deb" "$root"

fail() { echo "package: $*" >&2; exit 1; }
for f in usr/bin/timestables usr/share/timestables/translations.csv \
         usr/share/applications/com.timestables.app.desktop \
         usr/share/metainfo/com.timestables.app.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/com.timestables.app.svg \
         usr/share/icons/hicolor/48x48/apps/com.timestables.app.png \
         usr/share/icons/hicolor/256x256/apps/com.timestables.app.png; do
  [ -s "$root/$f" ] || fail "missing $f"
done
desktop-file-validate "$root/usr/share/applications/com.timestables.app.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.timestables.app.metainfo.xml"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "package: Depends: $depends"
for lib in libsdl2 libsdl2-ttf libsdl2-image libcurl libdeflate fonts-noto-core; do
  case "$depends" in *"$lib"*) ;; *) fail "Depends lacks $lib" ;; esac
done

# The installed program, headless, with no hint where its assets are: it must find them beside itself.
mkdir -p "$scratch/home" "$scratch/data"
log="$scratch/run.log"
if ! env -u TT_ASSETS HOME="$scratch/home" SDL_AUDIODRIVER=dummy \
    "$root/usr/bin/timestables" --headless --frames 30 --data-dir "$scratch/data" 2>"$log"; then
  cat "$log" >&2
  fail "the installed program failed"
fi
for bad in "No asset directory" "Asset missing" "Translation missing" "Plik nie istnieje"; do
  if grep -q "$bad" "$log"; then
    cat "$log" >&2
    fail "the installed program did not find its assets ($bad)"
  fi
done
[ -s "$scratch/data/UsersSave/DefaultUser.bin.gz" ] || fail "the installed program wrote no profile"
"$root/usr/bin/timestables" i18n check "$root/usr/share/timestables/translations.csv" >/dev/null \
  || fail "the installed translation file does not pass i18n check"
echo "package: installed program ran from $root and found its assets"
