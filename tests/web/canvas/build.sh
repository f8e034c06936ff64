#!/bin/sh
# Builds the canvas sample twice: natively through cairo (against the native build's libraries
# in $BUILD) and for the browser through WebCanvas (em++); compare.sh runs and compares them.
#   tests/web/canvas/build.sh [BUILD]   (BUILD defaults to build-canvas)
set -e
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
BUILD=$ROOT/${1:-build-canvas}
OUT=$BUILD/canvas-sample
HERE=$ROOT/tests/web/canvas
# Debian's emscripten finds its acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$OUT/obj" "$OUT/inc" "$OUT/www"
[ -e "$OUT/inc/nlohmann" ] || ln -s /usr/include/nlohmann "$OUT/inc/nlohmann"

cmake --build "$BUILD" --target loopline_render
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -I"$ROOT/src" -I"$HERE" "$HERE/Sample.cpp" \
    "$HERE/NativeSample.cpp" "$BUILD/libloopline_render.a" "$BUILD/libloopline_game.a" \
    $(pkg-config --cflags --libs cairo pixman-1) -o "$OUT/native_sample"

# The game's drawing and what it stands on, without cairo; objects rebuilt when older than
# their source, and all of them when a header changed since the last build (a class whose
# layout moved would otherwise meet objects made for its old one).
HEADERS_STAMP=$OUT/obj/headers.stamp
if [ ! -e "$HEADERS_STAMP" ] || [ -n "$(find "$ROOT/src" "$HERE" -name '*.h' -newer "$HEADERS_STAMP" | head -1)" ]; then
    rm -f "$OUT"/obj/*.o
fi
FLAGS="-std=c++20 -O2 -fexceptions -Wall -Wextra -Wpedantic -I$ROOT/src -I$OUT/inc -I$HERE"
SOURCES="$(ls "$ROOT"/src/platform/*.cpp "$ROOT"/src/render/*.cpp) $ROOT/src/render/web/WebCanvas.cpp \
    $HERE/Sample.cpp $HERE/WebSample.cpp"
for s in $SOURCES; do
    o=$OUT/obj/$(echo "$s" | sed "s|$ROOT/||; s|/|_|g").o
    if [ ! -e "$o" ] || [ "$s" -nt "$o" ]; then echo "$s $o"; fi
done | xargs -r -P 6 -n 2 sh -c 'em++ $0 -c "$1" -o "$2"' "$FLAGS"
em++ -O2 -fexceptions "$OUT"/obj/*.o -sALLOW_MEMORY_GROWTH=1 -o "$OUT/www/sample.js"
touch "$HEADERS_STAMP"
cp "$HERE/index.html" "$OUT/www/"
echo "built $OUT/native_sample and $OUT/www"
