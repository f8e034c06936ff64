#pragma once
// The ground, roads and buildings of the city, kept in one bitmap at the device's resolution
// and brought up to date where they change: a line that opens costs the tiles its road
// touches, not the city.
//
// A change clears the tiles it touches and draws again, clipped to them and in the order of a
// full draw, everything that reaches into them, so the bitmap stays the picture a full draw
// makes. Roads, the dearest part by far, are also kept each as a bitmap of its own, drawn
// ahead one a frame (closed lines first) and put down from there by a partial draw, so that
// opening a line strokes no road at all. Any static object is folded in the same way when it
// changes, which is how a building that pops in (drawn over the bitmap while it grows) can
// join it once it settles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "render/TileMask.h"
#include "render/WorldShapes.h"

class Canvas;
namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

class StaticLayer {
  public:
    // Tiles of this many device pixels: small enough to follow a road closely, large enough
    // that a road's tiles make few clip rectangles.
    static constexpr int kTilePixels = 32;

    // Brings the bitmap up to date with the scene seen by `cam`, at `pixelScale` device pixels
    // per canvas unit; `like` makes new bitmaps when they are needed. In a frame with nothing
    // to redraw, draws one closed line's road ahead.
    void Update(const Canvas& like, const engine::Scene& scene, const engine::Camera& cam,
                float pixelScale);
    // The bitmap, 1080 x 1920 canvas units at `pixelScale`; null before the first Update.
    const Canvas* bitmap() const { return bitmap_.get(); }
    // Whether every pixel of the bitmap is opaque: an opaque ground covers the canvas.
    bool opaque() const;

    // Buildings the bitmap leaves out for now, as if hidden: those in motion, which the painter
    // draws over it until they settle. None when unset.
    std::function<bool(const engine::GameObject&)> heldBack;

    int fullBuilds() const { return fullBuilds_; }
    int partialBuilds() const { return partialBuilds_; }
    // How many tiles the last partial build drew again, of how many.
    int lastRedrawnTiles() const { return lastTiles_; }
    int tileCount() const { return mask_ ? mask_->tileCount() : 0; }
    // How many roads have a bitmap of their own ready, and how many were drawn into one.
    int roadsReady() const;
    int roadsDrawn() const { return roadsDrawn_; }

  private:
    enum class Kind { Ground, Road, Building };
    // What the bitmap shows of one static object: its picture's inputs, and where it reaches.
    struct Entry {
        const engine::GameObject* obj = nullptr;
        Kind kind = Kind::Ground;
        bool shown = false;
        engine::Vec3 position;
        float scale = 1;
        // A road: its centre line as the world has it and on the canvas, and its own bitmap
        // (null until drawn) with its top left in device pixels.
        std::vector<engine::Vec3> line;
        std::vector<engine::Vec2> trace;
        bool closed = true;
        float width = 0, reach = 0;  // reach: of its widest stroke from the line, canvas units
        std::unique_ptr<Canvas> picture;
        int pictureX = 0, pictureY = 0;
        // A building's size and colours; the ground's colours (water and park in a, b).
        float w = 0, d = 0, height = 0;
        engine::Color color, a, b;
        std::string look;
        // The ground's water and parks.
        std::vector<std::vector<engine::Vec3>> water, parks;
        CanvasBox box;  // everything the object draws, in canvas units
    };
    struct View {
        float x = 0, z = 0, unitsPerPixel = 0, pixelScale = 0, height = 0;  // height: the canvas's
        friend bool operator==(const View&, const View&) = default;
    };

    static bool IsStatic(const engine::GameObject& o, Kind& kind);
    Entry Snapshot(const engine::GameObject& o, Kind kind, const engine::Camera& cam) const;
    bool Same(const Entry& e, const engine::GameObject& o) const;
    // Shown in the scene and not held back.
    bool Shows(const engine::GameObject& o, Kind kind) const;
    // Takes a fresh snapshot of an entry, keeping a road's bitmap while it still fits.
    void Refresh(Entry& e, const engine::Camera& cam);
    void DrawRoadPicture(Entry& e, const Canvas& like, const engine::Camera& cam);
    // Marks the tiles an entry's picture covers.
    void Mark(const Entry& e);
    bool Touches(const CanvasBox& b) const;
    void FullBuild(const Canvas& like, const engine::Scene& scene, const engine::Camera& cam);
    // Draws the entries onto the bitmap: everything, or with `partial` only the marked tiles.
    void Redraw(const Canvas& like, const engine::Camera& cam, bool partial);
    // One road of a closed line drawn into its bitmap, if one is still missing.
    void DrawOneAhead(const Canvas& like, const engine::Camera& cam);

    std::unique_ptr<Canvas> bitmap_;
    std::unique_ptr<TileMask> mask_;
    std::vector<Entry> entries_;  // in the scene's order, the order of a full draw
    std::vector<size_t> changed_;
    View view_;
    // The scene as last looked through, and its count of objects made and removed then.
    const engine::Scene* scene_ = nullptr;
    long revision_ = -1;
    int fullBuilds_ = 0, partialBuilds_ = 0, lastTiles_ = 0, roadsDrawn_ = 0;
};
