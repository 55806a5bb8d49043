#!/usr/bin/env bash
# Installs what is missing, builds the suite, lays out the program folder and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DQUAM_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
home=${QUAM_HOME:-$HOME/QUAM}
bash scripts/lay-out.sh build/QUAM "$home"
cd "$home"
exec ./start
