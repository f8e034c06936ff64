#!/usr/bin/env bash
# How much of a processor core the desktop window takes when nobody plays: a full city (five
# lines of five trains, every station) in the real 540x960 window under Xvfb, left alone for
# REST seconds, then its processor time (user and system, from /proc) over SECONDS. Figures
# only. Usage: scripts/window_cpu.sh LOOPLINE [SECONDS=20] [REST=31]
set -euo pipefail
game="$(realpath "$1")" seconds="${2:-20}" rest="${3:-31}"
here="$(cd "$(dirname "$0")/.." && pwd)"
data="$(mktemp -d)"
xvfb="" win=""
cleanup() {
    [ -n "$win" ] && kill "$win" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

set_pref() { "$game" prefs set "$1" "$2" "$3" --data-dir "$data" >/dev/null; }
set_pref TutorPassed int 1
set_pref TracksAmountInCity0 int 5
line=0
for stations in $(python3 -c "import json,sys; print(*[len(l['stations']) for l in json.load(open(sys.argv[1]))['lines']])" "$here/content/cities/city00.json"); do
    set_pref "TrainsAmount$line" int 5
    set_pref "StationsAmount$line" int "$stations"
    line=$((line + 1))
done

display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --content-dir "$here/content" \
    --clock 2026-01-31T08:00:00 >"$data/log" 2>&1 &
win=$!
sleep "$rest"
ticks() { awk '{print $14 + $15}' "/proc/$win/stat"; }
t0="$(ticks)" s0="$(date +%s.%N)"
sleep "$seconds"
t1="$(ticks)" s1="$(date +%s.%N)"
python3 -c "import os,sys; t=(float(sys.argv[2])-float(sys.argv[1]))/os.sysconf('SC_CLK_TCK'); w=float(sys.argv[4])-float(sys.argv[3]); print(f'window at rest: {100*t/w:.1f} % of a core over {w:.1f} s')" "$t0" "$t1" "$s0" "$s1"
