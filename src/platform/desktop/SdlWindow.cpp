#include "platform/desktop/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#if defined(__unix__)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/CanvasFit.h"
#include "platform/Engine.h"

namespace engine {

namespace {

// Whether the only GL here is one Mesa runs on the processor (llvmpipe, softpipe), asked of a
// hidden window's context.
bool ProbeEmulatedGl() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    bool emulated = false;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
        const std::string gl = name ? reinterpret_cast<const char*>(name) : "";
        emulated = gl.find("llvmpipe") != std::string::npos ||
                   gl.find("softpipe") != std::string::npos ||
                   gl.find("Software Rasterizer") != std::string::npos;
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return emulated;
}

// The GL driver stays mapped once loaded, tens of megabytes of it: where processes fork, a child
// asks, so the game itself never loads a driver it will not use. Called before SDL starts here.
bool EmulatedGl() {
#if defined(__unix__)
    const pid_t child = fork();
    if (child == 0) {
        const bool emulated = SDL_Init(SDL_INIT_VIDEO) == 0 && ProbeEmulatedGl();
        _exit(emulated ? 0 : 1);  // nothing of the parent's to flush or tear down here
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    return false;
#endif
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
    // A renderer or framebuffer named by the player is theirs to choose.
    const bool chosen =
        SDL_getenv("SDL_RENDER_DRIVER") || SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION");
    const bool emulatedGl = !chosen && EmulatedGl();
    // Right after the probe's connection has gone, a busy X server can refuse the next one for
    // a moment (seen under heavy load): a few tries a fifth of a second apart.
    bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    for (int tries = 1; !started && tries < 5; ++tries) {
        SDL_Delay(200);
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started)
        throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError());
    // Without a display SDL falls back to drawing off screen, a window nobody would see; that
    // driver is only taken when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        throw std::runtime_error("cannot start the display: no display found");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 270, 480);
    if (emulatedGl) {
        // A GL run on the processor costs more to present a frame than drawing it did, and its
        // driver holds tens of megabytes: the window's own pixels are shown instead, and SDL must
        // not put that surface on a GL texture of its own either.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        surface_ = SDL_GetWindowSurface(window_);
    }
    if (!surface_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_ && !surface_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_ && !surface_)
        throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
    Refit();
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlWindow::Refit() {
    if (!renderer_) {
        surface_ = SDL_GetWindowSurface(window_);  // a new one after each resize
        drawW_ = surface_ ? surface_->w : 1;
        drawH_ = surface_ ? surface_->h : 1;
        FitCanvasTo(static_cast<float>(drawW_), static_cast<float>(drawH_));
        return;
    }
    SDL_GetRendererOutputSize(renderer_, &drawW_, &drawH_);
    drawW_ = std::max(drawW_, 1);
    drawH_ = std::max(drawH_, 1);
    // A taller window lays the game out taller, up to 9:21.
    FitCanvasTo(static_cast<float>(drawW_), static_cast<float>(drawH_));
    if (texture_ && texW_ == drawW_ && texH_ == drawH_) return;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 drawW_, drawH_);
    texW_ = drawW_;
    texH_ = drawH_;
}

Vec2 SdlWindow::ToCanvas(float wx, float wy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Window points to drawable pixels, then undo the letterbox fit of the canvas.
    float px = wx * drawW_ / std::max(ww, 1), py = wy * drawH_ / std::max(wh, 1);
    return CanvasFit::Of(static_cast<float>(drawW_), static_cast<float>(drawH_)).ToCanvas({px, py});
}

void SdlWindow::HandleEvent(const SDL_Event& e, Engine& engine) {
    using T = PointerEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            pointerDown_ = true;
            engine.input().Push({T::Down, ToCanvas(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (pointerDown_) engine.input().Push({T::Drag, ToCanvas(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !pointerDown_) break;
            pointerDown_ = false;
            engine.input().Push({T::Up, ToCanvas(e.button.x, e.button.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            Vec2 p = ToCanvas(e.tfinger.x * ww, e.tfinger.y * wh);
            T t = e.type == SDL_FINGERDOWN ? T::Down : e.type == SDL_FINGERUP ? T::Up : T::Drag;
            engine.input().Push({t, p});
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) engine.input().PushKey(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Refit();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                exposed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimized_ = true;
                engine.Pause(true);
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) exposed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                minimized_ = false;
                engine.Pause(false);
            }
            break;
        default:
            break;
    }
}

bool SdlWindow::PollEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, engine);
    return open_;
}

void SdlWindow::Present(const unsigned char* pixels, int stride, const std::vector<Area>* changed) {
    const std::vector<Area> all{{0, 0, drawW_, drawH_}};
    if (!changed || exposed_) changed = &all;
    exposed_ = false;
    auto at = [&](const Area& a) {
        return pixels + static_cast<size_t>(a.y) * static_cast<size_t>(stride) +
               static_cast<size_t>(a.x) * 4;
    };
    if (!renderer_) {
        if (!surface_ || surface_->w != drawW_ || surface_->h != drawH_) return;
        if (changed->empty()) return;
        const Uint32 format = surface_->format->format;
        std::vector<SDL_Rect> rects;
        for (const Area& a : *changed) {
            auto* to = static_cast<unsigned char*>(surface_->pixels) +
                       static_cast<size_t>(a.y) * static_cast<size_t>(surface_->pitch) +
                       static_cast<size_t>(a.x) * surface_->format->BytesPerPixel;
            if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
                // The same words, the alpha unused: rows are copied, not converted pixel by pixel.
                for (int y = 0; y < a.h; ++y)
                    std::memcpy(to + static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch),
                                at(a) + static_cast<size_t>(y) * static_cast<size_t>(stride),
                                static_cast<size_t>(a.w) * 4);
            } else {
                SDL_ConvertPixels(a.w, a.h, SDL_PIXELFORMAT_ARGB8888, at(a), stride, format, to,
                                  surface_->pitch);
            }
            rects.push_back({a.x, a.y, a.w, a.h});
        }
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        return;
    }
    for (const Area& a : *changed) {
        const SDL_Rect r{a.x, a.y, a.w, a.h};
        SDL_UpdateTexture(texture_, &r, at(a), stride);
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::WaitForEvent(double seconds) {
    const int ms = static_cast<int>(seconds * 1000);
    if (ms <= 0) return SDL_PollEvent(nullptr) != 0;
    return SDL_WaitEventTimeout(nullptr, ms) != 0;
}

void SdlWindow::RequestClose() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace engine
