/*
 * Draws canvas calls on a browser 2D context through small JavaScript functions that find the
 * context by an integer handle. Transform, alpha, colours, pen and font are held in C++ and sent
 * by the Sync methods just before a call needs them, if the shadow of the context says they
 * differ. Path calls go to the browser at once and into a log, from which Replay rebuilds the path
 * on another surface or after a wipe. beginLayer moves drawing to a pooled surface sized to the
 * clip, and endLayer puts it down on the surface beneath. The levels in saved_ have to match the
 * browser's own saves, or shadow and context drift apart.
 */
#include "render/web/WebCanvas.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "render/AlphaBounds.h"

// The formatter would break the JavaScript bodies (=== into == =).
// clang-format off

// The JavaScript side: contexts and their canvases in two arrays by handle (slot 0 unused), CSS
// colour strings cached by packed colour, and the baseline shift of each font string. Bodies are
// joined into one line by the preprocessor, so every statement ends with a semicolon.
EM_JS(void, wc_init, (), {
    if (Module.wc) return;
    var wc = {free : [], colours : new Map(), shifts : new Map(), measure : null, measureFont : ""};
    Module.wcx = [null];
    Module.wcv = [null];
    wc.add = function(cv) {
        // Freed handles are used again before the arrays grow. The arrays start with a null in
        // slot 0, so the first handle is 1.
        var h = wc.free.length ? wc.free.pop() : Module.wcx.length;
        Module.wcv[h] = cv;
        Module.wcx[h] = cv.getContext("2d");
        return h;
    };
    wc.css = function(c) {
        // The colour arrives as a signed int, and >>> reads its top byte unsigned. 0xFF800040
        // becomes rgba(255,128,0,0.25...), its alpha being 64 / 255.
        var s = wc.colours.get(c);
        if (s === undefined) {
            // Fades and gradients keep making new colours, so the cache is emptied once it is past
            // 4096 instead of growing without end.
            if (wc.colours.size > 4096) wc.colours.clear();
            s = "rgba(" + (c >>> 24) + "," + ((c >>> 16) & 255) + "," + ((c >>> 8) & 255) + "," +
                (c & 255) / 255 + ")";
            wc.colours.set(c, s);
        }
        return s;
    };
    wc.shift = function(x, font) {
        // The context must already have `font` set, since the measurement is taken with whatever
        // it holds and stored under that name.
        var s = wc.shifts.get(font);
        if (s === undefined) {
            // With the font's ascent 15 and descent 5 the baseline lies 5 below the centre. A
            // browser that lacks the font's own metrics gets half the height of the H.
            var m = x.measureText("H");
            if (m.fontBoundingBoxAscent !== undefined)
                s = (m.fontBoundingBoxAscent - m.fontBoundingBoxDescent) / 2;
            else
                s = m.actualBoundingBoxAscent / 2;
            wc.shifts.set(font, s);
        }
        return s;
    };
    wc.offscreen = function(w, h) {
        if (typeof OffscreenCanvas !== "undefined") return new OffscreenCanvas(w, h);
        var cv = document.createElement("canvas");
        cv.width = w;
        cv.height = h;
        return cv;
    };
    wc.caps = [ "butt", "round", "square" ];
    wc.joins = [ "miter", "round", "bevel" ];
    wc.aligns = [ "left", "center", "right" ];
    Module.wc = wc;
})

EM_JS(int, wc_element, (const char* id), {
    var cv = document.getElementById(UTF8ToString(id));
    if (!cv || !cv.getContext) return -1;
    return Module.wc.add(cv);
})
EM_JS(int, wc_create, (int w, int h), { return Module.wc.add(Module.wc.offscreen(w, h)); })
EM_JS(void, wc_free, (int h), {
    var cv = Module.wcv[h];
    cv.width = 1;
    cv.height = 1;
    Module.wcv[h] = null;
    Module.wcx[h] = null;
    Module.wc.free.push(h);
})
EM_JS(int, wc_width, (int h), { return Module.wcv[h].width; })
EM_JS(int, wc_height, (int h), { return Module.wcv[h].height; })
EM_JS(void, wc_resize, (int h, int w, int ht), {
    var cv = Module.wcv[h];
    cv.width = w;
    cv.height = ht;
})
// Assigning the width wipes the pixels and the whole state, the clip included.
EM_JS(void, wc_reset, (int h), {
    var cv = Module.wcv[h];
    cv.width = cv.width;
})

EM_JS(void, wc_save, (int h), { Module.wcx[h].save(); })
EM_JS(void, wc_restore, (int h), { Module.wcx[h].restore(); })
EM_JS(void, wc_setTransform, (int h, double a, double b, double c, double d, double e, double f),
      { Module.wcx[h].setTransform(a, b, c, d, e, f); })
EM_JS(void, wc_alpha, (int h, float a), { Module.wcx[h].globalAlpha = a; })

EM_JS(void, wc_beginPath, (int h), { Module.wcx[h].beginPath(); })
EM_JS(void, wc_moveTo, (int h, float x, float y), { Module.wcx[h].moveTo(x, y); })
EM_JS(void, wc_lineTo, (int h, float x, float y), { Module.wcx[h].lineTo(x, y); })
EM_JS(void, wc_quadTo, (int h, float cx, float cy, float x, float y),
      { Module.wcx[h].quadraticCurveTo(cx, cy, x, y); })
EM_JS(void, wc_bezierTo, (int h, float ax, float ay, float bx, float by, float x, float y),
      { Module.wcx[h].bezierCurveTo(ax, ay, bx, by, x, y); })
EM_JS(void, wc_arc, (int h, float cx, float cy, float r, float a0, float a1, int ccw),
      { Module.wcx[h].arc(cx, cy, r, a0, a1, ccw != 0); })
EM_JS(void, wc_rect, (int h, float x, float y, float w, float ht),
      { Module.wcx[h].rect(x, y, w, ht); })
EM_JS(void, wc_closePath, (int h), { Module.wcx[h].closePath(); })

EM_JS(void, wc_fillStyle, (int h, int c), { Module.wcx[h].fillStyle = Module.wc.css(c); })
EM_JS(void, wc_fill, (int h), { Module.wcx[h].fill(); })
EM_JS(void, wc_gradient, (int h, float x0, float y0, float x1, float y1, int c0, int c1), {
    var x = Module.wcx[h];
    var g = x.createLinearGradient(x0, y0, x1, y1);
    g.addColorStop(0, Module.wc.css(c0));
    g.addColorStop(1, Module.wc.css(c1));
    x.fillStyle = g;
    x.fill();
})
EM_JS(void, wc_strokeStyle, (int h, int c), { Module.wcx[h].strokeStyle = Module.wc.css(c); })
EM_JS(void, wc_lineWidth, (int h, float w), { Module.wcx[h].lineWidth = w; })
EM_JS(void, wc_lineCap, (int h, int cap), { Module.wcx[h].lineCap = Module.wc.caps[cap]; })
EM_JS(void, wc_lineJoin, (int h, int join), { Module.wcx[h].lineJoin = Module.wc.joins[join]; })
EM_JS(void, wc_stroke, (int h), { Module.wcx[h].stroke(); })
EM_JS(void, wc_clip, (int h), { Module.wcx[h].clip(); })
EM_JS(void, wc_clearRect, (int h, float x, float y, float w, float ht),
      { Module.wcx[h].clearRect(x, y, w, ht); })
EM_JS(void, wc_clearAll, (int h), {
    var x = Module.wcx[h];
    var cv = Module.wcv[h];
    x.save();
    x.setTransform(1, 0, 0, 1, 0, 0);
    x.clearRect(0, 0, cv.width, cv.height);
    x.restore();
})

// Sets the font and returns how far below the em box's centre its baseline lies.
EM_JS(float, wc_font, (int h, float size, int bold), {
    var x = Module.wcx[h];
    var font = (bold ? "bold " : "") + size + "px sans-serif";
    x.font = font;
    return Module.wc.shift(x, font);
})
EM_JS(void, wc_align, (int h, int a), { Module.wcx[h].textAlign = Module.wc.aligns[a]; })
EM_JS(void, wc_fillText, (int h, const char* text, float x, float y),
      { Module.wcx[h].fillText(UTF8ToString(text), x, y); })
EM_JS(void, wc_strokeText, (int h, const char* text, float x, float y),
      { Module.wcx[h].strokeText(UTF8ToString(text), x, y); })
EM_JS(float, wc_measure, (const char* text, float size, int bold), {
    var wc = Module.wc;
    if (!wc.measure) wc.measure = wc.offscreen(1, 1).getContext("2d");
    var font = (bold ? "bold " : "") + size + "px sans-serif";
    if (wc.measureFont !== font) {
        wc.measure.font = font;
        wc.measureFont = font;
    }
    return wc.measure.measureText(UTF8ToString(text)).width;
})

EM_JS(void, wc_drawImage, (int h, int src, float x, float y, float w, float ht),
      { Module.wcx[h].drawImage(Module.wcv[src], x, y, w, ht); })
// "copy" replaces every pixel of the clip, inside the picture or not: clipped to its rectangle
// first (a Path2D, so that the current path stays).
EM_JS(void, wc_copy, (int h, int src, float x, float y), {
    var c = Module.wcx[h];
    var s = Module.wcv[src];
    var p = new Path2D();
    p.rect(x, y, s.width, s.height);
    c.save();
    c.clip(p);
    c.globalCompositeOperation = "copy";
    c.globalAlpha = 1;
    c.drawImage(s, x, y);
    c.restore();
})
// A layer taken for beginLayer: one save, then clipped to its top left w x h pixels, those that
// will show.
EM_JS(void, wc_layerOpen, (int h, int w, int ht), {
    var c = Module.wcx[h];
    var p = new Path2D();
    p.rect(0, 0, w, ht);
    c.save();
    c.clip(p);
    c.beginPath();
})
EM_JS(void, wc_layerClose, (int h, int w, int ht), {
    var c = Module.wcx[h];
    c.restore();
    c.clearRect(0, 0, w, ht);
})
// The layer's top left w x h pixels, put down at (x, y) in pixels.
EM_JS(void, wc_composite, (int h, int src, float alpha, int x, int y, int w, int ht), {
    var c = Module.wcx[h];
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = alpha;
    c.drawImage(Module.wcv[src], 0, 0, w, ht, x, y, w, ht);
    c.restore();
})
EM_JS(void, wc_alphas, (int h, uint8_t* out), {
    var cv = Module.wcv[h];
    var n = cv.width * cv.height;
    var d = Module.wcx[h].getImageData(0, 0, cv.width, cv.height).data;
    for (var i = 0; i < n; i++) HEAPU8[out + i] = d[4 * i + 3];
})

// clang-format on

namespace {

uint64_t gJsCalls = 0;

// Counts the call into JavaScript it wraps.
template <typename F>
auto Js(F&& call) {
    ++gJsCalls;
    return call();
}

// Codes and arguments share one float array; whole numbers this small are exact in a float, so
// comparing with == is sound. The code alone tells how many arguments follow, so Log's callers and
// Replay must agree on the count.
constexpr float kMatrixOp = 0, kMove = 1, kLine = 2, kQuad = 3, kBezier = 4, kArc = 5, kRect = 6,
                kClose = 7;

// 0xRRGGBBAA. The shadows keep it as an int64_t, so that -1 (unknown) is never a colour.
uint32_t Pack(engine::Color c) {
    // Rounds to the nearest step, so 0.5 becomes 128 and the colour (1, 0.5, 0, 1) packs to
    // 0xFF8000FF.
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(engine::Clamp01(v) * 255));
    };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// The same bits as JavaScript receives them (it reads them back unsigned).
int JsColour(uint32_t packed) {
    // Colours with red of 128 or more do not fit a signed int as a value, so the bits are copied
    // and not converted.
    int bits;
    std::memcpy(&bits, &packed, sizeof bits);
    return bits;
}

// Offscreen surfaces for beginLayer, by size, cleared and at their initial state. A layer is
// only as large as the clip it opens in (rounded up, so that sizes repeat): drawing a canvas
// that is drawn on afterwards costs the browser a copy of all of it, a few milliseconds for
// one the size of the screen.
struct Spare {
    int handle, w, h;
};

// Most recently given back first.
std::vector<Spare>& Pool() {
    // One pool serves all the canvases, so a surface left by one can be taken by another.
    static std::vector<Spare> pool;
    return pool;
}

// Rounds up to a multiple of 16 and never below 16: 0 gives 16, 17 gives 32 and 32 stays 32.
int LayerSide(int pixels) {
    return std::max(16, (pixels + 15) / 16 * 16);
}

// A spare at least w x h and not twice as large (a larger one costs more to draw), else a new
// one; w and h become the surface's size.
int TakeLayer(int& w, int& h) {
    // The smallest fitting area wins, and among equals the one given back last, as it stands
    // first. For 96 x 64 the limit is 12288 pixels, so a spare of 128 x 96 just passes and one of
    // 128 x 112 does not.
    auto& pool = Pool();
    auto best = pool.end();
    for (auto it = pool.begin(); it != pool.end(); ++it)
        if (it->w >= w && it->h >= h && it->w * it->h <= 2 * w * h &&
            (best == pool.end() || it->w * it->h < best->w * best->h))
            best = it;
    if (best == pool.end()) return Js([&] { return wc_create(w, h); });
    // Copied because erasing ends the iterator. The surface leaves the pool while in use, so
    // nested layers cannot share one.
    const Spare spare = *best;
    pool.erase(best);
    w = spare.w;
    h = spare.h;
    return spare.handle;
}

// Faded pictures come in a few sizes a frame, changing as they grow and shrink: the spares
// least recently used go once there are more than that.
void GiveLayer(int k, int w, int h) {
    // The surface must come back wiped and in its initial state, because beginLayer assumes that
    // of whatever it takes.
    auto& pool = Pool();
    pool.insert(pool.begin(), {k, w, h});
    // One surface is added per call, so dropping one is enough to keep the pool at 24.
    if (pool.size() > 24) {
        const int oldest = pool.back().handle;
        Js([&] { wc_free(oldest); });
        pool.pop_back();
    }
}

}  // namespace

uint64_t WebCanvas::JsCalls() {
    return gJsCalls;
}

// For the page's console and tests: Module._loopline_canvas_calls().
extern "C" EMSCRIPTEN_KEEPALIVE double loopline_canvas_calls() {
    // A double reaches JavaScript as a plain number and is exact up to 2^53.
    return static_cast<double>(gJsCalls);
}

// Describes a context whose settings cannot be assumed. NaN is unequal to any number, itself
// included, so the first comparison of transform or alpha fails and the value is sent.
WebCanvas::Shadow WebCanvas::Shadow::Unknown() {
    Shadow s;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    s.m = {nan, nan, nan, nan, nan, nan};
    s.alpha = std::numeric_limits<float>::quiet_NaN();
    return s;
}

WebCanvas::WebCanvas(int handle, int w, int h) : handle_(handle), width_(w), height_(h) {
    ResetState();
}

WebCanvas::WebCanvas(const std::string& canvasElementId)
    : WebCanvas(
          [&] {
              // This runs while the delegated constructor's argument is worked out, ahead of the
              // other wc_ functions, which rely on the tables it sets up. A repeated call returns
              // at once.
              wc_init();
              int h = Js([&] { return wc_element(canvasElementId.c_str()); });
              if (h < 0)
                  throw std::runtime_error("WebCanvas: the page has no canvas '" + canvasElementId +
                                           "'");
              return h;
          }(),
          0, 0) {
    element_ = true;
    width_ = Js([&] { return wc_width(handle_); });
    height_ = Js([&] { return wc_height(handle_); });
    // The delegated constructor ran with a size of 0 x 0. The clip's bounds come from the size, so
    // the state is set up again now that the element's real size is known.
    ResetState();
    // The page's context may hold what an earlier user set on it.
    state_.ctx = Shadow::Unknown();
}

WebCanvas::WebCanvas(int w, int h)
    : WebCanvas(
          [&] {
              if (w < 1 || h < 1)
                  throw std::invalid_argument("WebCanvas: size must be at least 1x1");
              wc_init();
              return Js([&] { return wc_create(w, h); });
          }(),
          w, h) {}

WebCanvas::~WebCanvas() {
    // Has to come first: afterwards saved_ holds only the saves made on this canvas's own context,
    // and the count of restores below is right.
    DropLayers();
    if (element_) {
        // The page's canvas outlives this object: leave its context unsaved.
        for (size_t i = 0; i < saved_.size(); ++i) Js([&] { wc_restore(handle_); });
    } else {
        Js([&] { wc_free(handle_); });
    }
}

// Abandons the open layers and goes back to the level under the outermost one. It leaves the path
// flags alone, as its callers either reset the state next or are destroying the object.
void WebCanvas::DropLayers() {
    if (layerDepths_.empty()) return;
    // The layers' surfaces go back wiped, their pictures never shown.
    std::vector<int> layers;
    // Goes through the levels inside layers, with state_ as the last. For one layer opened on an
    // empty stack with one save inside, front() is 1 and saved_ holds 2: level 1 and state_ share
    // a surface, and the search makes sure it is given back once.
    for (size_t i = layerDepths_.front(); i <= saved_.size(); ++i) {
        const State& level = i < saved_.size() ? saved_[i] : state_;
        const int t = level.target;
        if (t != handle_ && std::find(layers.begin(), layers.end(), t) == layers.end()) {
            layers.push_back(t);
            Js([&] { wc_reset(t); });
            GiveLayer(t, level.targetW, level.targetH);
        }
    }
    // The last level kept is the one beginLayer pushed, which is the state of the canvas itself
    // before its first layer.
    saved_.resize(layerDepths_.front());
    state_ = saved_.back();
    saved_.pop_back();
    layerDepths_.clear();
}

// Describes a context fresh from the browser: no saves, no path, and a clip as large as the
// canvas. width_ and height_ must be set before it is called.
void WebCanvas::ResetState() {
    state_ = State{};
    state_.target = handle_;
    state_.clipX1 = static_cast<float>(width_);
    state_.clipY1 = static_cast<float>(height_);
    saved_.clear();
    layerDepths_.clear();
    path_ = {};
    pathEmpty_ = true;
    pathStale_ = false;
}

// Changing the size of a browser canvas wipes its pixels, settings and saves, so the C++ side
// starts anew as well. The layers go first, while the levels that name their surfaces still exist.
// The size is read back from the element.
void WebCanvas::Resize(int w, int h) {
    DropLayers();
    Js([&] { wc_resize(handle_, w, h); });
    width_ = Js([&] { return wc_width(handle_); });
    height_ = Js([&] { return wc_height(handle_); });
    ResetState();
}

// --- State -------------------------------------------------------------------------------

WebCanvas::Matrix WebCanvas::OnTarget(Matrix m) const {
    // Pixel (0, 0) of a layer's surface stands at its origin on the canvas. With an origin of (40,
    // 20) the canvas pixel (50, 25) is drawn at (10, 5). state_.m itself stays in canvas pixels,
    // so clips and path bounds mean the same in and out of layers.
    m.e -= state_.originX;
    m.f -= state_.originY;
    return m;
}

// Sends the whole matrix, never a step, so any number of translate, rotate and scale calls between
// two drawings cost one call at most.
void WebCanvas::SyncTransform() {
    const Matrix m = OnTarget(state_.m);
    if (state_.ctx.m == m) return;
    Js([&] { wc_setTransform(state_.target, m.a, m.b, m.c, m.d, m.e, m.f); });
    state_.ctx.m = m;
}

void WebCanvas::SyncAlpha() {
    if (state_.ctx.alpha == state_.alpha) return;
    Js([&] { wc_alpha(state_.target, state_.alpha); });
    state_.ctx.alpha = state_.alpha;
}

void WebCanvas::SyncFill(engine::Color c) {
    const uint32_t packed = Pack(c);
    if (state_.ctx.fill == packed) return;
    Js([&] { wc_fillStyle(state_.target, JsColour(packed)); });
    state_.ctx.fill = packed;
}

void WebCanvas::SyncStroke(engine::Color c, float width) {
    const uint32_t packed = Pack(c);
    if (state_.ctx.stroke != packed) {
        Js([&] { wc_strokeStyle(state_.target, JsColour(packed)); });
        state_.ctx.stroke = packed;
    }
    if (state_.ctx.lineWidth != width) {
        Js([&] { wc_lineWidth(state_.target, width); });
        state_.ctx.lineWidth = width;
    }
}

// A negative cap leaves the cap alone, for text outlines, which are closed and show none. The
// numbers index wc.caps and wc.joins, so the order of the enums must match those arrays.
void WebCanvas::SyncCapJoin(int cap, int join) {
    if (cap >= 0 && state_.ctx.cap != cap) {
        Js([&] { wc_lineCap(state_.target, cap); });
        state_.ctx.cap = cap;
    }
    if (state_.ctx.join != join) {
        Js([&] { wc_lineJoin(state_.target, join); });
        state_.ctx.join = join;
    }
}

void WebCanvas::SyncFont(float sizePx, bool bold, CanvasTextAlign align) {
    if (state_.ctx.fontSize != sizePx || state_.ctx.bold != bold) {
        // The shift is kept beside the font it was measured for, so a restore brings back both
        // together.
        state_.ctx.textShift = Js([&] { return wc_font(state_.target, sizePx, bold); });
        state_.ctx.fontSize = sizePx;
        state_.ctx.bold = bold;
    }
    const int a = static_cast<int>(align);
    if (state_.ctx.align != a) {
        Js([&] { wc_align(state_.target, a); });
        state_.ctx.align = a;
    }
}

// The index in saved_ of the first level that belongs to the surface being drawn on; the levels
// before it belong to surfaces further down.
size_t WebCanvas::TargetBase() const {
    return layerDepths_.empty() ? 0 : layerDepths_.back();
}

// Rounds outwards, so that partly covered pixels are included: a clip from 10.4 to 20.2 gives
// pixels 10 to 21, a width of 11.
PixelRect WebCanvas::ClipPixels(const State& s) const {
    const float x0 = std::floor(std::max(s.clipX0, 0.0f)),
                y0 = std::floor(std::max(s.clipY0, 0.0f));
    const float x1 = std::ceil(std::min(s.clipX1, static_cast<float>(width_)));
    const float y1 = std::ceil(std::min(s.clipY1, static_cast<float>(height_)));
    // Written as a negation so that NaN counts as empty too, before the conversions to int.
    if (!(x1 > x0 && y1 > y0)) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

void WebCanvas::save() {
    Js([&] { wc_save(state_.target); });
    saved_.push_back(state_);
    // Each level lists only the clips made since its own save, which is what lets clear set them
    // again between the right saves. The bounds of the clip carry over.
    state_.clips.clear();
}

void WebCanvas::restore() {
    // Like the browser, an unmatched restore is ignored, and so is one that would close a layer.
    if (saved_.empty()) return;
    if (!layerDepths_.empty() && saved_.size() == layerDepths_.back()) return;
    Js([&] { wc_restore(state_.target); });
    // The browser's restore brings back its old settings, and the shadow stored with the level
    // brings back the matching record. The path is left as it is on both sides.
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

// The shift goes through the matrix so far: under a scale of 2, translating by 3 moves the origin
// by 6.
void WebCanvas::translate(float x, float y) {
    Matrix& m = state_.m;
    m.e += m.a * x + m.c * y;
    m.f += m.b * x + m.d * y;
}

void WebCanvas::rotate(float radians) {
    Matrix& m = state_.m;
    const double c = std::cos(static_cast<double>(radians)),
                 s = std::sin(static_cast<double>(radians));
    // The new c and d need the old a and b, which have been overwritten by then.
    const Matrix o = m;
    m.a = o.a * c + o.c * s;
    m.b = o.b * c + o.d * s;
    m.c = o.c * c - o.a * s;
    m.d = o.d * c - o.b * s;
}

void WebCanvas::scale(float sx, float sy) {
    Matrix& m = state_.m;
    m.a *= sx;
    m.b *= sx;
    m.c *= sy;
    m.d *= sy;
}

void WebCanvas::resetTransform() {
    state_.m = Matrix{};
}

void WebCanvas::setGlobalAlpha(float a) {
    state_.alpha = engine::Clamp01(a);
}

// --- Paths -------------------------------------------------------------------------------

void WebCanvas::Log(float op, std::initializer_list<float> args) {
    // The matrix is noted only when it differs from the last one, so a long outline under one
    // transform stores one. It is in canvas pixels, and Replay takes off the origin of whichever
    // surface it draws on.
    if (path_.matrices.empty() || !(path_.matrices.back() == state_.m)) {
        path_.matrices.push_back(state_.m);
        path_.ops.push_back(kMatrixOp);
    }
    path_.ops.push_back(op);
    path_.ops.insert(path_.ops.end(), args.begin(), args.end());
}

// Grows the path's bounds in canvas pixels. Curves pass their control points, and as a curve stays
// within the hull of those, the box may be too large but not too small.
void WebCanvas::Extend(double x, double y) {
    const Matrix& m = state_.m;
    const float dx = static_cast<float>(m.a * x + m.c * y + m.e);
    const float dy = static_cast<float>(m.b * x + m.d * y + m.f);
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

void WebCanvas::ExtendArc(float cx, float cy, float r) {
    // The square about the whole circle: the turned ends of any arc of it lie inside.
    r = std::fabs(r);
    Extend(cx - r, cy - r);
    Extend(cx + r, cy - r);
    Extend(cx - r, cy + r);
    Extend(cx + r, cy + r);
}

// The shadow is a parameter because clear replays the clips of several levels against one of its
// own. The browser is left with the last matrix of the path, and `ctx` says so.
void WebCanvas::Replay(const PathLog& path, Shadow& ctx) {
    const int t = state_.target;
    Js([&] { wc_beginPath(t); });
    const float* p = path.ops.data();
    const float* end = p + path.ops.size();
    size_t matrix = 0;
    while (p < end) {
        const float op = *p++;
        if (op == kMatrixOp) {
            // Matrices are taken in the order they were logged, one for each kMatrixOp.
            const Matrix m = OnTarget(path.matrices[matrix++]);
            if (!(ctx.m == m)) {
                Js([&] { wc_setTransform(t, m.a, m.b, m.c, m.d, m.e, m.f); });
                ctx.m = m;
            }
        } else if (op == kMove) {
            Js([&] { wc_moveTo(t, p[0], p[1]); });
            p += 2;
        } else if (op == kLine) {
            Js([&] { wc_lineTo(t, p[0], p[1]); });
            p += 2;
        } else if (op == kQuad) {
            Js([&] { wc_quadTo(t, p[0], p[1], p[2], p[3]); });
            p += 4;
        } else if (op == kBezier) {
            Js([&] { wc_bezierTo(t, p[0], p[1], p[2], p[3], p[4], p[5]); });
            p += 6;
        } else if (op == kArc) {
            Js([&] { wc_arc(t, p[0], p[1], p[2], p[3], p[4], p[5] != 0); });
            p += 6;
        } else if (op == kRect) {
            Js([&] { wc_rect(t, p[0], p[1], p[2], p[3]); });
            p += 4;
        } else {
            Js([&] { wc_closePath(t); });
        }
    }
}

// The path is stale when the current context does not hold it, as after a change of surface.
// Rebuilding waits until something uses the path, because a beginPath often comes first and makes
// it needless.
void WebCanvas::EnsurePath() {
    if (!pathStale_) return;
    pathStale_ = false;
    Replay(path_, state_.ctx);
}

void WebCanvas::beginPath() {
    pathStale_ = false;
    path_.ops.clear();
    path_.matrices.clear();
    pathEmpty_ = true;
    Js([&] { wc_beginPath(state_.target); });
}

void WebCanvas::moveTo(float x, float y) {
    // The order matters here and in the other path calls. Replaying after the new point was logged
    // would send that point twice, and replaying can change the context's transform, so
    // SyncTransform follows it.
    EnsurePath();
    SyncTransform();
    Log(kMove, {x, y});
    Extend(x, y);
    Js([&] { wc_moveTo(state_.target, x, y); });
}

void WebCanvas::lineTo(float x, float y) {
    EnsurePath();
    SyncTransform();
    Log(kLine, {x, y});
    Extend(x, y);
    Js([&] { wc_lineTo(state_.target, x, y); });
}

void WebCanvas::quadraticCurveTo(float cx, float cy, float x, float y) {
    EnsurePath();
    SyncTransform();
    Log(kQuad, {cx, cy, x, y});
    Extend(cx, cy);
    Extend(x, y);
    Js([&] { wc_quadTo(state_.target, cx, cy, x, y); });
}

void WebCanvas::bezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    EnsurePath();
    SyncTransform();
    Log(kBezier, {c1x, c1y, c2x, c2y, x, y});
    Extend(c1x, c1y);
    Extend(c2x, c2y);
    Extend(x, y);
    Js([&] { wc_bezierTo(state_.target, c1x, c1y, c2x, c2y, x, y); });
}

void WebCanvas::arc(float cx, float cy, float r, float startAngle, float endAngle,
                    bool counterClockwise) {
    // The browser throws on a negative radius; cairo draws nothing of the arc but its start.
    r = std::max(r, 0.0f);
    EnsurePath();
    SyncTransform();
    Log(kArc, {cx, cy, r, startAngle, endAngle, counterClockwise ? 1.0f : 0.0f});
    ExtendArc(cx, cy, r);
    Js([&] { wc_arc(state_.target, cx, cy, r, startAngle, endAngle, counterClockwise); });
}

void WebCanvas::rect(float x, float y, float w, float h) {
    EnsurePath();
    SyncTransform();
    Log(kRect, {x, y, w, h});
    Extend(x, y);
    Extend(x + w, y);
    Extend(x, y + h);
    Extend(x + w, y + h);
    Js([&] { wc_rect(state_.target, x, y, w, h); });
}

void WebCanvas::closePath() {
    EnsurePath();
    // Closing has no coordinates, so neither the transform nor the bounds come into it.
    Log(kClose, {});
    Js([&] { wc_closePath(state_.target); });
}

// --- Painting ----------------------------------------------------------------------------

void WebCanvas::fill(engine::Color c) {
    // No transform is sent: the points were placed when they were added, and a plain colour looks
    // the same under any transform.
    Drew();
    EnsurePath();
    SyncAlpha();
    SyncFill(c);
    Js([&] { wc_fill(state_.target); });
}

void WebCanvas::fillLinearGradient(float x0, float y0, engine::Color c0, float x1, float y1,
                                   engine::Color c1) {
    Drew();
    EnsurePath();
    // The gradient's ends are in user units of this moment.
    SyncTransform();
    SyncAlpha();
    Js([&] { wc_gradient(state_.target, x0, y0, x1, y1, JsColour(Pack(c0)), JsColour(Pack(c1))); });
    // The context's fill is now a gradient, which no packed colour describes, so the next SyncFill
    // has to send its colour.
    state_.ctx.fill = -1;
}

void WebCanvas::stroke(engine::Color c, float width, CanvasLineCap cap, CanvasLineJoin join) {
    Drew();
    // The browser ignores a width that is not positive and keeps the last one; cairo's pen of
    // no width draws nothing.
    if (!(width > 0)) return;
    EnsurePath();
    // The pen's width is in user units of this moment.
    SyncTransform();
    SyncAlpha();
    SyncStroke(c, width);
    SyncCapJoin(static_cast<int>(cap), static_cast<int>(join));
    Js([&] { wc_stroke(state_.target); });
}

void WebCanvas::clip() {
    EnsurePath();
    // Clipping to an empty path hides everything, so the bounds are closed up.
    if (pathEmpty_) {
        state_.clipX1 = state_.clipX0;
        state_.clipY1 = state_.clipY0;
    } else {
        // These are only the bounds, used to size layers; the exact shape is kept by the browser.
        // A clip from 0 to 100 met by a path from 30 to 140 leaves 30 to 100.
        state_.clipX0 = std::max(state_.clipX0, pathX0_);
        state_.clipY0 = std::max(state_.clipY0, pathY0_);
        state_.clipX1 = std::min(state_.clipX1, pathX1_);
        state_.clipY1 = std::min(state_.clipY1, pathY1_);
    }
    // A copy, since path_ goes on changing; clear needs the path as it was at this moment.
    state_.clips.push_back(std::make_shared<const PathLog>(path_));
    Js([&] { wc_clip(state_.target); });
}

// Wipes the whole current surface whatever the clip and transform, and leaves the state as it was.
void WebCanvas::clear() {
    Drew();
    const size_t base = TargetBase();
    bool clipped = !state_.clips.empty();
    // A clip made before an earlier save still holds now, so the levels of this surface are
    // searched as well as the current one.
    for (size_t i = base; i < saved_.size() && !clipped; ++i) clipped = !saved_[i].clips.empty();
    const int t = state_.target;
    if (!clipped) {
        Js([&] { wc_clearAll(t); });
        return;
    }
    // No call lifts a clip but a restore: wipe the surface and its state, then set the clips
    // and saves again, level by level, as they were.
    Js([&] { wc_reset(t); });
    // Starting from unknown values makes Replay send the first transform whatever the wipe left
    // behind.
    Shadow ctx = Shadow::Unknown();
    if (!layerDepths_.empty()) {
        // The level under the layer still has the clip beginLayer measured, so this gives the same
        // rectangle. Opening again also puts back the save that wc_layerClose will undo.
        const PixelRect r = ClipPixels(saved_[base - 1]);
        Js([&] { wc_layerOpen(t, r.w, r.h); });
    }
    // Outermost level first, its clips before its save: a clip, a save and a second clip are set
    // again in just that order. Each level's shadow is what the context holds at its save, so a
    // later restore finds them in agreement.
    for (size_t i = base; i <= saved_.size(); ++i) {
        State& level = i < saved_.size() ? saved_[i] : state_;
        for (const auto& path : level.clips) {
            Replay(*path, ctx);
            Js([&] { wc_clip(t); });
        }
        level.ctx = ctx;
        if (i < saved_.size()) Js([&] { wc_save(t); });
    }
    // The clips were built in the context's current path. The caller's path is put back when next
    // used, or, if it is empty, the last clip's path is dropped at once.
    pathStale_ = !path_.ops.empty();
    if (!pathStale_) Js([&] { wc_beginPath(t); });
}

// The browser's clearRect leaves the current path alone, so nothing has to be set aside. The clip
// and transform apply.
void WebCanvas::clearRect(float x, float y, float w, float h) {
    Drew();
    SyncTransform();
    Js([&] { wc_clearRect(state_.target, x, y, w, h); });
}

void WebCanvas::beginLayer() {
    // The level drawn on until now waits untouched in saved_ while the layer is open.
    saved_.push_back(state_);
    // Counted after the push, so the level under the layer is included and restore cannot reach
    // it. No browser save goes with that level.
    layerDepths_.push_back(saved_.size());
    const PixelRect r = ClipPixels(state_);
    // A clip 130 pixels wide asks for 144; TakeLayer then writes back the size of the surface it
    // really found.
    state_.targetW = LayerSide(r.w);
    state_.targetH = LayerSide(r.h);
    state_.originX = r.x;
    state_.originY = r.y;
    const int layer = TakeLayer(state_.targetW, state_.targetH);
    Js([&] { wc_layerOpen(layer, r.w, r.h); });
    state_.target = layer;
    state_.alpha = 1;
    state_.clips.clear();
    // Surfaces from the pool are in their initial state, as new ones are, so the default shadow is
    // the right one.
    state_.ctx = Shadow{};
    // The path so far was built on the other context, so it has to be replayed here before use.
    // Opening the layer began an empty path, which already suits an empty log.
    pathStale_ = !path_.ops.empty();
}

void WebCanvas::endLayer() {
    Drew();
    if (layerDepths_.empty()) return;
    // Close whatever saves the layer left open, so that its own state ends with it.
    while (saved_.size() > layerDepths_.back()) restore();
    layerDepths_.pop_back();
    // This level was not touched while the layer was open, so its clip gives the rectangle the
    // layer was opened with.
    const State& under = saved_.back();
    const PixelRect r = ClipPixels(under);
    const int layer = state_.target;
    // An empty clip still took a surface in beginLayer. There is nothing to put down, but the
    // surface is closed and given back all the same.
    if (!r.empty())
        Js([&] {
            // The surface beneath may be a layer too, so its own origin is taken off: a rectangle
            // at 60 in a layer that starts at 40 goes to 20. The alpha is the one set outside the
            // layer.
            wc_composite(under.target, layer, under.alpha, r.x - under.originX, r.y - under.originY,
                         r.w, r.h);
        });
    // Drawing was held to these w x h pixels, so clearing them wipes the surface for its next
    // user, and the restore undoes the save made at opening.
    Js([&] { wc_layerClose(layer, r.w, r.h); });
    GiveLayer(layer, state_.targetW, state_.targetH);
    // Comes last because `under` refers to this entry, and GiveLayer needs the size held in the
    // layer's own state.
    state_ = std::move(saved_.back());
    saved_.pop_back();
    pathStale_ = !path_.ops.empty();
}

// --- Text --------------------------------------------------------------------------------

void WebCanvas::fillText(const std::string& text, float x, float y, float sizePx,
                         CanvasTextAlign align, bool bold, engine::Color c) {
    Drew();
    if (text.empty() || !(sizePx > 0)) return;
    SyncTransform();
    SyncAlpha();
    SyncFill(c);
    SyncFont(sizePx, bold, align);
    // textShift is right only after SyncFont has seen this size and weight. Since y is the middle
    // of the text, a shift of 5 puts the baseline of y = 100 at 105.
    const float baseline = y + state_.ctx.textShift;
    Js([&] { wc_fillText(state_.target, text.c_str(), x, baseline); });
}

void WebCanvas::strokeText(const std::string& text, float x, float y, float sizePx,
                           CanvasTextAlign align, bool bold, engine::Color c, float width) {
    Drew();
    if (text.empty() || !(sizePx > 0) || !(width > 0)) return;
    SyncTransform();
    SyncAlpha();
    SyncStroke(c, width);
    SyncCapJoin(-1, static_cast<int>(CanvasLineJoin::Round));
    SyncFont(sizePx, bold, align);
    const float baseline = y + state_.ctx.textShift;
    Js([&] { wc_strokeText(state_.target, text.c_str(), x, baseline); });
}

float WebCanvas::measureText(const std::string& text, float sizePx, bool bold) const {
    // Asked for every label of every frame: the browser is asked once per text, size and weight.
    static std::unordered_map<std::string, float> widths;
    // The tail has a fixed length of six bytes: a zero, the four of the size and the weight.
    // Different texts therefore cannot form the same key, and "abc" gives one of nine bytes.
    std::string key = text;
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&sizePx), sizeof sizePx);
    key.push_back(bold ? 'b' : 'r');
    auto it = widths.find(key);
    if (it != widths.end()) return it->second;
    // Sizes that change from frame to frame add a new entry each time, so the table is emptied
    // past 20000 widths and fills again as needed.
    if (widths.size() > 20000) widths.clear();
    const float w = text.empty() ? 0 : Js([&] { return wc_measure(text.c_str(), sizePx, bold); });
    widths.emplace(std::move(key), w);
    return w;
}

// --- Layers ------------------------------------------------------------------------------

std::unique_ptr<Canvas> WebCanvas::createLayer(int w, int h) const {
    return std::make_unique<WebCanvas>(w, h);
}

// Draws the source's own surface, so what is in a layer still open on the source is not included.
// A source 64 pixels wide at a scale of 0.5 covers 32 user units.
void WebCanvas::drawLayer(const Canvas& layer, float x, float y, float scale) {
    Drew();
    auto* source = dynamic_cast<const WebCanvas*>(&layer);
    if (!source) throw std::invalid_argument("WebCanvas: a layer must come from createLayer");
    SyncTransform();
    SyncAlpha();
    Js([&] {
        wc_drawImage(state_.target, source->handle_, x, y, source->width_ * scale,
                     source->height_ * scale);
    });
}

void WebCanvas::copyLayer(const Canvas& layer, float x, float y) {
    Drew();
    auto* source = dynamic_cast<const WebCanvas*>(&layer);
    if (!source) throw std::invalid_argument("WebCanvas: a layer must come from createLayer");
    // The alpha is not sent: wc_copy sets its own to 1 between a save and a restore, which also
    // leaves the shadow true.
    SyncTransform();
    Js([&] { wc_copy(state_.target, source->handle_, x, y); });
}

// Reads the canvas's own surface back, row by row from the top, one byte a pixel. The browser
// refuses to read an area of no size, so an empty canvas gives an empty list without asking.
std::vector<uint8_t> WebCanvas::Alphas() const {
    std::vector<uint8_t> alphas(static_cast<size_t>(width_) * height_);
    if (!alphas.empty()) Js([&] { wc_alphas(handle_, alphas.data()); });
    return alphas;
}

// Both searches read the pixels once, as the cairo canvas's do, so both cache the same cores.
PixelRect WebCanvas::opaqueCore() const {
    const std::vector<uint8_t> alphas = Alphas();
    return OpaqueCoreOf(width_, height_, [&](int x, int y) {
        // Rows follow each other without padding, so in a canvas 10 wide the pixel (3, 2) is entry
        // 23.
        return alphas[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)];
    });
}

PixelRect WebCanvas::inkBounds() const {
    const std::vector<uint8_t> alphas = Alphas();
    return InkBoundsOf(width_, height_, [&](int x, int y) {
        return alphas[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)];
    });
}
