#pragma once
// The camera looks straight down on the world; the portrait canvas maps onto the ground plane.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Physics.h"

namespace engine {

// Its object's x and z are the ground point at the canvas centre; its y is its height.
class Camera : public ComponentOf<Camera> {
  public:
    float unitsPerPixel = 0.1f;  // world units per canvas pixel

    // Canvas points have their origin top left, y down; world z runs up the screen.
    Vec3 CanvasToGround(Vec2 canvas) const;
    Vec2 WorldToCanvas(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 canvas) const;
};

}  // namespace engine
