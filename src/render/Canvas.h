#pragma once
// A narrow 2D drawing context (paths, fills, strokes, text, transforms, clip, alpha, layers)
// shaped after the browser's canvas so that a cairo image and an HTML canvas can both back it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(PixelRect, PixelRect) = default;
};

enum class CanvasLineCap { Butt, Round, Square };
enum class CanvasLineJoin { Miter, Round, Bevel };
enum class CanvasTextAlign { Left, Center, Right };

// Coordinates are in user units (pixels under the identity transform), origin top left, y down.
// Angles are radians, growing clockwise on screen. As on the browser's canvas, fill, stroke and
// clip keep the current path, so one path can be filled, then outlined, then clipped to.
class Canvas {
  public:
    Canvas() : serial_(++made_) {}
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Which surface this is, never shared with another made before or after it, and a count
    // that moves on whenever something is drawn onto it: together they tell whether a picture
    // put down from this surface last frame would still look the same.
    uint64_t serial() const { return serial_; }
    uint64_t revision() const { return revision_; }

    // The surface size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Pushes or pops the transform, the clip and the global alpha.
    virtual void save() = 0;
    virtual void restore() = 0;

    virtual void translate(float x, float y) = 0;
    virtual void rotate(float radians) = 0;
    virtual void scale(float sx, float sy) = 0;
    virtual void resetTransform() = 0;

    virtual void beginPath() = 0;
    virtual void moveTo(float x, float y) = 0;
    virtual void lineTo(float x, float y) = 0;
    virtual void quadraticCurveTo(float cx, float cy, float x, float y) = 0;
    virtual void bezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) = 0;
    // Joins the current point (if any) to the arc's start with a straight line.
    virtual void arc(float cx, float cy, float r, float startAngle, float endAngle,
                     bool counterClockwise = false) = 0;
    virtual void rect(float x, float y, float w, float h) = 0;
    virtual void closePath() = 0;
    // A closed rectangle with corners of radius r (clamped to half the shorter side).
    void roundRect(float x, float y, float w, float h, float r);
    // A closed full circle.
    void circle(float cx, float cy, float r);

    virtual void fill(engine::Color c) = 0;
    // Fills the current path with a two-colour linear gradient from (x0,y0) to (x1,y1).
    virtual void fillLinearGradient(float x0, float y0, engine::Color c0, float x1, float y1,
                                    engine::Color c1) = 0;
    virtual void stroke(engine::Color c, float width, CanvasLineCap cap = CanvasLineCap::Round,
                        CanvasLineJoin join = CanvasLineJoin::Round) = 0;
    // Intersects the clip with the current path.
    virtual void clip() = 0;
    // Replaces the current path with the rectangle and fills it.
    void fillRect(float x, float y, float w, float h, engine::Color c);
    // Makes every pixel of the surface transparent, whatever the transform and clip.
    virtual void clear() = 0;
    // Makes the rectangle transparent, under the transform and clip; the current path stays.
    virtual void clearRect(float x, float y, float w, float h) = 0;

    // Multiplies into everything drawn from now on, until restored.
    virtual void setGlobalAlpha(float a) = 0;
    virtual float globalAlpha() const = 0;
    // Draws what follows, until endLayer, as one picture that is then blended with the global
    // alpha of this moment, so that overlapping parts of a fading picture do not show through
    // each other. Saves the state as save() does; inside, the global alpha starts at 1.
    virtual void beginLayer() = 0;
    virtual void endLayer() = 0;

    // UTF-8 text in the game's sans-serif face, `sizePx` tall (em size), vertically centred on y
    // and placed horizontally by `align` about x.
    virtual void fillText(const std::string& text, float x, float y, float sizePx,
                          CanvasTextAlign align, bool bold, engine::Color c) = 0;
    // The outline of the same glyphs, for text that must read on any background.
    virtual void strokeText(const std::string& text, float x, float y, float sizePx,
                            CanvasTextAlign align, bool bold, engine::Color c, float width) = 0;
    // The advance width of the text in user units.
    virtual float measureText(const std::string& text, float sizePx, bool bold) const = 0;

    // An offscreen, transparent surface of the same kind, for caching layers that rarely change.
    virtual std::unique_ptr<Canvas> createLayer(int w, int h) const = 0;
    // Draws a layer made by createLayer with its top left at (x,y), scaled, under the current
    // transform, clip and global alpha.
    virtual void drawLayer(const Canvas& layer, float x, float y, float scale = 1) = 0;
    // The same, unscaled, but the layer's pixels replace those under it instead of blending
    // over them, whatever the global alpha: for a layer known to be opaque, twice as fast.
    virtual void copyLayer(const Canvas& layer, float x, float y) = 0;
    // From now on, until called with null, drawLayer and copyLayer may leave the pixels
    // outside `region` (whole pixels, not owned) as they are: a partial redraw shows only
    // those. Nothing else changes; a canvas may ignore it.
    virtual void limitCopies(const std::vector<PixelRect>* region) { (void)region; }
    // A rectangle of the surface about its centre where every pixel is opaque (empty when the
    // centre is not): whatever lies under it when the surface is drawn cannot show. The shape
    // is searched from the centre outwards, so a rounded card yields all but its corners.
    virtual PixelRect opaqueCore() const = 0;
    // The smallest rectangle holding every pixel that is not wholly transparent: a bitmap cut
    // to it draws the same, with less to blend.
    virtual PixelRect inkBounds() const = 0;

  protected:
    // Every drawing call of a backend says so here.
    void Drew() { ++revision_; }

  private:
    static inline uint64_t made_ = 0;
    uint64_t serial_, revision_ = 0;
};
