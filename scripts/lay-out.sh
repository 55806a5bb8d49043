#!/usr/bin/env bash
# lay-out.sh <built program folder> <program folder>: copies the binaries every time and the
# supplied data only where it is absent, so user data and edited tables are never overwritten.
set -euo pipefail
src=$1 dst=$2
mkdir -p "$dst"
find "$src" -mindepth 1 -maxdepth 1 -type f -executable -exec cp -f {} "$dst"/ \;
# Everything else (folders, tables, logos, sounds) only where absent; links stay links.
(cd "$src" && find . -mindepth 1 \( -type d -o ! -executable -o -type l \) -print0) |
while IFS= read -r -d '' p; do
  if [ -d "$src/$p" ] && [ ! -L "$src/$p" ]; then
    mkdir -p "$dst/$p"
  elif [ ! -e "$dst/$p" ] && [ ! -L "$dst/$p" ]; then
    cp -P "$src/$p" "$dst/$p"
  fi
done
