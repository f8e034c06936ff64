#pragma once
// The page around the game: the canvas fitted to the window as the largest portrait box, its
// pixels at the screen's density; its pointer (mouse, pen or touch, one pointer) and the
// keyboard; and the page going out of sight and coming back.
#include <functional>
#include <string>

#include "platform/Math.h"

namespace engine {

class PageEvents {
  public:
    struct Pointer {
        enum class Kind { Down, Move, Up } kind;
        Vec2 pixel;  // on the canvas's backing store, origin top left
    };
    // The backing store is the canvas's CSS size times the screen's pixel ratio, at most this
    // ratio and this tall: past that a phone spends its time on pixels nobody can tell apart.
    static constexpr float kMaxPixelRatio = 3;
    static constexpr int kMaxBackingHeight = 3840;

    std::function<void(const Pointer&)> onPointer;
    std::function<void(const std::string& key)> onKey;  // names as the window's keyboard has them
    // The page is hidden (another tab, the phone's home screen, the page being left) or shown
    // again; also after it comes back from the browser's back/forward cache.
    std::function<void(bool hidden)> onHidden;

    // Starts listening on the canvas of that element id; one at a time.
    explicit PageEvents(const std::string& canvasId);
    ~PageEvents();
    PageEvents(const PageEvents&) = delete;
    PageEvents& operator=(const PageEvents&) = delete;

    // The backing store size the canvas should have now, in pixels.
    int backingWidth() const;
    int backingHeight() const;
    // A point of the backing store as CSS pixels of the page.
    Vec2 PixelToPage(Vec2 pixel) const;
};

}  // namespace engine
