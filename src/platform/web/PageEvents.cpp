#include "platform/web/PageEvents.h"

#include <emscripten.h>

namespace {

engine::PageEvents* listening = nullptr;

}  // namespace

// The page calls back through these three. kind: 0 down, 1 move, 2 up; hidden: 1 or 0.
extern "C" {
EMSCRIPTEN_KEEPALIVE void loopline_page_pointer(int kind, float x, float y) {
    using Kind = engine::PageEvents::Pointer::Kind;
    if (!listening || !listening->onPointer) return;
    const Kind k = kind == 0 ? Kind::Down : kind == 1 ? Kind::Move : Kind::Up;
    listening->onPointer({k, {x, y}});
}
EMSCRIPTEN_KEEPALIVE void loopline_page_key(const char* name) {
    if (listening && listening->onKey) listening->onKey(name);
}
EMSCRIPTEN_KEEPALIVE void loopline_page_hidden(int hidden) {
    if (listening && listening->onHidden) listening->onHidden(hidden != 0);
}
}

// The listeners live on Module.looplinePage so that they can be taken off again. Pointer
// positions go to C++ in backing-store pixels; the layout keeps the canvas the largest 9:16 box
// of the window, centred. (No line comments inside EM_JS: its body becomes one line.)
// clang-format off
EM_JS(void, loopline_page_listen, (const char* id, float maxRatio, int maxHeight), {
    const canvas = document.getElementById(UTF8ToString(id));
    const p = Module.looplinePage = { canvas: canvas, backingW: 1, backingH: 1, down: -1,
                                      hidden: false, listeners: [] };
    const on = function(target, kind, f, options) {
        target.addEventListener(kind, f, options);
        p.listeners.push([target, kind, f, options]);
    };
    p.layout = function() {
        const vw = window.innerWidth, vh = window.innerHeight;
        // The largest portrait box of the window from 9:16 to 9:21 (a taller phone is filled;
        // the game lays itself out as tall), its width a whole number of blocks of 9 pixels:
        // the game's screen then scales alike across and down, and no edge of it falls inside
        // a pixel (where a band would show through).
        const tall = Math.min(Math.max(vh / Math.max(vw, 1), 16 / 9), 21 / 9);
        const fit = Math.max(1, Math.min(vw, vh / tall));
        let ratio = Math.min(window.devicePixelRatio || 1, maxRatio);
        if (fit * tall * ratio > maxHeight) ratio = maxHeight / (fit * tall);
        const blocks = Math.max(1, Math.floor(fit * ratio / 9));
        p.backingW = blocks * 9;
        p.backingH = Math.max(blocks * 16, Math.floor(p.backingW * tall));
        const w = p.backingW / ratio, h = p.backingH / ratio;
        canvas.style.width = w + "px";
        canvas.style.height = h + "px";
        canvas.style.left = Math.floor((vw - w) / 2) + "px";
        canvas.style.top = Math.floor((vh - h) / 2) + "px";
    };
    p.layout();
    on(window, "resize", p.layout);
    if (window.visualViewport) on(window.visualViewport, "resize", p.layout);
    const send = function(kind, e) {
        const r = canvas.getBoundingClientRect();
        const x = (e.clientX - r.left) * canvas.width / Math.max(r.width, 1);
        const y = (e.clientY - r.top) * canvas.height / Math.max(r.height, 1);
        Module["_loopline_page_pointer"](kind, x, y);
    };
    on(canvas, "pointerdown", function(e) {
        if (!e.isPrimary || (e.pointerType === "mouse" && e.button !== 0)) return;
        e.preventDefault();
        p.down = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        send(0, e);
    });
    on(canvas, "pointermove", function(e) {
        if (e.pointerId === p.down) send(1, e);
    });
    const up = function(e) {
        if (e.pointerId !== p.down) return;
        p.down = -1;
        send(2, e);
    };
    on(canvas, "pointerup", up);
    on(canvas, "pointercancel", up);
    on(canvas, "contextmenu", function(e) { e.preventDefault(); });
    on(window, "keydown", function(e) {
        if (e.repeat) return;
        let k = e.key;
        if (k === " ") k = "Space";
        else if (k === "Enter") k = "Return";
        else if (k.length === 1) k = k.toUpperCase();
        const bytes = lengthBytesUTF8(k) + 1;
        const s = _malloc(bytes);
        stringToUTF8(k, s, bytes);
        Module["_loopline_page_key"](s);
        _free(s);
    });
    const hide = function(hidden) {
        if (hidden === p.hidden) return;
        p.hidden = hidden;
        Module["_loopline_page_hidden"](hidden ? 1 : 0);
    };
    on(document, "visibilitychange", function() { hide(document.visibilityState === "hidden"); });
    on(window, "pagehide", function() { hide(true); });
    on(window, "pageshow", function() { hide(document.visibilityState === "hidden"); });
});

EM_JS(void, loopline_page_unlisten, (void), {
    const p = Module.looplinePage;
    if (!p) return;
    for (const l of p.listeners) l[0].removeEventListener(l[1], l[2], l[3]);
    Module.looplinePage = null;
});

EM_JS(int, loopline_page_backing, (int height), {
    const p = Module.looplinePage;
    return height ? p.backingH : p.backingW;
});

EM_JS(float, loopline_page_to_css, (int vertical, float pixel), {
    const c = Module.looplinePage.canvas;
    const r = c.getBoundingClientRect();
    return vertical ? r.top + window.scrollY + pixel * r.height / Math.max(c.height, 1)
                    : r.left + window.scrollX + pixel * r.width / Math.max(c.width, 1);
});
// clang-format on

namespace engine {

PageEvents::PageEvents(const std::string& canvasId) {
    listening = this;
    loopline_page_listen(canvasId.c_str(), kMaxPixelRatio, kMaxBackingHeight);
}

PageEvents::~PageEvents() {
    loopline_page_unlisten();
    if (listening == this) listening = nullptr;
}

int PageEvents::backingWidth() const {
    return loopline_page_backing(0);
}

int PageEvents::backingHeight() const {
    return loopline_page_backing(1);
}

Vec2 PageEvents::PixelToPage(Vec2 pixel) const {
    return {loopline_page_to_css(0, pixel.x), loopline_page_to_css(1, pixel.y)};
}

}  // namespace engine
