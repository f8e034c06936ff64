#pragma once
// The desktop window: portrait, resizable, sharp on HiDPI screens; turns mouse, touch and keys
// into engine input at canvas coordinates and shows finished frames through one streaming texture,
// or through the window's own pixels where the only GL would run on the processor.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class Engine;

class SdlWindow {
  public:
    // Throws std::runtime_error (with SDL's reason) when no window can be opened.
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Hands this frame's events to the engine; false once the window was asked to close.
    bool PollEvents(Engine& engine);
    // The size of the picture to draw, in real pixels.
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    // A rectangle of the drawable, in real pixels.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Shows a frame of premultiplied ARGB8888 rows of the drawable size, of which only `changed`
    // differs from the frame shown before (all of it when null).
    void Present(const unsigned char* pixels, int stride, const std::vector<Area>* changed = nullptr);
    // Waits until an event comes or `seconds` pass; true when an event waits.
    bool WaitForEvent(double seconds);
    // Nothing of the window is seen: drawing can wait.
    bool minimized() const { return minimized_; }
    // Asks the window to close, as its close button would.
    void RequestClose();

  private:
    void Refit();
    Vec2 ToCanvas(float windowX, float windowY) const;
    void HandleEvent(const SDL_Event& e, Engine& engine);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's own pixels, when there is no renderer
    int drawW_ = 0, drawH_ = 0, texW_ = 0, texH_ = 0;
    bool open_ = true, pointerDown_ = false, minimized_ = false;
    bool exposed_ = true;  // the window's picture was lost: the next frame is shown whole
};

}  // namespace engine
