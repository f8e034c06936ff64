// The game in a browser: the page's query read as the command line's --clock and --seed, the
// game on the page's canvas, one frame per animation frame, and window.loopline's calls.
#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/web/WebGame.h"

namespace {

std::unique_ptr<WebGame> game;
std::string lastAnswer;  // what the last call handed to the page, alive until the next

// clang-format off
EM_JS(char*, loopline_query, (void), {
    let args = "";
    const q = new URLSearchParams(window.location.search);
    for (const name of ["clock", "seed"]) {
        const v = q.get(name);
        // One word each, whatever the address holds: a line break cannot start another option.
        if (v !== null) {
            const word = v.split(String.fromCharCode(13)).join(" ")
                             .split(String.fromCharCode(10)).join(" ");
            args += "--" + name + "=" + word + "\n";
        }
    }
    const bytes = lengthBytesUTF8(args) + 1;
    const out = _malloc(bytes);
    stringToUTF8(args, out, bytes);
    return out;
});

EM_JS(void, loopline_warn, (const char* message), {
    console.warn(UTF8ToString(message));
});

EM_JS(void, loopline_fail, (const char* message), {
    const text = UTF8ToString(message);
    console.error(text);
    const api = window.loopline;
    if (api && api._fail) api._fail(text);
});
// clang-format on

// The query as the words of a command line: `?clock=2026-01-31T08:00:00&seed=7` gives
// --clock=2026-01-31T08:00:00 --seed=7.
std::vector<std::string> QueryArgs() {
    char* text = loopline_query();
    std::string all(text);
    std::free(text);
    std::vector<std::string> args;
    size_t from = 0;
    for (size_t at; (at = all.find('\n', from)) != std::string::npos; from = at + 1)
        args.push_back(all.substr(from, at - from));
    return args;
}

void Stop(const std::string& why) {
    emscripten_cancel_main_loop();
    loopline_fail(("loopline: " + why).c_str());
}

void OneFrame() {
    try {
        game->Frame(emscripten_get_now());
    } catch (const std::exception& e) {
        Stop(e.what());
    }
}

}  // namespace

// window.loopline's calls (the page's glue wraps them).
extern "C" {
// The command's output; *ok is 0 when it failed, the answer then being the game's message.
EMSCRIPTEN_KEEPALIVE const char* loopline_command(const char* line, int* ok) {
    *ok = 0;
    if (!game) {
        lastAnswer = "the game is not running";
        return lastAnswer.c_str();
    }
    try {
        lastAnswer = game->Command(line);
        *ok = 1;
    } catch (const std::exception& e) {
        lastAnswer = e.what();
    }
    return lastAnswer.c_str();
}
// 1 with the point in xy[0], xy[1] (CSS pixels of the page); 0 when hidden or unknown.
EMSCRIPTEN_KEEPALIVE int loopline_point(const char* name, float* xy) {
    if (!game) return 0;
    auto p = game->Point(name);
    if (!p) return 0;
    xy[0] = p->x;
    xy[1] = p->y;
    return 1;
}
// The page's answer to a paste the game asked for: the text, or null when the player gave none.
EMSCRIPTEN_KEEPALIVE void loopline_pasted(const char* text) {
    if (!game) return;
    try {
        game->Pasted(text ? std::optional<std::string>(text) : std::nullopt);
    } catch (const std::exception& e) {
        Stop(e.what());
    }
}
EMSCRIPTEN_KEEPALIVE int loopline_paste_awaited() {
    return game && game->PasteAwaited() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE double loopline_frame_ms() {
    return game ? game->FrameMs() : 0;
}
}

int main() {
    try {
        WebGame::Settings settings;
        try {
            const Options options = ParseOptions(QueryArgs());
            settings.seed = options.seed;
            settings.clock = options.clock;
        } catch (const UsageError& e) {
            // A page address typed by hand: the game still starts, with its defaults.
            loopline_warn(
                ("loopline: " + std::string(e.what()) + " (the query is left out)").c_str());
        }
        game = std::make_unique<WebGame>(settings);
    } catch (const std::exception& e) {
        loopline_fail(("loopline: " + std::string(e.what())).c_str());
        return 1;
    }
    // One frame per animation frame of the page; main returns and the page keeps the game.
    emscripten_set_main_loop(OneFrame, 0, 0);
    return 0;
}
