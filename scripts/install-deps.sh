#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the suite, and the packages
# named as arguments (what one script alone needs, e.g. the fuzzer's).
set -euo pipefail
pkgs=("$@"
  build-essential cmake pkg-config python3 git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libx11-dev libacl1-dev
  googletest libgtest-dev
  fonts-liberation2 fonts-dejavu-core fonts-crosextra-carlito fonts-hack
  hamradio-files xdg-utils espeak-ng groff ghostscript
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
