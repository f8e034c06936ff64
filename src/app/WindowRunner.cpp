#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <thread>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/desktop/DataDir.h"
#include "platform/desktop/SdlWindow.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"

namespace {

using Clock = std::chrono::steady_clock;

float SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<float>(to - from).count();
}

}  // namespace

int WindowRunner::Run(const Options& options, std::ostream& out, const std::atomic<bool>* stop) {
    // The window first: without a display nothing else is worth starting.
    std::unique_ptr<engine::SdlWindow> opened;
    try {
        opened = std::make_unique<engine::SdlWindow>("Loopline", kWindowWidth, kWindowHeight);
    } catch (const std::runtime_error& e) {
        throw NoWindow(e.what());
    }
    engine::SdlWindow& window = *opened;

    HeadlessRunner::Settings settings;
    settings.dataDir = engine::ResolveDataDir(options.dataDir);
    settings.seed = options.seed;
    settings.clock = options.clock;
    settings.stop = stop;
    HeadlessRunner game(settings, out);
    engine::Engine& engine = game.engine();

    SceneRenderer renderer;
    std::unique_ptr<CairoCanvas> frame;
    const auto period =
        std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(kFramePeriod));
    Clock::time_point frameStart = Clock::now(), previousStart = frameStart;
    while (!game.stopRequested() && window.PollEvents(engine)) {
        game.Step(std::clamp(SecondsBetween(previousStart, frameStart), 0.0f, kMaxFrameTime));

        // The picture is drawn in real pixels, so it stays sharp on a HiDPI screen.
        if (!window.minimized()) {
            int w = window.drawableWidth(), h = window.drawableHeight();
            if (!frame || frame->width() != w || frame->height() != h)
                frame = std::make_unique<CairoCanvas>(w, h);
            renderer.Draw(*frame, engine.scene(), engine.time().realtime);
            window.Present(frame->data(), frame->stride());
        }
        if (options.readyLine && engine.time().frameCount == 1) out << "ready" << std::endl;

        // With vsync the present already waited; otherwise this keeps to 60 frames a second.
        std::this_thread::sleep_until(frameStart + period);
        previousStart = frameStart;
        frameStart = Clock::now();
    }
    game.Finish();

    char line[64];
    std::snprintf(line, sizeof line, "window: %ld frames, %.3f s, ", engine.time().frameCount,
                  engine.time().realtime);
    out << line << game.StateSummary() << std::endl;
    return 0;
}
