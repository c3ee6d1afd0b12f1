#!/usr/bin/env bash
# Sets up this machine, builds the release flavour and starts the app. Arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh release timestables
exec ./build/release/timestables "$@"
