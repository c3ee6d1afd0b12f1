#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the app need. Idempotent: packages already
# present are skipped, and the package lists are refreshed at most once, only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  clang libclang-rt-14-dev clang-format clang-tidy
  zlib1g-dev libdeflate-dev libsqlite3-dev
  libcairo2-dev libpango1.0-dev poppler-utils
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libfontconfig-dev libicu-dev
  libespeak-ng-dev espeak-ng-data
  libcurl4-openssl-dev ca-certificates
  nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  xdg-utils
  xvfb x11-apps netpbm
  desktop-file-utils appstream lintian man-db strace
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup: these packages are missing and root rights are needed: ${missing[*]}" >&2
    echo "setup: run scripts/setup.sh once as root (or install sudo), then run again" >&2
    exit 1
  fi
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
