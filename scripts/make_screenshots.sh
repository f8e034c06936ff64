#!/usr/bin/env bash
# Takes the game's screenshots (the web manifest's and the AppStream data's) with the headless
# game: one PNG for each script in packaging/screenshots, written as screenshot-NAME.png into the
# folder given. Deterministic for a given build: a fixed seed and clock, a fresh data folder.
#   bash scripts/make_screenshots.sh build/loopline web
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: make_screenshots.sh LOOPLINE_BINARY FOLDER" >&2
  exit 2
fi
game=$1 folder=$2
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/packaging/screenshots"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in "$scripts"/*.script; do
  name=$(basename "$script" .script)
  "$game" --headless --data-dir "$data/$name" --seed 1 --clock 2026-01-31T08:00:00 \
    --script "$script" --screenshot "$folder/screenshot-$name.png" --size 540x960 >/dev/null
done
