#!/usr/bin/env bash
# Draws every screen state of this folder's scripts with two builds of the game and compares the
# pictures byte for byte: a change meant to keep the look (a refactoring) must leave them all the
# same. Usage: compare.sh OLD_LOOPLINE NEW_LOOPLINE [OUT_DIR]
# OUT_DIR keeps both pictures of every state (old/NAME.png, new/NAME.png) for a look.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
old="$(realpath "$1")" new="$(realpath "$2")"
out="${3:-$(mktemp -d)}"
mkdir -p "$out/old" "$out/new"
content="$here/../../content"

draw() {  # draw BINARY SIDE SCRIPT
    local name data
    name="$(basename "$3" .script)"
    data="$(mktemp -d)"
    if ! "$1" --headless --seed 1 --clock 2026-01-15T12:00:00 --content-dir "$content" \
        --data-dir "$data" --script "$3" --screenshot "$out/$2/$name.png" >"$data/log" 2>&1; then
        echo "$2 $name: the run failed:" >&2
        tail -n 3 "$data/log" >&2
        rm -rf "$data"
        return 1
    fi
    rm -rf "$data"
}

status=0
for script in "$here"/*.script; do
    name="$(basename "$script" .script)"
    draw "$old" old "$script" & a=$!
    draw "$new" new "$script" & b=$!
    if ! wait $a || ! wait $b; then status=1; continue; fi
    if cmp -s "$out/old/$name.png" "$out/new/$name.png"; then
        echo "same     $name"
    else
        echo "DIFFERS  $name ($out/old/$name.png, $out/new/$name.png)"
        status=1
    fi
done
echo "pictures in $out"
exit $status
