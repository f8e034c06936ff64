#pragma once
// The Canvas drawn by the browser's 2D context: the page's <canvas>, and offscreen layers kept
// on the JavaScript side by handle. Every call is one small call into JavaScript (numbers only,
// colours packed into one integer); styles, alpha and the transform are set on the context
// only when they changed. A beginLayer costs the browser in proportion to the area of the clip
// it opens in (its surface is no larger), so clip to what is drawn first, as pictures do. Built
// only by emscripten.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "render/Canvas.h"

class WebCanvas final : public Canvas {
  public:
    // The page's canvas element of that id, at its backing store size; throws
    // std::runtime_error when the page has no such canvas.
    explicit WebCanvas(const std::string& canvasElementId);
    // An offscreen, transparent layer of w x h pixels (both at least 1).
    WebCanvas(int w, int h);
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Sets the backing store size. As in the browser, this clears the picture and drops the
    // state (transform, clip, alpha, saves, open layers, the path).
    void Resize(int w, int h);

    // Calls made into JavaScript by every WebCanvas so far, for counting the cost of a frame.
    static uint64_t JsCalls();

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
    PixelRect opaqueCore() const override;
    PixelRect inkBounds() const override;

  private:
    struct Matrix {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
        bool operator==(const Matrix&) const = default;
    };
    // A path as it was built: operations in user units, each under the transform of the last
    // matrix entry before it. Kept so that a clip can be set again after the surface is reset
    // (clear() under a clip) and so that the path crosses into and out of a layer, as cairo's.
    struct PathLog {
        std::vector<float> ops;
        std::vector<Matrix> matrices;
    };
    // What the JavaScript context holds at one level of its save stack, as far as it was set
    // from here; a NaN or -1 is unknown, so that the next use sets it.
    struct Shadow {
        Matrix m;
        float alpha = 1;
        int64_t fill = -1, stroke = -1;
        float lineWidth = -1;
        int cap = -1, join = -1, align = -1;
        float fontSize = -1;
        int bold = -1;
        float textShift = 0;  // from the em box's centre to the baseline, for the font set
        static Shadow Unknown();
    };
    // One level of the state: the context drawn on, the transform, alpha and clip asked for.
    struct State {
        int target = -1;  // the JavaScript context's handle
        // Where the target's top left lies on this canvas, in pixels, and its size when it is
        // a layer's surface (0 for the canvas's own).
        int originX = 0, originY = 0, targetW = 0, targetH = 0;
        Matrix m;
        float alpha = 1;
        float clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // device bounds of the clip
        std::vector<std::shared_ptr<const PathLog>> clips;     // clip paths set at this level
        Shadow ctx;
    };

    explicit WebCanvas(int handle, int w, int h);
    void ResetState();
    // Gives back the surfaces of open layers, their pictures dropped, and returns to the level
    // under the first.
    void DropLayers();
    // The transform as the target's context takes it, moved by the target's origin.
    Matrix OnTarget(Matrix m) const;
    void SyncTransform();
    void SyncAlpha();
    void SyncFill(engine::Color c);
    void SyncStroke(engine::Color c, float width);
    // A cap below 0 leaves the cap as it is.
    void SyncCapJoin(int cap, int join);
    void SyncFont(float sizePx, bool bold, CanvasTextAlign align);
    void Log(float op, std::initializer_list<float> args);
    void Extend(double x, double y);
    void ExtendArc(float cx, float cy, float r);
    // Builds the path afresh on the current target; `ctx` follows the transforms it sets.
    void Replay(const PathLog& path, Shadow& ctx);
    // Rebuilds the path on the current target if it was built on another one.
    void EnsurePath();
    // The first level of the state that draws on the current target.
    size_t TargetBase() const;
    // The pixels of the clip's device bounds on the surface, rounded outwards.
    PixelRect ClipPixels(const State& s) const;
    std::vector<uint8_t> Alphas() const;

    int handle_;
    bool element_ = false;
    int width_, height_;
    State state_;
    std::vector<State> saved_;
    std::vector<size_t> layerDepths_;  // saved_ sizes where each open layer began
    PathLog path_;
    float pathX0_ = 0, pathY0_ = 0, pathX1_ = 0, pathY1_ = 0;  // device bounds of the path
    bool pathEmpty_ = true;
    bool pathStale_ = false;  // the path was built on another target: build it again before use
};
