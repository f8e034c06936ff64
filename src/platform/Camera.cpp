#include "platform/Camera.h"
#include "platform/ScreenShape.h"

#include "platform/GameObject.h"

namespace engine {

// The canvas centre sits over the camera's ground point; canvas y grows down while world z grows
// up the screen, hence the sign flip on that axis. The camera's own turn and scale play no part.
Vec3 Camera::CanvasToGround(Vec2 canvas) const {
    Vec3 eye = gameObject().position();
    return {eye.x + (canvas.x - kCanvasWidth / 2) * unitsPerPixel, 0,
            eye.z - (canvas.y - CanvasHeight() / 2) * unitsPerPixel};
}

Vec2 Camera::WorldToCanvas(Vec3 world) const {
    Vec3 eye = gameObject().position();
    return {kCanvasWidth / 2 + (world.x - eye.x) / unitsPerPixel,
            CanvasHeight() / 2 - (world.z - eye.z) / unitsPerPixel};
}

Ray Camera::ScreenPointToRay(Vec2 canvas) const {
    Vec3 ground = CanvasToGround(canvas);
    return {{ground.x, gameObject().position().y, ground.z}, {0, -1, 0}};
}

}  // namespace engine
