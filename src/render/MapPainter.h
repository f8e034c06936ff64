#pragma once
// Draws the world map seen from above: its ground, roads and city squares from bitmaps kept per
// strip of the map, then the markers, trees, landmarks, ships, gem train and birds every frame.
//
// The strips are laid on the map itself, not on the screen: as the camera pans they are copied
// to where the camera now sees them, so a moved camera shows the same picture as a fresh draw.
// A strip is drawn again only when something of the ground in it changes (a road that opens),
// and the strips next to those on screen are drawn ahead, one per frame, before a pan needs
// them.
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "render/MapShapes.h"
#include "render/MapStamps.h"

class Canvas;
class MapGroundLook;
namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

class MapPainter {
  public:
    // A strip's height in canvas units.
    static constexpr float kStripHeight = 480;
    // The strips kept: those on screen and a few on either side (at 1080 x 1920, 2 MB each).
    static constexpr size_t kMaxStrips = 12;

    // The map's ground in the scene, or null when the scene shows no map.
    static const MapGroundLook* GroundOf(const engine::Scene& scene);

    // `canvas` is in canvas units (1080 x 1920) scaled by `pixelScale` onto its pixels, its
    // origin on a whole pixel.
    void Draw(Canvas& canvas, const engine::Scene& scene, double realtime, float pixelScale);
    // The same picture with everything drawn afresh and no bitmap kept.
    void DrawFresh(Canvas& canvas, const engine::Scene& scene, double realtime);

    int stripBuilds() const { return builds_; }
    size_t stripsKept() const { return strips_.size(); }

  private:
    // What the ground of a strip is drawn from: an object and whether it was shown.
    struct Part {
        const engine::GameObject* obj;
        bool shown;
        friend bool operator==(const Part&, const Part&) = default;
    };
    struct Strip {
        int index = 0;
        std::unique_ptr<Canvas> bitmap;
        std::vector<Part> parts;
        long used = 0;
    };
    // The scene's things by kind, gathered again whenever objects come or go.
    struct Things {
        const engine::Scene* scene = nullptr;
        long revision = -1;
        const engine::GameObject* ground = nullptr;
        std::vector<const engine::GameObject*> roads, places, dots, marks, standing, ships, birds,
            trains;
    };

    void Gather(const engine::Scene& scene);
    MapView CameraView(const engine::Camera& cam) const;
    float StripDepth() const { return kStripHeight * unitsPerPixel_; }
    // The depths a ground part reaches, for telling which strips it touches.
    void Reach(const engine::GameObject& o, float& z0, float& z1) const;
    std::vector<Part> PartsIn(int strip) const;
    void DrawGround(Canvas& c, const MapView& view, float y0, float y1) const;
    Strip& StripFor(const Canvas& like, int index, float pixelScale);
    void DrawStrip(Strip& s, float pixelScale);
    // `pixelScale` 0: everything drawn afresh, no bitmap kept.
    void DrawMoving(Canvas& canvas, const engine::Camera& cam, const MapView& view, double realtime,
                    float pixelScale);
    void Standing(Canvas& canvas, const engine::GameObject& o, const engine::Camera& cam,
                  const MapView& view, float pixelScale);

    Things things_;
    std::vector<Strip> strips_;
    MapStamps stamps_;  // trees and landmarks
    float pixelScale_ = 0, unitsPerPixel_ = 0, centreX_ = 0;
    float lastCentreZ_ = 0;  // where the camera looked last frame: the way a pan goes
    const engine::GameObject* ground_ = nullptr;
    long clock_ = 0;
    int builds_ = 0;
};
