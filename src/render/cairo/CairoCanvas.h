#pragma once
// The Canvas drawn by cairo into an ARGB32 image in memory: the desktop window's frame, cached
// layers, and screenshots written as PNG.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/Canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;
typedef union pixman_image pixman_image_t;

// One pixel, not premultiplied.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

class CairoCanvas : public Canvas {
  public:
    // A transparent image of w x h pixels (both at least 1).
    CairoCanvas(int w, int h);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    // The PNG file as a canvas, or nullptr when it cannot be read.
    static std::unique_ptr<CairoCanvas> ReadPng(const std::string& path);
    bool WritePng(const std::string& path) const;
    // Transparent black outside the image.
    Rgba8 PixelAt(int x, int y) const;
    // Rows of premultiplied 32-bit ARGB words in native byte order (SDL's ARGB8888), `stride`
    // bytes apart; current as of the call.
    const uint8_t* data() const;
    int stride() const;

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
    float globalAlpha() const override { return alpha_; }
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
    void limitCopies(const std::vector<PixelRect>* region) override { limit_ = region; }
    PixelRect opaqueCore() const override;
    PixelRect inkBounds() const override;

  private:
    void SetColor(engine::Color c);
    // Fills the current path with the pattern after giving it the two colour stops.
    void FillWithStops(cairo_pattern_t* pattern, engine::Color c0, engine::Color c1);
    void SetFont(float sizePx, bool bold) const;
    // Where the first glyph's origin goes for the alignment and the centred baseline.
    void TextOrigin(const std::string& text, float x, float y, float sizePx, CanvasTextAlign align,
                    bool bold, double& ox, double& oy) const;

    // The clip in device pixels, as far as a layer copied past cairo needs to know it.
    struct Clip {
        enum Kind { None, Rect, Rects, Other } kind = None;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Rects: several rectangles of whole pixels (x0.. their bounds), as a partial redraw
        // sets.
        std::shared_ptr<const std::vector<PixelRect>> rects;
    };
    // Puts a layer down on whole pixels straight through pixman, which is what cairo ends up
    // doing after some microseconds of its own; false when the state asks for more (a scale,
    // a turn, a fraction of a pixel, an alpha, a clip other than a rectangle, an open layer).
    bool CopyPixels(const CairoCanvas& source, float x, float y, float scale, bool replace);
    void TrackClip();

    // Copies smaller than this are not cut to the region limitCopies gives.
    static constexpr int kWholeCopyPixels = 128 * 128;

    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    pixman_image_t* pixels_;  // the surface's own pixels, for CopyPixels
    float alpha_ = 1;
    Clip clip_;
    const std::vector<PixelRect>* limit_ = nullptr;
    std::vector<Clip> savedClip_;
    std::vector<float> savedAlpha_;
    std::vector<size_t> layerDepths_;  // savedAlpha_ sizes where each open layer began
};
