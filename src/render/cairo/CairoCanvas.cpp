/*
 * Draws canvas calls into a premultiplied ARGB32 image through cairo, and keeps a pixman image
 * over the same bytes for layer copies that can go past cairo. Calls act on one cairo context; the
 * global alpha and a description of the clip live beside it and are pushed and popped in step with
 * cairo's own save stack. Painting leaves the current path in place, so a shape can be filled and
 * then stroked. beginLayer and endLayer wrap a cairo group, while drawLayer and copyLayer first
 * try CopyPixels and go through cairo when it declines. Code that reads the bytes directly has to
 * flush the surface first.
 */
#include "render/cairo/CairoCanvas.h"
#include "render/PixelRegion.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "render/AlphaBounds.h"

namespace {

// The toy faces are looked up once; cairo keeps them alive for the whole run.
cairo_font_face_t* Face(bool bold) {
    static cairo_font_face_t* regular = cairo_toy_font_face_create(
        "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    static cairo_font_face_t* heavy =
        cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    return bold ? heavy : regular;
}

// Round leaves the switch for the final return, so a value outside the enum becomes a round cap
// too.
cairo_line_cap_t CairoCap(CanvasLineCap cap) {
    switch (cap) {
        case CanvasLineCap::Butt:
            return CAIRO_LINE_CAP_BUTT;
        case CanvasLineCap::Square:
            return CAIRO_LINE_CAP_SQUARE;
        case CanvasLineCap::Round:
            break;
    }
    return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t CairoJoin(CanvasLineJoin join) {
    switch (join) {
        case CanvasLineJoin::Miter:
            return CAIRO_LINE_JOIN_MITER;
        case CanvasLineJoin::Bevel:
            return CAIRO_LINE_JOIN_BEVEL;
        case CanvasLineJoin::Round:
            break;
    }
    return CAIRO_LINE_JOIN_ROUND;
}

}  // namespace

// The size is checked before anything is allocated. The members are raw handles and a destructor
// does not run when its constructor throws, so the failure branch further down releases both
// objects itself.
CairoCanvas::CairoCanvas(int w, int h) : width_(w), height_(h) {
    if (w < 1 || h < 1) throw std::invalid_argument("CairoCanvas: size must be at least 1x1");
    // Cairo hands out a zeroed image, so a new canvas starts fully transparent.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    // A context made on a failed surface is itself in an error state, so this one check covers
    // both calls above.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("CairoCanvas: cannot create a " + std::to_string(w) + "x" +
                                 std::to_string(h) + " image");
    }
    // Unhinted metrics keep text widths proportional to the size, so layouts scale cleanly.

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    // Cairo's ARGB32 is pixman's premultiplied a8r8g8b8 in native order.
    pixels_ = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, w, h, reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_)),
        cairo_image_surface_get_stride(surface_));
}

// The pixman image only borrows the surface's bytes, so it goes before the surface that owns them.
// The context holds its own reference to the surface and is released in between.
CairoCanvas::~CairoCanvas() {
    if (pixels_) pixman_image_unref(pixels_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Redraws the decoded file into a fresh canvas, so that a PNG in another pixel format still ends
// up as ARGB32 with a pixman image over it.
std::unique_ptr<CairoCanvas> CairoCanvas::ReadPng(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed read through the surface's status, not through a null pointer, and
    // the failed surface is given back like a good one.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return nullptr;
    }
    auto canvas = std::make_unique<CairoCanvas>(cairo_image_surface_get_width(png),
                                                cairo_image_surface_get_height(png));
    cairo_save(canvas->cr_);
    // SOURCE writes the file's pixels with their alpha in place of what is there. The restore
    // below brings back the default operator for later drawing.
    cairo_set_operator(canvas->cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(canvas->cr_, png, 0, 0);
    cairo_paint(canvas->cr_);
    cairo_restore(canvas->cr_);
    cairo_surface_destroy(png);
    return canvas;
}

bool CairoCanvas::WritePng(const std::string& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Rgba8 CairoCanvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* row = data() + static_cast<size_t>(y) * stride();
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    int a = p >> 24;
    // A pixel without alpha has no colour to recover, and the division below would be by zero.
    if (a == 0) return {};
    // Undoes the premultiplication, rounding to nearest by adding a / 2. With a = 128 a stored 64
    // gives (64 * 255 + 64) / 128 = 128. The mask drops the channels still sitting above the
    // wanted byte, and the minimum holds a channel larger than its alpha at 255.
    auto unpremultiply = [a](uint32_t v) {
        return static_cast<uint8_t>(std::min<uint32_t>(255, ((v & 255) * 255 + a / 2) / a));
    };
    return {unpremultiply(p >> 16), unpremultiply(p >> 8), unpremultiply(p),
            static_cast<uint8_t>(a)};
}

// The flush makes cairo finish pending drawing before the bytes are read. The pointer is to the
// surface's own memory: the caller does not free it and must not use it after the canvas is gone.
const uint8_t* CairoCanvas::data() const {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int CairoCanvas::stride() const {
    return cairo_image_surface_get_stride(surface_);
}

// alpha_ and clip_ are unknown to cairo, so they get stacks of their own that grow with cairo's.
// The size of savedAlpha_ doubles as the nesting depth that restore and the layers compare
// against.
void CairoCanvas::save() {
    cairo_save(cr_);
    savedAlpha_.push_back(alpha_);
    savedClip_.push_back(clip_);
}

void CairoCanvas::restore() {
    // Like the browser, an unmatched restore is ignored, and so is one that would close a layer.
    if (savedAlpha_.empty()) return;
    // The depth was noted just after the layer's own save, so equality means that the next entry
    // to pop belongs to endLayer.
    if (!layerDepths_.empty() && savedAlpha_.size() == layerDepths_.back()) return;
    cairo_restore(cr_);
    alpha_ = savedAlpha_.back();
    savedAlpha_.pop_back();
    clip_ = savedClip_.back();
    savedClip_.pop_back();
}

void CairoCanvas::translate(float x, float y) {
    cairo_translate(cr_, x, y);
}
void CairoCanvas::rotate(float radians) {
    cairo_rotate(cr_, radians);
}
void CairoCanvas::scale(float sx, float sy) {
    cairo_scale(cr_, sx, sy);
}
void CairoCanvas::resetTransform() {
    cairo_identity_matrix(cr_);
}

void CairoCanvas::beginPath() {
    cairo_new_path(cr_);
}
void CairoCanvas::moveTo(float x, float y) {
    cairo_move_to(cr_, x, y);
}
void CairoCanvas::lineTo(float x, float y) {
    cairo_line_to(cr_, x, y);
}

// Cairo has cubic curves only, so the quadratic is rewritten as one. From (0, 0) by control point
// (3, 6) to (6, 0), the cubic's control points come out as (2, 4) and (4, 4).
void CairoCanvas::quadraticCurveTo(float cx, float cy, float x, float y) {
    // With no current point the curve starts at its control point, as in the browser; the query
    // below would otherwise give (0, 0).
    if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, cx, cy);
    double x0, y0;
    cairo_get_current_point(cr_, &x0, &y0);
    // The same curve as a cubic: each control point two thirds of the way to the quadratic one.
    cairo_curve_to(cr_, x0 + (cx - x0) * 2.0 / 3.0, y0 + (cy - y0) * 2.0 / 3.0,
                   x + (cx - x) * 2.0 / 3.0, y + (cy - y) * 2.0 / 3.0, x, y);
}

void CairoCanvas::bezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, c1x, c1y);
    cairo_curve_to(cr_, c1x, c1y, c2x, c2y, x, y);
}

void CairoCanvas::arc(float cx, float cy, float r, float startAngle, float endAngle,
                      bool counterClockwise) {
    // Cairo shifts the end angle by whole turns until it lies in the direction of travel: upwards
    // for cairo_arc, downwards for cairo_arc_negative. The same two angles therefore give
    // complementary parts of the circle.
    if (counterClockwise)
        cairo_arc_negative(cr_, cx, cy, r, startAngle, endAngle);
    else
        cairo_arc(cr_, cx, cy, r, startAngle, endAngle);
}

void CairoCanvas::rect(float x, float y, float w, float h) {
    cairo_rectangle(cr_, x, y, w, h);
}
void CairoCanvas::closePath() {
    cairo_close_path(cr_);
}

// Cairo has no global alpha, so it is multiplied into the colour at each drawing call: a colour
// alpha of 0.5 under a global 0.5 paints at 0.25. A later setGlobalAlpha does not reach a source
// that is already set.
void CairoCanvas::SetColor(engine::Color c) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a * alpha_);
}

void CairoCanvas::fill(engine::Color c) {
    Drew();
    SetColor(c);
    cairo_fill_preserve(cr_);
}

// Takes over the caller's reference to the pattern and drops it at the end; the context holds its
// own while the pattern is its source. The global alpha goes into both stops, since SetColor is
// not used here.
void CairoCanvas::FillWithStops(cairo_pattern_t* pattern, engine::Color c0, engine::Color c1) {
    cairo_pattern_add_color_stop_rgba(pattern, 0, c0.r, c0.g, c0.b, c0.a * alpha_);
    cairo_pattern_add_color_stop_rgba(pattern, 1, c1.r, c1.g, c1.b, c1.a * alpha_);
    cairo_set_source(cr_, pattern);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(pattern);
}

void CairoCanvas::fillLinearGradient(float x0, float y0, engine::Color c0, float x1, float y1,
                                     engine::Color c1) {
    Drew();
    FillWithStops(cairo_pattern_create_linear(x0, y0, x1, y1), c0, c1);
}

void CairoCanvas::stroke(engine::Color c, float width, CanvasLineCap cap, CanvasLineJoin join) {
    Drew();
    SetColor(c);
    // The pen is measured through the transform in force when the stroke is made, so under a scale
    // of 2 a width of 3 covers 6 pixels.
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CairoCap(cap));
    cairo_set_line_join(cr_, CairoJoin(join));
    cairo_stroke_preserve(cr_);
}

// TrackClip has to follow each change of cairo's clip, or CopyPixels would cut to an outdated one.
// Going back to a wider clip needs no tracking, as restore brings the old description back.
void CairoCanvas::clip() {
    cairo_clip_preserve(cr_);
    TrackClip();
}

// Describes cairo's clip in whole device pixels for CopyPixels. The result starts as Other, which
// makes CopyPixels decline, and becomes Rect or Rects only when the shape is proved to fit.
void CairoCanvas::TrackClip() {
    // Cairo lists the whole clip, the intersection of every clip so far, in user units.
    clip_.kind = Clip::Other;
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr_);
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    // The status is an error when the clip cannot be told as rectangles, such as a round one.
    // Under a turn, two mapped corners would no longer describe the rectangle.
    if (list->status == CAIRO_STATUS_SUCCESS && m.xy == 0 && m.yx == 0) {
        auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
        auto rects = std::make_shared<std::vector<PixelRect>>();
        bool exact = true;
        for (int i = 0; exact && i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            cairo_user_to_device(cr_, &x0, &y0);
            cairo_user_to_device(cr_, &x1, &y1);
            exact = whole(x0) && whole(y0) && whole(x1) && whole(y1);
            // A negative scale swaps the corners. At a scale of -1 the span 2 to 6 maps to -2 and
            // -6, and the minimum and maximum turn that into left -6 and width 4.
            const int l = static_cast<int>(std::lround(std::min(x0, x1)));
            const int u = static_cast<int>(std::lround(std::min(y0, y1)));
            rects->push_back({l, u, static_cast<int>(std::lround(std::max(x0, x1))) - l,
                              static_cast<int>(std::lround(std::max(y0, y1))) - u});
        }
        // This comes before the test of `exact`, which an empty list leaves true: the clip would
        // become Rects with no list behind it. The empty rectangle makes CopyPixels find nothing
        // to show.
        if (list->num_rectangles == 0) {
            clip_ = {Clip::Rect, 0, 0, 0, 0, nullptr};  // nothing shows
        } else if (exact) {
            PixelRect box;
            for (const PixelRect& r : *rects) box = pixels::Union(box, r);
            clip_ = {rects->size() == 1 ? Clip::Rect : Clip::Rects, box.x, box.y, box.x + box.w,
                     box.y + box.h, nullptr};
            // One rectangle is fully told by its bounds, so only several keep their list. It is
            // shared by pointer, which keeps the copy made by each save cheap.
            if (rects->size() > 1) clip_.rects = std::move(rects);
        }
    }
    cairo_rectangle_list_destroy(list);
}

// Wipes the whole target whatever the clip and transform. The clip is lifted only between cairo's
// save and restore, so clip_ stays right without being touched.
void CairoCanvas::clear() {
    Drew();
    cairo_save(cr_);
    cairo_reset_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void CairoCanvas::clearRect(float x, float y, float w, float h) {
    Drew();
    // The path is not part of cairo's saved state, so it is copied out and appended again by hand.
    // The copy is in user units and goes back under the same transform, which leaves it where it
    // was.
    cairo_path_t* kept = cairo_copy_path(cr_);
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_new_path(cr_);
    cairo_append_path(cr_, kept);
    cairo_path_destroy(kept);
}

void CairoCanvas::setGlobalAlpha(float a) {
    alpha_ = engine::Clamp01(a);
}

// The save comes first, so that the alpha it stores is the one the finished layer will be painted
// with. Inside, alpha starts again at 1, or the contents would be faded twice.
void CairoCanvas::beginLayer() {
    save();
    layerDepths_.push_back(savedAlpha_.size());
    alpha_ = 1;
    cairo_push_group(cr_);
}

void CairoCanvas::endLayer() {
    Drew();
    if (layerDepths_.empty()) return;
    // Close whatever saves the layer left open, so that its own state ends with it.
    while (savedAlpha_.size() > layerDepths_.back()) restore();
    // With the depth still on the stack, the guard in restore would refuse the final restore
    // below.
    layerDepths_.pop_back();
    cairo_pop_group_to_source(cr_);
    // alpha_ still holds the value from inside the layer. The one saved by beginLayer fades the
    // group as a single picture, so overlapping shapes do not show through each other.
    float alpha = savedAlpha_.back();
    cairo_paint_with_alpha(cr_, alpha);
    restore();
}

// Called before each measurement or drawing of text, since cairo's restore can bring back an
// earlier font. Only the context changes, which is why a const method may do it.
void CairoCanvas::SetFont(float sizePx, bool bold) const {
    cairo_set_font_face(cr_, Face(bold));
    cairo_set_font_size(cr_, sizePx);
}

// Gives the advance, not the width of the ink, so leading and trailing spaces count.
float CairoCanvas::measureText(const std::string& text, float sizePx, bool bold) const {
    SetFont(sizePx, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    return static_cast<float>(extents.x_advance);
}

// Takes y as the middle of the line and finds the baseline from the font's own extents, so that
// texts of one size line up whatever their letters. With ascent 10, descent 2 and y = 20 the
// baseline is 24, and the line runs from 14 to 26. A width of 30 at x = 100 starts at 85 when
// centred and at 70 when right-aligned.
void CairoCanvas::TextOrigin(const std::string& text, float x, float y, float sizePx,
                             CanvasTextAlign align, bool bold, double& ox, double& oy) const {
    SetFont(sizePx, bold);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    float w = align == CanvasTextAlign::Left ? 0 : measureText(text, sizePx, bold);
    ox = align == CanvasTextAlign::Left ? x : align == CanvasTextAlign::Center ? x - w / 2 : x - w;
    oy = y + (font.ascent - font.descent) / 2;
}

void CairoCanvas::fillText(const std::string& text, float x, float y, float sizePx,
                           CanvasTextAlign align, bool bold, engine::Color c) {
    Drew();
    if (text.empty() || sizePx <= 0) return;
    double ox, oy;
    TextOrigin(text, x, y, sizePx, align, bold, ox, oy);
    // Glyphs placed directly leave the current path alone, as the browser does.
    cairo_glyph_t* glyphs = nullptr;
    // A null array asks cairo to allocate the glyphs, hence the cairo_glyph_free below. TextOrigin
    // has already set the font that cairo_get_scaled_font returns. Text that cannot be turned into
    // glyphs draws nothing.
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), ox, oy, text.c_str(),
                                         static_cast<int>(text.size()), &glyphs, &count, nullptr,
                                         nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
        return;
    SetColor(c);
    cairo_show_glyphs(cr_, glyphs, count);
    cairo_glyph_free(glyphs);
}

void CairoCanvas::strokeText(const std::string& text, float x, float y, float sizePx,
                             CanvasTextAlign align, bool bold, engine::Color c, float width) {
    Drew();
    if (text.empty() || sizePx <= 0) return;
    double ox, oy;
    TextOrigin(text, x, y, sizePx, align, bold, ox, oy);
    // The outline has to go through the current path, so the caller's path is set aside.
    // cairo_stroke, unlike the preserving form, leaves the path empty, and the append then brings
    // back the caller's path alone.
    cairo_path_t* kept = cairo_copy_path(cr_);
    cairo_new_path(cr_);
    cairo_move_to(cr_, ox, oy);
    cairo_text_path(cr_, text.c_str());
    SetColor(c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
    cairo_append_path(cr_, kept);
    cairo_path_destroy(kept);
}

std::unique_ptr<Canvas> CairoCanvas::createLayer(int w, int h) const {
    return std::make_unique<CairoCanvas>(w, h);
}

namespace {

// The alpha of each pixel of premultiplied ARGB words (alpha on top), `stride` bytes a row.
struct WordAlpha {
    const uint8_t* bytes;
    int stride;
    uint8_t operator()(int x, int y) const {
        // Reading the word in native order and shifting finds the alpha on machines of either byte
        // order.
        uint32_t word;
        std::memcpy(&word, bytes + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
        return static_cast<uint8_t>(word >> 24);
    }
};

}  // namespace

PixelRect CairoCanvas::opaqueCore() const {
    return OpaqueCoreOf(width_, height_, WordAlpha{data(), stride()});
}

PixelRect CairoCanvas::inkBounds() const {
    return InkBoundsOf(width_, height_, WordAlpha{data(), stride()});
}

// Returns true when the layer is dealt with, even if none of it shows. Each refusal comes before
// the first pixel is written, so the caller can start afresh through cairo. `replace` overwrites
// pixels for copyLayer; otherwise they are blended for drawLayer.
bool CairoCanvas::CopyPixels(const CairoCanvas& source, float x, float y, float scale,
                             bool replace) {
    // pixels_ is the canvas's own image, not the group an open layer draws into. The alpha matters
    // only when blending, because a replacing copy ignores it on cairo's path as well.
    if (!layerDepths_.empty() || (!replace && alpha_ < 1) || clip_.kind == Clip::Other)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    // A scale that misses 1 by float rounding alone (a pulse's size computed two ways) moves
    // no pixel of the layer by a twentieth of a pixel: that is still a copy.
    const double reach = std::max(source.width_, source.height_);
    // The error allowed is the one at the layer's far edge: a scale off by 0.0001 shifts a 200
    // pixel layer by 0.02 and passes, but a 1000 pixel one by 0.1 and is declined.
    if (m.xy != 0 || m.yx != 0 || std::fabs(m.xx * scale - 1) * reach > 0.05 ||
        std::fabs(m.yy * scale - 1) * reach > 0.05)
        return false;
    const double dx = m.x0 + m.xx * x, dy = m.y0 + m.yy * y;
    // WorldStamps rounds to a device pixel and then divides by the pixel scale in float, so the
    // product here can miss the whole number by a little. A real fraction of a pixel needs
    // resampling and is left to cairo.
    const double rx = std::round(dx), ry = std::round(dy);
    if (std::fabs(dx - rx) > 1e-3 || std::fabs(dy - ry) > 1e-3) return false;
    // Keeps the conversions to int, and the sums with the layer's size below, within range.
    if (std::fabs(rx) > 1e9 || std::fabs(ry) > 1e9) return false;
    const int left = static_cast<int>(rx), top = static_cast<int>(ry);
    // Cuts the layer to the canvas. A layer 10 wide at left = -3 covers columns 0 to 7 here, read
    // from its own column 3 on.
    int x0 = std::max(left, 0), y0 = std::max(top, 0);
    int x1 = std::min(left + source.width_, width_), y1 = std::min(top + source.height_, height_);
    if (clip_.kind != Clip::None) {
        x0 = std::max(x0, clip_.x0);
        y0 = std::max(y0, clip_.y0);
        x1 = std::min(x1, clip_.x1);
        y1 = std::min(y1, clip_.y1);
    }
    if (x0 >= x1 || y0 >= y1) return true;  // nothing of it shows
    // Pixman works on the bytes without cairo's knowledge, so pending drawing on both surfaces is
    // finished first. After each copy the changed area is marked dirty for cairo.
    cairo_surface_flush(source.surface_);
    cairo_surface_flush(surface_);
    auto put = [&](int l, int u, int r, int b) {
        // Cutting to a rectangle that does not meet the layer leaves the edges crossed, and such a
        // piece is skipped.
        if (l >= r || u >= b) return;
        pixman_image_composite32(replace ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source.pixels_,
                                 nullptr, pixels_, l - left, u - top, 0, 0, l, u, r - l, b - u);
        cairo_surface_mark_dirty_rectangle(surface_, l, u, r - l, b - u);
    };
    // Within each rectangle of the clip, and of the region a partial redraw shows.
    auto limited = [&](int l, int u, int r, int b) {
        // A small picture is put down whole: cutting it costs more than the pixels it saves.
        if (!limit_ || (r - l) * (b - u) < kWholeCopyPixels) return put(l, u, r, b);
        // When blending, a pixel lying in two of these rectangles would be blended twice, so the
        // region's rectangles must not overlap.
        for (const PixelRect& c : *limit_)
            put(std::max(l, c.x), std::max(u, c.y), std::min(r, c.x + c.w), std::min(b, c.y + c.h));
    };
    if (clip_.kind != Clip::Rects) {
        limited(x0, y0, x1, y1);
        return true;
    }
    // The bounds applied earlier include the gaps between the clip's rectangles, so each rectangle
    // is cut out on its own.
    for (const PixelRect& c : *clip_.rects)
        limited(std::max(x0, c.x), std::max(y0, c.y), std::min(x1, c.x + c.w),
                std::min(y1, c.y + c.h));
    return true;
}

// Replaces what lies under the layer, transparent pixels included, and takes no notice of the
// global alpha.
void CairoCanvas::copyLayer(const Canvas& layer, float x, float y) {
    Drew();
    auto* source = dynamic_cast<const CairoCanvas*>(&layer);
    if (!source) throw std::invalid_argument("CairoCanvas: a layer must come from createLayer");
    if (CopyPixels(*source, x, y, 1, true)) return;
    cairo_surface_flush(source->surface_);
    cairo_path_t* kept = cairo_copy_path(cr_);
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr_, source->surface_, x, y);
    // A rectangle, not a paint: SOURCE would clear whatever of the clip the layer misses.
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x, y, source->width_, source->height_);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_append_path(cr_, kept);
    cairo_path_destroy(kept);
}

// Blends the layer with the global alpha, one layer pixel covering `scale` user units. A scale of
// 1 / pixelScale under a context scaled by pixelScale comes to 1, which lets CopyPixels take it.
void CairoCanvas::drawLayer(const Canvas& layer, float x, float y, float scale) {
    Drew();
    auto* source = dynamic_cast<const CairoCanvas*>(&layer);
    if (!source) throw std::invalid_argument("CairoCanvas: a layer must come from createLayer");
    if (CopyPixels(*source, x, y, scale, false)) return;
    cairo_surface_flush(source->surface_);
    cairo_save(cr_);
    // Moving before scaling keeps x and y in the caller's units.
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, source->surface_, 0, 0);
    // Painting an unextended surface only touches the layer's own rectangle.
    cairo_paint_with_alpha(cr_, alpha_);
    cairo_restore(cr_);
}
