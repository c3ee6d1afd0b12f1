#!/usr/bin/env bash
# Builds the program as a distribution would (Debian's hardening flags, no tests or benchmarks, in
# build/package) and its Debian package; checks it with lintian and both validators, unpacks it into a
# scratch root (dpkg -x, no root rights needed) and runs the installed program there headless,
# checking that it finds its assets under ../share/timestables and that `man -w` finds its page.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
dir=build/package
# fortify, stack protector, relro, bind now (PIE is the compiler's default on Debian).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
args=(-DCMAKE_BUILD_TYPE=Release -DTT_SANITIZE=OFF -DTT_BUILD_TESTS=OFF -DTT_BUILD_BENCH=OFF
      "-DCMAKE_C_FLAGS=$(dpkg-buildflags --get CFLAGS) $cppflags"
      "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $cppflags"
      "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)")
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "${TT_BUILD_JOBS:-$(nproc)}"
rm -f "$dir"/timestables_*.deb
cmake --build "$dir" --target package --parallel "${TT_BUILD_JOBS:-$(nproc)}" >/dev/null
deb="$(ls -t "$dir"/timestables_*.deb | head -n 1)"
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
         usr/share/man/man1/timestables.1.gz \
         usr/share/doc/timestables/copyright usr/share/doc/timestables/changelog.gz \
         usr/share/icons/hicolor/48x48/apps/com.timestables.app.png \
         usr/share/icons/hicolor/256x256/apps/com.timestables.app.png; do
  [ -s "$root/$f" ] || fail "missing $f"
done
desktop-file-validate "$root/usr/share/applications/com.timestables.app.desktop"
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/com.timestables.app.metainfo.xml"
grep -q '^Name\[ja\]=' "$root/usr/share/applications/com.timestables.app.desktop" \
  || fail "the desktop entry has no Japanese name"
# lintian, pedantic: any error or warning fails; the informational tags left are listed in the README.
lintian_out="$(lintian --display-info --display-experimental --pedantic "$deb" 2>&1 | grep -v "root privileges" || true)"
echo "$lintian_out" | sed 's/^/lintian: /'
if echo "$lintian_out" | grep -q '^[EW]:'; then fail "lintian found errors or warnings"; fi
# Hardening as dpkg-buildflags asked for it: bind now, relro, a PIE, no .comment section.
readelf -d "$root/usr/bin/timestables" | grep -q 'BIND_NOW\|FLAGS.*NOW' || fail "the program is not linked with -z now"
readelf -l "$root/usr/bin/timestables" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
readelf -h "$root/usr/bin/timestables" | grep -q 'DYN (Position-Independent Executable' || fail "the program is not a PIE"
if readelf -S "$root/usr/bin/timestables" | grep -q '\.comment'; then fail "the program keeps its .comment section"; fi
# The libraries loaded at run time (dlopen) are not linked: each would load with every start again.
needed="$(readelf -d "$root/usr/bin/timestables" | grep NEEDED)"
for lib in libcurl libcairo libpango libespeak libSDL2_image libsqlite3 libSDL2_ttf libfontconfig libicu; do
  case "$needed" in *"$lib"*) fail "the program links $lib, which it loads when first needed" ;; esac
done
man_page="$(MANPATH="$root/usr/share/man" man -w timestables)" || fail "man -w finds no page"
echo "package: man -w timestables: ${man_page#"$root"}"
MANPATH="$root/usr/share/man" MANWIDTH=80 man timestables 2>/dev/null | grep -q -- '--data-dir' \
  || fail "the manual page lacks the options"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "package: Depends: $depends"
for lib in libsdl2 libsdl2-ttf libsdl2-image libcurl libdeflate libespeak-ng espeak-ng-data fonts-noto-core \
           libcairo2 libpango-1.0-0 libpangocairo-1.0-0 libglib2.0-0 libsqlite3-0 libfontconfig1 libicu; do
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
