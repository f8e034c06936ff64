#pragma once
// A frame's drawing kept as a list of calls instead of pixels: each call that puts paint down
// knows what it looks like (a stamp of its inputs and of the state it ran under) and which
// pixels it may touch. Two frames' lists tell which pixels changed between them, and a list is
// put onto a real canvas whole, or only within the pixels that changed, leaving out the calls
// (and the saves, transforms and paths that serve them alone) that touch nothing there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/Canvas.h"

class DrawList final : public Canvas {
  public:
    // Calls go nowhere until Begin names the canvas they are for: its size, its layers and its
    // text measures.
    void Begin(Canvas& target);
    const Canvas* target() const { return target_; }

    // The pixels that differ between what `before` put down and what this list puts down,
    // as rectangles (they may overlap).
    std::vector<PixelRect> ChangesSince(const DrawList& before) const;
    // Whether a box of pixels meets the region being drawn; null: everything is drawn.
    using Meets = std::function<bool(const PixelRect&)>;
    // Puts the calls that may touch the region (those whose box it meets) onto `to`, as they
    // were made, with the saves, transforms and paths they need; the others are left out, so
    // that the pixels of the region come out as from every call.
    void Replay(Canvas& to, const Meets& meets) const;
    // Rectangles of `region` whose pixels some call of the list replaces whatever was there
    // (a copy of a layer on whole pixels, within a rectangular clip), so that what a canvas
    // held there before a Replay does not matter.
    std::vector<PixelRect> Replaced(const Meets& meets) const;
    // Calls made, and calls the last Replay made onto its canvas.
    size_t size() const { return ops_.size(); }
    size_t replayed() const { return replayed_; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void save() override;
    void restore() override;
    void translate(float x, float y) override;
    void rotate(float radians) override;
    void scale(float sx, float sy) override;
    void resetTransform() override;
    void beginPath() override;
    void moveTo(float x, float y) override;
    void lineTo(float x, float y) override;
    void quadraticCurveTo(float cx, float cy, float x, float y) override;
    void bezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) override;
    void arc(float cx, float cy, float r, float startAngle, float endAngle,
             bool counterClockwise = false) override;
    void rect(float x, float y, float w, float h) override;
    void closePath() override;
    void fill(engine::Color c) override;
    void fillLinearGradient(float x0, float y0, engine::Color c0, float x1, float y1,
                            engine::Color c1) override;
    void stroke(engine::Color c, float width, CanvasLineCap cap = CanvasLineCap::Round,
                CanvasLineJoin join = CanvasLineJoin::Round) override;
    void clip() override;
    void clear() override;
    void clearRect(float x, float y, float w, float h) override;
    void setGlobalAlpha(float a) override;
    float globalAlpha() const override { return state_.alpha; }
    void beginLayer() override;
    void endLayer() override;
    void fillText(const std::string& text, float x, float y, float sizePx, CanvasTextAlign align,
                  bool bold, engine::Color c) override;
    void strokeText(const std::string& text, float x, float y, float sizePx, CanvasTextAlign align,
                    bool bold, engine::Color c, float width) override;
    float measureText(const std::string& text, float sizePx, bool bold) const override;
    std::unique_ptr<Canvas> createLayer(int w, int h) const override;
    void drawLayer(const Canvas& layer, float x, float y, float scale = 1) override;
    void copyLayer(const Canvas& layer, float x, float y) override;
    // A list has no pixels of its own.
    PixelRect opaqueCore() const override { return {}; }
    PixelRect inkBounds() const override { return {}; }

  private:
    enum class Kind : uint8_t {
        Save,
        Restore,
        Translate,
        Rotate,
        Scale,
        ResetTransform,
        BeginPath,
        MoveTo,
        LineTo,
        Quadratic,
        Bezier,
        Arc,
        Rect,
        ClosePath,
        Fill,
        Gradient,
        Stroke,
        Clip,
        Clear,
        ClearRect,
        Alpha,
        BeginLayer,
        EndLayer,
        FillText,
        StrokeText,
        DrawLayer,
        CopyLayer
    };
    struct Op {
        Kind kind;
        uint8_t a = 0, b = 0;  // a cap and join, an alignment and weight, a direction
        float f[12] = {};
        int path = -1;  // the path a fill, stroke or clip uses
        int text = -1;  // into texts_
        const Canvas* layer = nullptr;
        uint64_t stamp = 0;  // paint only: what it looks like
        PixelRect box;       // paint only: what it may touch
        PixelRect replaces;  // a copy: the pixels it surely replaces
    };
    struct Matrix {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    };
    struct State {
        Matrix m;
        float alpha = 1;
        float clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // device bounds of the clip
        uint64_t clip = 0;                                     // and a stamp of its paths
        // Whether the clip is exactly a rectangle of whole pixels: these, from (x0, y0) to
        // (x1, y1).
        bool boxed = true;
        int boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;
        uint64_t layers = 0;  // a stamp of the open layers' alphas and clips
        bool isLayer = false;
    };

    void Reset();
    Op& Add(Kind kind, std::initializer_list<float> values = {});
    void AddPoint(double x, double y);
    void AddUserBox(float x0, float y0, float x1, float y1);
    // Makes `op` paint: its stamp from its inputs and the state, its box from the user-unit
    // rectangle, grown by `grow` device pixels, cut to the clip and the surface.
    void Paint(Op& op, float x0, float y0, float x1, float y1, float grow, bool withPath);
    void PaintBox(Op& op, double x0, double y0, double x1, double y1);
    void Text(Kind kind, const std::string& text, float x, float y, float sizePx,
              CanvasTextAlign align, bool bold, engine::Color c, float width);
    double Stretch() const;
    void PlayOne(Canvas& to, const Op& op) const;
    // Which calls a replay within `region` makes.
    std::vector<uint8_t> Needed(const Meets& meets) const;

    Canvas* target_ = nullptr;
    int width_ = 1, height_ = 1;
    std::vector<Op> ops_;
    std::vector<std::string> texts_;
    State state_;
    std::vector<State> saved_;
    // The path being built: its stamp and device bounds; its number counts paths begun.
    int path_ = 0;
    uint64_t pathStamp_ = 0;
    double pathX0_ = 0, pathY0_ = 0, pathX1_ = 0, pathY1_ = 0;
    bool pathEmpty_ = true;
    // The path is one rectangle on whole pixels, these (device pixels).
    bool pathBox_ = false;
    int pathBoxX0_ = 0, pathBoxY0_ = 0, pathBoxX1_ = 0, pathBoxY1_ = 0;
    int pathSegments_ = 0;
    mutable size_t replayed_ = 0;
};
