#pragma once
// Draws the shown UI trees of a scene, generically from their nodes, in tree order.
class Canvas;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class UiPainter {
public:
    // `canvas` is in canvas units (1080 x 1920) under its current transform.
    void Draw(Canvas& canvas, const engine::Scene& scene, double realtime) const;

private:
    void DrawNode(Canvas& canvas, const engine::GameObject& node, double realtime) const;
};
