#!/usr/bin/env bash
# The layer checker on small trees: each case writes one file (its fault, if any, on line 2) into
# a fresh src/ and expects the checker's exit code and the FILE:LINE line it must print.
#
#   tests/layers/check-layers-test.sh path/to/check-layers.sh
set -uo pipefail

checker="${1:?usage: $0 path/to/check-layers.sh}"
checker="$(cd "$(dirname "$checker")" && pwd)/$(basename "$checker")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL [$1]: $2"
    failures=$((failures + 1))
}

# name | file under src/ | its line 2 | expected exit | expected output line (prefix), "" for none
cases=(
    "upward include|economy/Wallet.cpp|#include \"progress/Level.h\"|1|src/economy/Wallet.cpp:2: economy may not include progress/Level.h (layer order: platform → sound → economy → stats → ads"
    "downward include|progress/Level.cpp|#include \"economy/Wallet.h\"|0|"
    "own folder|economy/A.cpp|#include \"economy/B.h\"|0|"
    "same folder by name only|ads/A.cpp|#include \"A.h\"|0|"
    "a subfolder counts as its folder|render/cairo/C.cpp|#include \"scenes/Hud.h\"|0|"
    "a subfolder is reached through its folder|economy/D.cpp|#include \"platform/desktop/DataDir.h\"|0|"
    "guarded include|progress/L.cpp|#if __has_include(\"lines/LevelController.h\")|1|src/progress/L.cpp:2: progress may not include lines/LevelController.h"
    "indented directive|missions/M.cpp|  #  include \"scenes/Hud.h\"|1|src/missions/M.cpp:2: missions may not include scenes/Hud.h"
    "relative include|lines/T.cpp|#include \"../scenes/X.h\"|1|src/lines/T.cpp:2: relative include ../scenes/X.h"
    "commented out|economy/C.cpp|// #include \"app/Options.h\"|0|"
    "SQLite in the economy|economy/S.cpp|#include <sqlite3.h>|1|src/economy/S.cpp:2: economy may not include <sqlite3.h>"
    "SDL in the engine layer outside desktop|platform/W.cpp|#include <SDL_mixer.h>|1|src/platform/W.cpp:2: platform may not include <SDL_mixer.h>"
    "SDL in the desktop backends|platform/desktop/W.cpp|#include <SDL.h>|0|"
    "cairo in render|render/cairo/K.cpp|#include <cairo.h>|0|"
    "the standard library anywhere|economy/V.h|#include <vector>|0|"
    "a folder with no layer|garden/G.cpp|#include \"platform/Scene.h\"|1|src/garden: folder not in the layer order"
)

run_case() {
    local name="$1" file="$2" line="$3" want_rc="$4" want="$5"
    local root="$work/$name/src"
    mkdir -p "$root/platform" "$root/$(dirname "$file")"
    printf '// a test file\n%s\n' "$line" >"$root/$file"
    local out rc
    out="$(cd "$work/$name" && bash "$checker" src 2>&1)"
    rc=$?
    [[ $rc -eq $want_rc ]] || fail "$name" "exit $rc, expected $want_rc; output: $out"
    if [[ -n "$want" ]]; then
        [[ $'\n'"$out" == *$'\n'"$want"* ]] || fail "$name" "no line starting '$want' in: $out"
    else
        [[ "$(wc -l <<<"$out")" -eq 1 && "$out" == *"keep the layer order"* ]] ||
            fail "$name" "expected one summary line, got: $out"
    fi
}

for row in "${cases[@]}"; do
    IFS='|' read -r name file line want_rc want <<<"$row"
    run_case "$name" "$file" "$line" "$want_rc" "$want"
done

# Every fault is listed, not just the first: two files, two lines, one exit.
root="$work/two/src"
mkdir -p "$root/economy" "$root/missions"
printf '#include "missions/M.h"\n' >"$root/economy/A.cpp"
printf '#include "platform/Scene.h"\n#include "app/Options.h"\n' >"$root/missions/B.h"
out="$(bash "$checker" "$root" 2>/dev/null)"
rc=$?
[[ $rc -eq 1 ]] || fail "two faults" "exit $rc"
[[ "$out" == *"$root/economy/A.cpp:1: economy may not include missions/M.h"* &&
    "$out" == *"$root/missions/B.h:2: missions may not include app/Options.h"* &&
    "$(wc -l <<<"$out")" -eq 2 ]] || fail "two faults" "output: $out"

# The order is the README's: with the table turned round, the same include is the other fault.
readme="$work/README.md"
printf '# X\n\n## Layers\n\n| Folder | What |\n|---|---|\n| `economy` | e |\n| `platform` | p |\n\n## Next\n\n| `app` | not a layer: another section |\n' >"$readme"
root="$work/turned/src"
mkdir -p "$root/economy" "$root/platform"
printf '#include "economy/E.h"\n' >"$root/platform/P.cpp"
printf '#include "platform/P.h"\n' >"$root/economy/E.cpp"
out="$(LOOPLINE_LAYERS_README="$readme" bash "$checker" "$root" 2>/dev/null)"
rc=$?
[[ $rc -eq 1 && "$out" == "$root/economy/E.cpp:1: economy may not include platform/P.h (layer order: economy → platform)" ]] ||
    fail "README order" "exit $rc, output: $out"

# A README without the table is an error of its own, not a clean tree.
printf '# X\n\n## Layers\n\nNo table yet.\n' >"$readme"
LOOPLINE_LAYERS_README="$readme" bash "$checker" "$root" >/dev/null 2>&1
rc=$?
[[ $rc -eq 2 ]] || fail "no table" "exit $rc, expected 2"

if [[ $failures -gt 0 ]]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "layer checker: all cases pass"
