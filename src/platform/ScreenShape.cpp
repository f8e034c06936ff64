/*
 * Keeps the one canvas height in use, fitted to the surface's shape, with a Reset handed to
 * GameWideReset that restores the default.
 */
#include "platform/ScreenShape.h"

#include <algorithm>

#include "platform/GameWide.h"

namespace engine {

namespace {

float height = kCanvasHeight;

void Reset() {
    height = kCanvasHeight;
}

const GameWideReset kReset{&Reset};

}  // namespace

float CanvasHeight() {
    return height;
}

float CanvasHeightFor(float surfaceW, float surfaceH) {
    // Written as !(x > 0) so that NaN gets the default too.
    if (!(surfaceW > 0) || !(surfaceH > 0)) return kCanvasHeight;
    return std::clamp(kCanvasWidth * surfaceH / surfaceW, kCanvasHeight, kTallestCanvasHeight);
}

void FitCanvasTo(float surfaceW, float surfaceH) {
    height = CanvasHeightFor(surfaceW, surfaceH);
}

}  // namespace engine
