#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include <SDL.h>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/FramePace.h"
#include "platform/Input.h"
#include "platform/desktop/ContentDir.h"
#include "platform/desktop/DataDir.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlWindow.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "sound/SoundBank.h"

namespace {

using Clock = std::chrono::steady_clock;

float SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<float>(to - from).count();
}

// One frame of play at a time: the window's events, the session's frame by the real time since
// the last, and the picture. The desktop paces it; a browser's main loop would call Frame alone.
class WindowFrames {
  public:
    WindowFrames(engine::SdlWindow& window, HeadlessRunner& game, bool readyLine, std::ostream& out)
        : window_(window), game_(game), readyLine_(readyLine), out_(out) {
        pace_.Input(Seconds(Clock::now()));  // opening the game is playing it
    }

    // false once the window closed or a stop was asked for.
    bool Frame() {
        const Clock::time_point now = Clock::now();
        if (game_.stopRequested() || !window_.PollEvents(game_.engine())) return false;
        const engine::Input& input = game_.engine().input();
        if (input.pending() || input.pointerDown()) pace_.Input(Seconds(now));
        const float dt = started_ ? SecondsBetween(previous_, now) : 0.0f;
        started_ = true;
        previous_ = now;
        game_.session().Frame(std::clamp(dt, 0.0f, WindowRunner::kMaxFrameTime));
        Draw();
        if (readyLine_ && game_.engine().time().frameCount == 1) out_ << "ready" << std::endl;
        return true;
    }

    // With vsync the present already waited; otherwise this keeps to 60 frames a second, or
    // 30 at rest, when the first event ends the wait so that play gets its rate back at once.
    void WaitForNextFrame() {
        const double period = pace_.Period(Seconds(Clock::now()));
        const Clock::time_point due =
            previous_ + std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(period));
        if (period > engine::FramePace::kPlayPeriod)
            window_.WaitForEvent(SecondsBetween(Clock::now(), due));
        else
            std::this_thread::sleep_until(due);
    }

  private:
    // The picture is drawn in real pixels, so it stays sharp on a HiDPI screen.
    void Draw() {
        if (window_.minimized()) return;
        const int w = window_.drawableWidth(), h = window_.drawableHeight();
        if (!canvas_ || canvas_->width() != w || canvas_->height() != h)
            canvas_ = std::make_unique<CairoCanvas>(w, h);
        engine::Engine& engine = game_.engine();
        renderer_.Draw(*canvas_, engine.scene(), engine.time().realtime);
        if (renderer_.lastWhole()) {
            window_.Present(canvas_->data(), canvas_->stride());
            return;
        }
        changed_.clear();
        for (const PixelRect& r : renderer_.lastRegion()) changed_.push_back({r.x, r.y, r.w, r.h});
        window_.Present(canvas_->data(), canvas_->stride(), &changed_);
    }

    static double Seconds(Clock::time_point t) {
        return std::chrono::duration<double>(t.time_since_epoch()).count();
    }

    engine::SdlWindow& window_;
    HeadlessRunner& game_;
    bool readyLine_;
    std::ostream& out_;
    SceneRenderer renderer_;
    std::unique_ptr<CairoCanvas> canvas_;
    std::vector<engine::SdlWindow::Area> changed_;
    engine::FramePace pace_;
    Clock::time_point previous_{};
    bool started_ = false;
};

// The window's sound with the game's clips, or silence with one line saying why.
std::unique_ptr<engine::Audio> OpenSound(std::ostream& out) {
    std::string why;
    if (auto audio = engine::SdlAudio::Open(why)) {
        for (sound::Clip& clip : sound::MakeClips())
            audio->AddClip(clip.name, std::move(clip.samples));
        return audio;
    }
    out << "sound: off (" << why << ")" << std::endl;
    return nullptr;
}

}  // namespace

int WindowRunner::Run(const Options& options, std::ostream& out, const std::atomic<bool>* stop) {
    // The content and the window first: without either nothing else is worth starting, and
    // nothing is written before both are there.
    HeadlessRunner::Settings settings;
    settings.contentDir = engine::FindContentDir(options.contentDir);
    std::unique_ptr<engine::SdlWindow> opened;
    try {
        opened = std::make_unique<engine::SdlWindow>("Loopline", kWindowWidth, kWindowHeight);
    } catch (const std::runtime_error& e) {
        throw NoWindow(e.what());
    }

    settings.dataDir = engine::ResolveDataDir(options.dataDir, /*aSaveToReadWill=*/true);
    settings.seed = options.seed;
    settings.clock = options.clock;
    settings.stop = stop;
    settings.ads = options.ads;
    HeadlessRunner game(settings, out, OpenSound(out));
    // The settings panel's save codes go through the system's clipboard.
    engine::Clipboard& clipboard = game.engine().services().clipboard;
    clipboard.systemSet = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    clipboard.systemGet = []() -> std::optional<std::string> {
        char* text = SDL_GetClipboardText();
        std::optional<std::string> out;
        if (text && *text) out = text;
        SDL_free(text);
        return out;
    };

    WindowFrames frames(*opened, game, options.readyLine, out);
    while (frames.Frame()) frames.WaitForNextFrame();
    game.Finish();

    const engine::GameTime& t = game.engine().time();
    char line[64];
    std::snprintf(line, sizeof line, "window: %ld frames, %.3f s, ", t.frameCount, t.realtime);
    out << line << game.StateSummary() << std::endl;
    return game.ExitCode(std::cerr);
}
