/*
 * Records canvas calls as a list of ops and, for each op that paints, works out a stamp of all
 * that decides its look and a box of the pixels it may touch. For this it follows the transform,
 * alpha, clip and path itself as the calls come in, starting from Begin, which supplies the
 * surface size and the canvas that measures text. ChangesSince compares two lists by stamp and box
 * to find the rectangles that differ, and Replay plays onto a real canvas only the ops a region
 * needs. Layers are held by pointer, so each must still exist when the list is replayed.
 */
#include "render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// Folds one value into a running hash. The order of the calls counts, so the same values folded in
// another order give another stamp.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
}

// Stamps compare the bits of a number, not its value: 0 and -0 count as different, which at worst
// redraws something that looks the same.
uint64_t Bits(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

uint64_t Bits(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

}  // namespace

void DrawList::Begin(Canvas& target) {
    target_ = &target;
    width_ = target.width();
    height_ = target.height();
    // Comes last because it sets the clip from the size just read.
    Reset();
}

// Empties the list but keeps the target and its size, so recording can start again on the same
// surface.
void DrawList::Reset() {
    ops_.clear();
    texts_.clear();
    saved_.clear();
    state_ = {};
    // Two clips are tracked: this loose one bounds what paint may touch, while the whole-pixel box
    // is exact and counts only as long as `boxed` holds.
    state_.clipX1 = static_cast<float>(width_);
    state_.clipY1 = static_cast<float>(height_);
    state_.boxX1 = width_;
    state_.boxY1 = height_;
    path_ = 0;
    pathStamp_ = 0;
    pathEmpty_ = true;
}

// The values go into f in the order given, and PlayOne reads them back by position. Nothing checks
// their number, so f has to hold the longest list, the gradient's twelve.
DrawList::Op& DrawList::Add(Kind kind, std::initializer_list<float> values) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    size_t i = 0;
    for (float v : values) op.f[i++] = v;
    // Ties every op to the path current at that moment, so that Needed can tell which segments a
    // fill or clip relies on.
    op.path = path_;
    return op;
}

// ---- state ----

void DrawList::save() {
    Add(Kind::Save);
    saved_.push_back(state_);
    saved_.back().isLayer = false;
}

void DrawList::restore() {
    // As every canvas: an unmatched restore is ignored, and so is one that would close a layer.
    if (saved_.empty() || saved_.back().isLayer) return;
    // Only a restore that takes effect is recorded. Needed counts on this when it pairs each
    // Restore with the innermost open block.
    Add(Kind::Restore);
    // The path is not part of the saved state, so one built inside a save can still be filled
    // after the restore.
    state_ = saved_.back();
    saved_.pop_back();
}

void DrawList::beginLayer() {
    Add(Kind::BeginLayer);
    saved_.push_back(state_);
    saved_.back().isLayer = true;
    // Paint inside the layer carries the alpha and clip the layer is blended with, so fading the
    // layer changes the stamp of everything in it. A value other than 0 also tells copyLayer that
    // a layer is open.
    state_.layers = Mix(Mix(state_.layers, Bits(state_.alpha)), state_.clip);
    state_.alpha = 1;
}

void DrawList::endLayer() {
    // Finds the innermost layer, passing over saves left open inside it. With a save, a layer and
    // two more saves on the stack, open ends at 2, the layer's state comes back and only the first
    // save remains.
    size_t open = saved_.size();
    while (open > 0 && !saved_[open - 1].isLayer) --open;
    // With no layer open the call is dropped and not recorded.
    if (open == 0) return;
    Add(Kind::EndLayer);
    // The state of the moment the layer began comes back, whatever saves it left open.
    state_ = saved_[open - 1];
    state_.isLayer = false;
    // Removes the layer's entry together with every save above it.
    saved_.resize(open - 1);
}

void DrawList::translate(float x, float y) {
    Add(Kind::Translate, {x, y});
    Matrix& m = state_.m;
    // The shift passes through the present transform: after scale(2, 2), translate(10, 0) moves by
    // 20 pixels.
    m.e += m.a * x + m.c * y;
    m.f += m.b * x + m.d * y;
}

void DrawList::rotate(float radians) {
    Add(Kind::Rotate, {radians});
    Matrix& m = state_.m;
    const double c = std::cos(radians), s = std::sin(radians);
    // All four entries are worked out from the old values, so they are copied before the first is
    // overwritten.
    const Matrix o = m;
    m.a = o.a * c + o.c * s;
    m.b = o.b * c + o.d * s;
    m.c = o.c * c - o.a * s;
    m.d = o.d * c - o.b * s;
}

void DrawList::scale(float sx, float sy) {
    Add(Kind::Scale, {sx, sy});
    Matrix& m = state_.m;
    // Only the axes grow. The origin in e and f stays, so scaling happens about the current
    // origin.
    m.a *= sx;
    m.b *= sx;
    m.c *= sy;
    m.d *= sy;
}

void DrawList::resetTransform() {
    Add(Kind::ResetTransform);
    state_.m = {};
}

void DrawList::setGlobalAlpha(float a) {
    Add(Kind::Alpha, {a});
    // Replaces the alpha rather than multiplying it. The op keeps the value as given; the clamped
    // one goes into the stamps.
    state_.alpha = engine::Clamp01(a);
}

// ---- the path ----

void DrawList::AddPoint(double x, double y) {
    // The path's bounds are kept in surface pixels under the transform in force now, so a later
    // change of transform does not move them.
    const Matrix& m = state_.m;
    const double dx = m.a * x + m.c * y + m.e, dy = m.b * x + m.d * y + m.f;
    // The first point sets the box by itself; there is no earlier extent to widen.
    if (pathEmpty_) {
        pathX0_ = pathX1_ = dx;
        pathY0_ = pathY1_ = dy;
        pathEmpty_ = false;
        return;
    }
    pathX0_ = std::min(pathX0_, dx);
    pathX1_ = std::max(pathX1_, dx);
    pathY0_ = std::min(pathY0_, dy);
    pathY1_ = std::max(pathY1_, dy);
}

// All four corners are needed, since under a rotation any of them may be the outermost.
void DrawList::AddUserBox(float x0, float y0, float x1, float y1) {
    AddPoint(x0, y0);
    AddPoint(x1, y0);
    AddPoint(x0, y1);
    AddPoint(x1, y1);
}

void DrawList::beginPath() {
    // Counted up before the op is added, so that BeginPath belongs to the path it starts. Number 0
    // is left for segments added before any beginPath.
    ++path_;
    pathStamp_ = 0;
    pathEmpty_ = true;
    pathSegments_ = 0;
    pathBox_ = false;
    Add(Kind::BeginPath);
}

// A segment of the path is stamped with the transform it was added under, as it is fixed then.
#define DRAWLIST_SEGMENT(kind, ...)                                          \
    do {                                                                     \
        Op& op = Add(kind, {__VA_ARGS__});                                   \
        const Matrix& m = state_.m;                                          \
        uint64_t h = Mix(pathStamp_, static_cast<uint64_t>(kind));           \
        for (float v : op.f) h = Mix(h, Bits(v));                            \
        for (double v : {m.a, m.b, m.c, m.d, m.e, m.f}) h = Mix(h, Bits(v)); \
        pathStamp_ = h;                                                      \
        ++pathSegments_;                                                     \
    } while (0)

void DrawList::moveTo(float x, float y) {
    DRAWLIST_SEGMENT(Kind::MoveTo, x, y);
    // A lone move widens the box too, though it draws nothing. The box may be too large but must
    // not be too small.
    AddPoint(x, y);
}

void DrawList::lineTo(float x, float y) {
    DRAWLIST_SEGMENT(Kind::LineTo, x, y);
    AddPoint(x, y);
}

void DrawList::quadraticCurveTo(float cx, float cy, float x, float y) {
    DRAWLIST_SEGMENT(Kind::Quadratic, cx, cy, x, y);
    // A curve stays within the hull of its control points.
    AddPoint(cx, cy);
    AddPoint(x, y);
}

void DrawList::bezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    DRAWLIST_SEGMENT(Kind::Bezier, c1x, c1y, c2x, c2y, x, y);
    AddPoint(c1x, c1y);
    AddPoint(c2x, c2y);
    AddPoint(x, y);
}

void DrawList::arc(float cx, float cy, float r, float startAngle, float endAngle,
                   bool counterClockwise) {
    DRAWLIST_SEGMENT(Kind::Arc, cx, cy, r, startAngle, endAngle, counterClockwise ? 1.0f : 0.0f);
    const float reach = std::fabs(r);
    // Takes the whole circle even for a short arc. The line joining the arc to the path needs
    // nothing more, as its other end is already in the box.
    AddUserBox(cx - reach, cy - reach, cx + reach, cy + reach);
}

void DrawList::rect(float x, float y, float w, float h) {
    DRAWLIST_SEGMENT(Kind::Rect, x, y, w, h);
    AddUserBox(x, y, x + w, y + h);
    // A path of this one rectangle, on whole pixels, clips exactly to them.
    const Matrix& m = state_.m;
    // The path's bounds are this rectangle's own only if nothing else is in the path.
    const bool first = pathSegments_ == 1;
    pathBox_ = false;
    if (!first || m.b != 0 || m.c != 0) return;
    // Allows for rounding in the transform. Under a scale of 1.5, an edge at 10 lands on 15 and
    // passes, while one at 1 lands on 1.5 and does not.
    auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
    if (!whole(pathX0_) || !whole(pathY0_) || !whole(pathX1_) || !whole(pathY1_)) return;
    pathBox_ = true;
    pathBoxX0_ = static_cast<int>(std::lround(pathX0_));
    pathBoxY0_ = static_cast<int>(std::lround(pathY0_));
    pathBoxX1_ = static_cast<int>(std::lround(pathX1_));
    pathBoxY1_ = static_cast<int>(std::lround(pathY1_));
}

void DrawList::closePath() {
    // Adds no point, as it only returns to one already counted. The 0 is a filler that replay does
    // not read.
    DRAWLIST_SEGMENT(Kind::ClosePath, 0);
}

#undef DRAWLIST_SEGMENT

void DrawList::clip() {
    Add(Kind::Clip);
    // Chains the path's stamp onto the clip's, so paint under a different clip gets a different
    // stamp even if its box is the same.
    state_.clip = Mix(state_.clip, pathStamp_);
    // The segment count is checked again because pathBox_ stays set when something is added after
    // the rectangle.
    const bool box = pathBox_ && pathSegments_ == 1;
    // Once a clip is not an exact box, later clips cannot make it one again; only going back to a
    // saved state can.
    state_.boxed = state_.boxed && box;
    if (state_.boxed) {
        state_.boxX0 = std::max(state_.boxX0, pathBoxX0_);
        state_.boxY0 = std::max(state_.boxY0, pathBoxY0_);
        state_.boxX1 = std::min(state_.boxX1, pathBoxX1_);
        state_.boxY1 = std::min(state_.boxY1, pathBoxY1_);
    }
    // Clipping to an empty path hides everything: the bounds shrink to no area, and PaintBox then
    // gives every later paint an empty box.
    if (pathEmpty_) {
        state_.clipX1 = state_.clipX0;
        state_.clipY1 = state_.clipY0;
        return;
    }
    // The clip's edge may take a pixel's part on either side.
    state_.clipX0 = std::max(state_.clipX0, static_cast<float>(pathX0_ - 1));
    state_.clipY0 = std::max(state_.clipY0, static_cast<float>(pathY0_ - 1));
    state_.clipX1 = std::min(state_.clipX1, static_cast<float>(pathX1_ + 1));
    state_.clipY1 = std::min(state_.clipY1, static_cast<float>(pathY1_ + 1));
}

// ---- paint ----

double DrawList::Stretch() const {
    const Matrix& m = state_.m;
    // The longer of the two unit axes after the transform, 3 for scale(2, 3). Strokes use it to
    // turn a width into the most pixels it may take.
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

void DrawList::PaintBox(Op& op, double x0, double y0, double x1, double y1) {
    // Cutting to the surface and the clip first also keeps the values within what an int can hold
    // below.
    x0 = std::max<double>(x0, std::max(0.0f, state_.clipX0));
    y0 = std::max<double>(y0, std::max(0.0f, state_.clipY0));
    x1 = std::min<double>(x1, std::min(static_cast<float>(width_), state_.clipX1));
    y1 = std::min<double>(y1, std::min(static_cast<float>(height_), state_.clipY1));
    // Written as a negation so that a NaN coordinate, which fails every comparison, ends up as an
    // empty box too.
    if (!(x0 < x1 && y0 < y1)) {
        op.box = {};
        return;
    }
    // Rounds outwards, so a pixel touched only in part is included: 10.2 to 19.5 becomes 10 to 20.
    const int l = static_cast<int>(std::floor(x0)), u = static_cast<int>(std::floor(y0));
    op.box = {l, u, static_cast<int>(std::ceil(x1)) - l, static_cast<int>(std::ceil(y1)) - u};
}

// Sets the op's stamp and box. The caller must fill in a, b, text and layer first, as they go into
// the stamp. The corners are in user units, `grow` in pixels; with a path the corners are ignored.
void DrawList::Paint(Op& op, float x0, float y0, float x1, float y1, float grow, bool withPath) {
    uint64_t h = Mix(static_cast<uint64_t>(op.kind), uint64_t{op.a} << 8 | op.b);
    for (float v : op.f) h = Mix(h, Bits(v));
    if (op.text >= 0) h = Mix(h, std::hash<std::string>{}(texts_[static_cast<size_t>(op.text)]));
    // The pointer alone would not do: the revision shows that the same layer was drawn on again,
    // and the serial that another layer now sits at the same address.
    if (op.layer) h = Mix(Mix(h, op.layer->serial()), op.layer->revision());
    const Matrix& m = state_.m;
    // Needed even with a path, whose segments carry their own transforms, because stroke widths
    // and gradient points follow the transform at the time of painting.
    for (double v : {m.a, m.b, m.c, m.d, m.e, m.f}) h = Mix(h, Bits(v));
    h = Mix(Mix(Mix(h, Bits(state_.alpha)), state_.clip), state_.layers);
    if (withPath) h = Mix(h, pathStamp_);
    op.stamp = h;
    if (withPath) {
        // Nothing to paint. The empty box keeps the op out of both the comparison and the replay.
        if (pathEmpty_) {
            op.box = {};
            return;
        }
        PaintBox(op, pathX0_ - grow, pathY0_ - grow, pathX1_ + grow, pathY1_ + grow);
        return;
    }
    double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
    // Min and max over the four corners also put right a rectangle given with a negative width or
    // height.
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        const double dx = m.a * x + m.c * y + m.e, dy = m.b * x + m.d * y + m.f;
        bx0 = std::min(bx0, dx);
        bx1 = std::max(bx1, dx);
        by0 = std::min(by0, dy);
        by1 = std::max(by1, dy);
    }
    PaintBox(op, bx0 - grow, by0 - grow, bx1 + grow, by1 + grow);
}

void DrawList::fill(engine::Color c) {
    Op& op = Add(Kind::Fill, {c.r, c.g, c.b, c.a});
    // One pixel of growth covers the soft edge of the shape.
    Paint(op, 0, 0, 0, 0, 1, true);
}

void DrawList::fillLinearGradient(float x0, float y0, engine::Color c0, float x1, float y1,
                                  engine::Color c1) {
    // The two points come first and the colours after them, which is why PlayOne reads the colours
    // from f + 4 and f + 8.
    Op& op = Add(Kind::Gradient, {x0, y0, x1, y1, c0.r, c0.g, c0.b, c0.a, c1.r, c1.g, c1.b, c1.a});
    Paint(op, 0, 0, 0, 0, 1, true);
}

void DrawList::stroke(engine::Color c, float width, CanvasLineCap cap, CanvasLineJoin join) {
    Op& op = Add(Kind::Stroke, {c.r, c.g, c.b, c.a, width});
    op.a = static_cast<uint8_t>(cap);
    op.b = static_cast<uint8_t>(join);
    // A mitred corner reaches out up to the miter limit (10) times half the width.
    double half = std::fabs(width) / 2 * Stretch();
    if (join == CanvasLineJoin::Miter) half *= 10;
    // The corner of a square cap is half the width times the square root of 2 from the line's end,
    // about 1.41, rounded up here. A round stroke 4 wide under a scale of 2 grows by 4 + 2 = 6
    // pixels.
    if (cap == CanvasLineCap::Square) half *= 1.5;
    Paint(op, 0, 0, 0, 0, static_cast<float>(half + 2), true);
}

void DrawList::clear() {
    Op& op = Add(Kind::Clear);
    // Leaves out the transform, clip and alpha, since clearing ignores them. For the same reason
    // the box is the whole surface and not what PaintBox would cut.
    op.stamp = Mix(static_cast<uint64_t>(Kind::Clear), state_.layers);
    op.box = {0, 0, width_, height_};
}

void DrawList::clearRect(float x, float y, float w, float h) {
    Op& op = Add(Kind::ClearRect, {x, y, w, h});
    Paint(op, x, y, x + w, y + h, 1, false);
}

void DrawList::Text(Kind kind, const std::string& text, float x, float y, float sizePx,
                    CanvasTextAlign align, bool bold, engine::Color c, float width) {
    Op& op = Add(kind, {x, y, sizePx, c.r, c.g, c.b, c.a, width});
    op.a = static_cast<uint8_t>(align);
    op.b = bold ? 1 : 0;
    // An index rather than a pointer, because texts_ may move its strings as it grows.
    op.text = static_cast<int>(texts_.size());
    texts_.push_back(text);
    const float advance = target_ ? target_->measureText(text, sizePx, bold) : 0;
    // Turns the anchor into the left edge of the text, from which the box is measured.
    const float left = align == CanvasTextAlign::Left    ? x
                       : align == CanvasTextAlign::Right ? x - advance
                                                         : x - advance / 2;
    // Glyphs may overhang their advance and the em box a little; a rim reaches past both.
    const float m = sizePx * 0.5f + std::fabs(width);
    // Text of size 20 set left at x 100 with an advance of 60 and no rim has m = 10, so its box
    // runs from 90 to 170 and from y - 30 to y + 30, before the last 2 pixels.
    Paint(op, left - m, y - sizePx - m, left + advance + m, y + sizePx + m, 2, false);
}

void DrawList::fillText(const std::string& text, float x, float y, float sizePx,
                        CanvasTextAlign align, bool bold, engine::Color c) {
    Text(Kind::FillText, text, x, y, sizePx, align, bold, c, 0);
}

void DrawList::strokeText(const std::string& text, float x, float y, float sizePx,
                          CanvasTextAlign align, bool bold, engine::Color c, float width) {
    Text(Kind::StrokeText, text, x, y, sizePx, align, bold, c, width);
}

float DrawList::measureText(const std::string& text, float sizePx, bool bold) const {
    return target_ ? target_->measureText(text, sizePx, bold) : 0;
}

std::unique_ptr<Canvas> DrawList::createLayer(int w, int h) const {
    // Needs Begin first. The layer comes from the target, so it is of the kind that the target can
    // later draw.
    return target_->createLayer(w, h);
}

void DrawList::drawLayer(const Canvas& layer, float x, float y, float scale) {
    Op& op = Add(Kind::DrawLayer, {x, y, scale});
    // Not owned and not copied: replay reads the layer as it is then, not as it was when recorded.
    op.layer = &layer;
    Paint(op, x, y, x + static_cast<float>(layer.width()) * scale,
          y + static_cast<float>(layer.height()) * scale, 1, false);
}

void DrawList::copyLayer(const Canvas& layer, float x, float y) {
    Op& op = Add(Kind::CopyLayer, {x, y});
    op.layer = &layer;
    Paint(op, x, y, x + static_cast<float>(layer.width()), y + static_cast<float>(layer.height()),
          1, false);
    // Outside a layer, under no turn, the copy replaces every whole pixel it covers within an
    // exact rectangular clip.
    const Matrix& m = state_.m;
    // A scale of zero or less is refused because the sums below take x0 and y0 to be the top left
    // corner.
    if (!state_.boxed || state_.layers != 0 || m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return;
    const double x0 = m.a * x + m.e, y0 = m.d * y + m.f;
    const double x1 = m.a * (x + static_cast<float>(layer.width())) + m.e;
    const double y1 = m.d * (y + static_cast<float>(layer.height())) + m.f;
    // Rounds inwards, the opposite of PaintBox, as only pixels covered in full are replaced: a
    // layer 20 wide at x 10.4 replaces 11 to 30. The 1e-6 keeps a rounding error from costing a
    // whole pixel.
    const int l = std::max(state_.boxX0, static_cast<int>(std::ceil(x0 - 1e-6)));
    const int u = std::max(state_.boxY0, static_cast<int>(std::ceil(y0 - 1e-6)));
    const int r = std::min(state_.boxX1, static_cast<int>(std::floor(x1 + 1e-6)));
    const int b = std::min(state_.boxY1, static_cast<int>(std::floor(y1 + 1e-6)));
    if (l < r && u < b) op.replaces = {l, u, r - l, b - u};
}

// ---- comparing and replaying ----

std::vector<PixelRect> DrawList::Replaced(const Meets& meets) const {
    // Collects the areas that opaque copies overwrite. Unlike Needed, this calls `meets` without
    // testing it, so it has to be given one.
    std::vector<PixelRect> out;
    for (const Op& op : ops_)
        if (!op.replaces.empty() && meets(op.replaces)) out.push_back(op.replaces);
    return out;
}

// The rectangles returned may overlap or repeat, and two lists with the same visible paint in the
// same order give none.
std::vector<PixelRect> DrawList::ChangesSince(const DrawList& before) const {
    // The paint of the frame before, by stamp: each is matched once, in order.
    std::vector<std::pair<uint64_t, uint32_t>> old;
    old.reserve(before.ops_.size());
    for (size_t i = 0; i < before.ops_.size(); ++i)
        if (!before.ops_[i].box.empty()) old.emplace_back(before.ops_[i].stamp, i);
    // Equal stamps end up sorted by their place in the list, so repeated paint is matched first to
    // first, second to second.
    std::sort(old.begin(), old.end());
    std::vector<uint8_t> matched(old.size(), 0);
    std::vector<PixelRect> changed;
    // A pixel is as it was when the same paint, in the same order, covers it: paint that is new,
    // gone, or now drawn before paint it used to follow, changes what it covers.
    uint32_t latest = 0;
    for (const Op& op : ops_) {
        if (op.box.empty()) continue;
        auto it =
            std::lower_bound(old.begin(), old.end(), std::pair<uint64_t, uint32_t>{op.stamp, 0});
        // Passes over entries already taken and those whose box differs, so a pair agrees in both
        // look and area.
        while (it != old.end() && it->first == op.stamp &&
               (matched[static_cast<size_t>(it - old.begin())] ||
                !(before.ops_[it->second].box == op.box)))
            ++it;
        if (it == old.end() || it->first != op.stamp) {
            changed.push_back(op.box);
            continue;
        }
        matched[static_cast<size_t>(it - old.begin())] = 1;
        // If A, B, C becomes B, A, C, then B matches place 1 and A, at place 0, comes after it and
        // is reported. A's box is enough, since it holds all the pixels where the two overlap.
        if (it->second < latest) changed.push_back(op.box);
        latest = std::max(latest, it->second);
    }
    // Old paint that found no partner has gone, so what it covered must be drawn again.
    for (size_t k = 0; k < old.size(); ++k)
        if (!matched[k]) changed.push_back(before.ops_[old[k].second].box);
    return changed;
}

// Which calls serve the paint that meets the region: that paint; the saves, transforms and
// clips of the blocks (save to restore, layer to its end) holding some of it; and the paths it
// and those clips use, with the blocks their parts were built in.
std::vector<uint8_t> DrawList::Needed(const Meets& meets) const {
    const size_t n = ops_.size();
    auto paint = [](Kind k) {
        return k == Kind::Fill || k == Kind::Gradient || k == Kind::Stroke || k == Kind::Clear ||
               k == Kind::ClearRect || k == Kind::FillText || k == Kind::StrokeText ||
               k == Kind::DrawLayer || k == Kind::CopyLayer;
    };
    auto usesPath = [](Kind k) {
        return k == Kind::Fill || k == Kind::Gradient || k == Kind::Stroke || k == Kind::Clip;
    };
    // Compares by position in the enum, so the path kinds must stay together there, from BeginPath
    // to ClosePath.
    auto builds = [](Kind k) { return k >= Kind::BeginPath && k <= Kind::ClosePath; };
    // The innermost block of each call, and each block's parent; a block that never ends is
    // always kept.
    std::vector<int> block(n, -1), parent;
    // Both are indexed by block number: whether the block is kept, and whether a layer rather than
    // a save opened it.
    std::vector<uint8_t> live, layer;
    std::vector<int> open;
    for (size_t i = 0; i < n; ++i) {
        const Kind k = ops_[i].kind;
        if (k == Kind::Restore || k == Kind::EndLayer) {
            // A restore closes the innermost save; a layer's end closes the layer with whatever
            // saves it left open.
            while (!open.empty()) {
                // The closing call belongs to the block it closes, so the two are kept or dropped
                // together. For a layer's end the last value written is the layer itself.
                block[i] = open.back();
                open.pop_back();
                if (k == Kind::Restore || layer[static_cast<size_t>(block[i])]) break;
            }
            continue;
        }
        block[i] = open.empty() ? -1 : open.back();
        if (k == Kind::Save || k == Kind::BeginLayer) {
            parent.push_back(block[i]);
            live.push_back(0);
            layer.push_back(k == Kind::BeginLayer);
            // The opening call is counted inside its own block, not its parent's, so it is dropped
            // along with the block.
            block[i] = static_cast<int>(parent.size() - 1);
            open.push_back(block[i]);
        }
    }
    // Every block around an unclosed one is unclosed too, so marking those in `open` also marks
    // all their parents.
    for (int b : open) live[static_cast<size_t>(b)] = 1;
    // Keeps a block and those around it. It can stop at the first one already kept, because a kept
    // block's parents are kept too.
    auto keep = [&](int b) {
        while (b >= 0 && !live[static_cast<size_t>(b)]) {
            live[static_cast<size_t>(b)] = 1;
            b = parent[static_cast<size_t>(b)];
        }
    };
    // True if every block around the call is kept. A call outside any block counts as shown, so
    // transforms at the top level are always replayed.
    auto shown = [&](size_t i) {
        for (int b = block[i]; b >= 0; b = parent[static_cast<size_t>(b)])
            if (!live[static_cast<size_t>(b)]) return false;
        return true;
    };
    // One place more than path_, for the segments recorded before the first beginPath.
    std::vector<uint8_t> need(n, 0), pathNeeded(static_cast<size_t>(path_) + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const Op& op = ops_[i];
        // Without a `meets`, all paint that touches any pixel is wanted.
        if (!paint(op.kind) || op.box.empty() || !(!meets || meets(op.box))) continue;
        need[i] = 1;
        keep(block[i]);
        if (usesPath(op.kind)) pathNeeded[static_cast<size_t>(op.path)] = 1;
    }
    // Paths and the clips that use them keep each other's blocks: until nothing more is kept.
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < n; ++i) {
            const Op& op = ops_[i];
            if (builds(op.kind) && pathNeeded[static_cast<size_t>(op.path)] && !shown(i)) {
                keep(block[i]);
                more = true;
            }
            if (op.kind == Kind::Clip && shown(i) && !pathNeeded[static_cast<size_t>(op.path)]) {
                pathNeeded[static_cast<size_t>(op.path)] = 1;
                more = true;
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const Kind k = ops_[i].kind;
        if (paint(k)) continue;
        // A segment is played only if its path is used, while saves, transforms, alpha and clips
        // follow their block.
        if (builds(k))
            need[i] = pathNeeded[static_cast<size_t>(ops_[i].path)] && shown(i);
        else
            need[i] = shown(i);
    }
    return need;
}

// Plays the ops in their recorded order. It sets no clip of its own, so paint that meets the
// region is played whole, including what lies outside.
void DrawList::Replay(Canvas& to, const Meets& meets) const {
    // Starts the count afresh, so it tells how many calls the latest replay made.
    replayed_ = 0;
    const std::vector<uint8_t> need = Needed(meets);
    for (size_t i = 0; i < ops_.size(); ++i)
        if (need[i]) {
            PlayOne(to, ops_[i]);
            ++replayed_;
        }
}

// Reads f by the positions used when recording; a change to an op's values on one side has to be
// made on the other.
void DrawList::PlayOne(Canvas& to, const Op& op) const {
    const float* f = op.f;
    auto color = [](const float* c) { return engine::Color{c[0], c[1], c[2], c[3]}; };
    const std::string empty;
    const std::string& text = op.text >= 0 ? texts_[static_cast<size_t>(op.text)] : empty;
    switch (op.kind) {
        case Kind::Save:
            return to.save();
        case Kind::Restore:
            return to.restore();
        case Kind::Translate:
            return to.translate(f[0], f[1]);
        case Kind::Rotate:
            return to.rotate(f[0]);
        case Kind::Scale:
            return to.scale(f[0], f[1]);
        case Kind::ResetTransform:
            return to.resetTransform();
        case Kind::BeginPath:
            return to.beginPath();
        case Kind::MoveTo:
            return to.moveTo(f[0], f[1]);
        case Kind::LineTo:
            return to.lineTo(f[0], f[1]);
        case Kind::Quadratic:
            return to.quadraticCurveTo(f[0], f[1], f[2], f[3]);
        case Kind::Bezier:
            return to.bezierCurveTo(f[0], f[1], f[2], f[3], f[4], f[5]);
        case Kind::Arc:
            // The direction was stored as 1 or 0 among the floats.
            return to.arc(f[0], f[1], f[2], f[3], f[4], f[5] != 0);
        case Kind::Rect:
            return to.rect(f[0], f[1], f[2], f[3]);
        case Kind::ClosePath:
            return to.closePath();
        case Kind::Fill:
            return to.fill(color(f));
        case Kind::Gradient:
            return to.fillLinearGradient(f[0], f[1], color(f + 4), f[2], f[3], color(f + 8));
        case Kind::Stroke:
            return to.stroke(color(f), f[4], static_cast<CanvasLineCap>(op.a),
                             static_cast<CanvasLineJoin>(op.b));
        case Kind::Clip:
            return to.clip();
        case Kind::Clear:
            return to.clear();
        case Kind::ClearRect:
            return to.clearRect(f[0], f[1], f[2], f[3]);
        case Kind::Alpha:
            return to.setGlobalAlpha(f[0]);
        case Kind::BeginLayer:
            return to.beginLayer();
        case Kind::EndLayer:
            return to.endLayer();
        case Kind::FillText:
            return to.fillText(text, f[0], f[1], f[2], static_cast<CanvasTextAlign>(op.a),
                               op.b != 0, color(f + 3));
        case Kind::StrokeText:
            // The same layout as for filled text, with the rim's width last, in f[7].
            return to.strokeText(text, f[0], f[1], f[2], static_cast<CanvasTextAlign>(op.a),
                                 op.b != 0, color(f + 3), f[7]);
        case Kind::DrawLayer:
            return to.drawLayer(*op.layer, f[0], f[1], f[2]);
        case Kind::CopyLayer:
            return to.copyLayer(*op.layer, f[0], f[1]);
    }
}
