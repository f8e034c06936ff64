#!/bin/bash
# Draws the sample through cairo and in headless Chromium, then prints how far the pictures are
# apart band by band, the numbers measured on both sides that differ, and the browser's drawing
# time. Pictures in $BUILD/canvas-sample: native.png, browser.png, diff.png (red: differs).
# Exits 1 when the two are further apart than anti-aliasing and faces explain (NativeSample.cpp
# says how far that is) or the page logged an error.
#   tests/web/canvas/compare.sh [BUILD]   (BUILD defaults to build-canvas)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
HERE=$ROOT/tests/web/canvas
"$HERE/build.sh" "${1:-build-canvas}"
OUT=$ROOT/${1:-build-canvas}/canvas-sample
cd "$OUT"
PORT=$((20000 + $$ % 20000))
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory www > server.log 2>&1 &
SERVER=$!
trap 'kill $SERVER' EXIT
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$PORT/" && break; sleep 0.1; done
URL=http://127.0.0.1:$PORT/index.html
chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars --window-size=960,1400 \
    --virtual-time-budget=10000 --screenshot="$OUT/browser.png" "$URL" > chromium.log 2>&1
chromium --headless=new --no-sandbox --disable-gpu --virtual-time-budget=10000 --dump-dom "$URL" \
    2> /dev/null | sed -n '/<pre id="out">/,/<\/pre>/p' | sed 's/<[^>]*>//g' | sed '/^$/d' \
    > browser.txt
status=0
./native_sample native.png browser.png diff.png browser.txt > native.txt || status=1
echo "numbers that differ (< cairo, > browser):"
grep -v '^band\|%\|^rectangle' native.txt | diff - browser.txt || true
grep '^band\|%\|^rectangle' native.txt
node "$HERE/timing.mjs" "$URL" || status=1
if [ $status = 0 ]; then echo "compare: the browser draws as cairo does"; else echo "compare: FAILED"; fi
exit $status
