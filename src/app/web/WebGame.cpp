#include "app/web/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/Script.h"
#include "economy/PrefKeys.h"
#include "economy/StoredBounds.h"
#include "offline/OfflineEarn.h"
#include "platform/Camera.h"
#include "platform/CanvasFit.h"
#include "platform/Engine.h"
#include "platform/ScreenShape.h"
#include "platform/Ui.h"
#include "saves/SaveCode.h"
#include "sound/SoundBank.h"
#include "worldmap/GemTrip.h"

// clang-format off
EM_JS(void, loopline_console, (int level, const char* line), {
    const text = UTF8ToString(line);
    if (level) console.warn(text); else console.log(text);
});

// The badge of the app on the home screen, where the browser has one (a promise refused outside
// an installed app is no fault of the game's).
EM_JS(void, loopline_app_badge, (int count), {
    if (!navigator.setAppBadge) return;
    const done = count > 0 ? navigator.setAppBadge(count) : navigator.clearAppBadge();
    if (done && done.catch) done.catch(function () {});
});

// A save code to the Clipboard API, and offered as a file download too, where the clipboard is
// refused (no focus, no permission, a plain http page).
EM_JS(void, loopline_copy_code, (const char* text), {
    const code = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(code).catch(function () {});
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([code + "\n"], { type: "text/plain" }));
    link.download = "loopline-save.txt";
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
});

// A pasted code, read from the Clipboard API where the browser lets the page (it may ask the
// player first); where it does not, or the clipboard holds no code, the page's own field takes
// the paste, unless the game has stopped waiting meanwhile (its panel closed while the browser
// asked). What came (or nothing, when the player cancelled) goes to loopline_pasted.
EM_JS(void, loopline_request_paste, (const char* mark), {
    const codeMark = UTF8ToString(mark);
    const deliver = function (text) {
        if (text === null) { Module["_loopline_pasted"](0); return; }
        const bytes = lengthBytesUTF8(text) + 1;
        const at = _malloc(bytes);
        stringToUTF8(text, at, bytes);
        Module["_loopline_pasted"](at);
        _free(at);
    };
    const field = function () {
        if (!Module["_loopline_paste_awaited"]()) return;
        const form = document.getElementById("paste");
        if (!form) { deliver(null); return; }
        const box = form.querySelector("textarea");
        const done = function (text) {
            form.hidden = true;
            form.onsubmit = form.onkeydown = form.onreset = null;
            deliver(text);
        };
        form.onsubmit = function (e) { e.preventDefault(); done(box.value); };
        form.onreset = function (e) { e.preventDefault(); done(null); };
        form.onkeydown = function (e) {
            e.stopPropagation();
            if (e.key === "Escape") done(null);
            else if (e.key === "Enter" && !e.shiftKey) { e.preventDefault(); done(box.value); }
        };
        box.value = "";
        form.hidden = false;
        box.focus();
    };
    if (!navigator.clipboard || !navigator.clipboard.readText) { field(); return; }
    navigator.clipboard.readText().then(function (text) {
        if (text.indexOf(codeMark) >= 0) deliver(text); else field();
    }, field);
});

// Asks that the page's storage be kept (browsers may otherwise clear it under pressure), and
// looks at its use now and then: past 90 % of the quota a flag is up for the game to show.
EM_JS(void, loopline_watch_storage, (void), {
    if (!navigator.storage) return;
    if (navigator.storage.persist) navigator.storage.persist().catch(function () {});
    if (!navigator.storage.estimate) return;
    const look = function () {
        navigator.storage.estimate().then(function (e) {
            window.looplineStorageNearlyFull = e.quota > 0 && e.usage / e.quota > 0.9;
        }).catch(function () {});
    };
    look();
    setInterval(look, 30000);
});

EM_JS(int, loopline_storage_nearly_full, (void), {
    return window.looplineStorageNearlyFull ? 1 : 0;
});

EM_JS(void, loopline_page_ready, (void), {
    const api = window.loopline;
    if (api && api._resolveReady) api._resolveReady({ firstFrameMs: performance.now() });
});
// clang-format on

WebGame::WebGame(const Settings& settings) {
    // Trouble with the store is a warning in the console; the game's own lines are plain logs.
    engine::StoreOptions storeOptions;
    storeOptions.log.sink = [this](const std::string& line) { Log(line, true); };
    storeOptions.bound = StoredBounds::Bound;
    engine::Log warn;
    warn.sink = [this](const std::string& line) { Log(line, true); };
    prefs_ = std::make_unique<engine::PreferencesStore>(
        std::make_unique<engine::TextStoragePrefsBackend>(storage_, warn), storeOptions);

    engine::Services services;
    auto ads = std::make_unique<engine::StandInAds>();
    ads->Initialize(LOOPLINE_ADS_KEY, LOOPLINE_ADS_UNIT);
    services.ads = std::move(ads);
    // The page's file system keeps the events for this visit; no remote configuration there.
    auto analytics = std::make_unique<engine::FileAnalytics>("/tmp");
    analytics->observer = [this](const std::string& status, const std::string& name) {
        Log("analytics: " + status + " " + name);
    };
    services.analytics = std::move(analytics);
    services.clock = std::make_unique<engine::SystemClock>();
    auto audio = std::make_unique<engine::WebAudio>();
    audio_ = audio.get();
    services.audio = std::move(audio);
    services.log.sink = [this](const std::string& line) { Log(line); };

    GameSession::Settings game;
    game.seed = settings.seed;
    game.clock = settings.clock;
    game.scenes.contentDir = kContentDir;
    // The rolling backups beside the game in localStorage, under a prefix of their own that the
    // store's keys never start with: seventeen codes of some 10 KB at most.
    game.backupShelf = &storage_;
    game.backupPrefix = kBackupPrefix;
    session_ = std::make_unique<GameSession>(*prefs_, std::move(services), game);
    engine::Clipboard& clipboard = session_->engine().services().clipboard;
    clipboard.systemSet = [](const std::string& text) { loopline_copy_code(text.c_str()); };
    clipboard.systemRequest = [] {
        loopline_request_paste(std::string(saves::SaveCode::kPrefix).c_str());
    };
    loopline_watch_storage();

    // The canvas first: a page without it stops here with the canvas's own error.
    canvas_ = std::make_unique<WebCanvas>(std::string(kCanvasId));
    pace_.Input(emscripten_get_now() / 1000);  // opening the page is playing
    renderer_.SetChanges(SceneRenderer::Changes::Clipped);
    page_ = std::make_unique<engine::PageEvents>(kCanvasId);
    page_->onPointer = [this](const engine::PageEvents::Pointer& p) {
        using Kind = engine::PageEvents::Pointer::Kind;
        using Type = engine::PointerEvent::Type;
        const auto fit = engine::CanvasFit::Of(static_cast<float>(canvas_->width()),
                                               static_cast<float>(canvas_->height()));
        const Type t = p.kind == Kind::Down ? Type::Down
                       : p.kind == Kind::Up ? Type::Up
                                            : Type::Drag;
        engine().input().Push({t, fit.ToCanvas(p.pixel)});
        pace_.Input(emscripten_get_now() / 1000);
    };
    page_->onKey = [this](const std::string& key) {
        engine().input().PushKey(key);
        pace_.Input(emscripten_get_now() / 1000);
    };
    page_->onHidden = [this](bool hidden) { Hidden(hidden); };
}

WebGame::~WebGame() {
    page_.reset();
    session_.reset();  // its quit step runs while the store is open
    prefs_->FlushOnQuit();
}

void WebGame::Frame(double nowMs) {
    if (engine().input().pointerDown()) pace_.Input(nowMs / 1000);  // a finger held still
    if (!pace_.Due(nowMs / 1000, drawnMs_ < 0 ? -1 : drawnMs_ / 1000)) return;
    drawnMs_ = nowMs;
    const double started = emscripten_get_now();
    const double dt = previousMs_ < 0 ? 0 : (nowMs - previousMs_) / 1000;
    previousMs_ = nowMs;
    session_->Frame(static_cast<float>(std::clamp(dt, 0.0, static_cast<double>(kMaxFrameTime))));
    // Said once each time the storage comes near its quota, before a save is refused.
    const bool nearlyFull = loopline_storage_nearly_full() != 0;
    if (nearlyFull && !storageNoticed_)
        prefs_->SetNotice(
            "The browser's storage is nearly full: export the save code from the "
            "settings to keep it safe");
    storageNoticed_ = nearlyFull;
    ShowGemsOnBadge();
    Draw();
    frameMs_.push_back(emscripten_get_now() - started);
    if (frameMs_.size() > kTimedFrames) frameMs_.pop_front();
    if (!readySent_) {
        readySent_ = true;
        loopline_page_ready();
    } else if (!clipsAdded_) {
        // Made after the first picture is up, so the synthesiser does not hold it back; the
        // sound starts only with the first touch anyway.
        AddClips();
    }
}

void WebGame::Pasted(std::optional<std::string> text) {
    engine().services().clipboard.Deliver(std::move(text));
}

bool WebGame::PasteAwaited() {
    return engine().services().clipboard.pasteAwaited();
}

bool WebGame::RunFrames(long n) {
    for (long i = 0; i < n; ++i) session_->Frame(engine::kFixedStep);
    return true;
}

std::string WebGame::Command(const std::string& line) {
    std::istringstream in(line);
    const Script script = Script::Parse(in, "command");
    std::ostringstream out;
    capture_ = &out;
    try {
        ScriptRunner(*this, out).Run(script);
    } catch (...) {
        capture_ = nullptr;
        throw;
    }
    capture_ = nullptr;
    return out.str();
}

std::optional<engine::Vec2> WebGame::Point(const std::string& name) {
    engine::Scene& scene = engine().scene();
    engine::GameObject* o = nullptr;
    try {
        o = scene.TryLookup(name);
    } catch (const engine::LookupError&) {
        return std::nullopt;
    }
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    engine::Vec2 at;
    if (const auto* rect = o->GetComponent<engine::UiRect>()) {
        const engine::Rect r = rect->CanvasRect();
        at = {r.x + r.w / 2, r.y + r.h / 2};
    } else if (const auto* camera = scene.FindObjectOfType<engine::Camera>()) {
        at = camera->WorldToCanvas(o->position());
    } else {
        return std::nullopt;
    }
    if (at.x < 0 || at.y < 0 || at.x > engine::kCanvasWidth || at.y > engine::CanvasHeight())
        return std::nullopt;  // off the screen
    const auto fit = engine::CanvasFit::Of(static_cast<float>(canvas_->width()),
                                           static_cast<float>(canvas_->height()));
    return page_->PixelToPage(fit.ToPixels(at));
}

double WebGame::FrameMs() const {
    if (frameMs_.empty()) return 0;
    std::vector<double> sorted(frameMs_.begin(), frameMs_.end());
    const size_t mid = sorted.size() / 2;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(mid), sorted.end());
    return sorted[mid];
}

void WebGame::Log(const std::string& line, bool warning) {
    if (capture_)
        *capture_ << line << '\n';
    else
        loopline_console(warning ? 1 : 0, line.c_str());
}

void WebGame::Hidden(bool hidden) {
    if (hidden == paused_) return;
    paused_ = hidden;
    // As a phone app going to the background: the time is recorded and the store written, so
    // a page closed now pays the time away when it opens again.
    const int64_t now = engine().services().clock->NowZoned().Instant();
    engine().Pause(hidden);
    audio_->SetPaused(hidden);
    if (hidden) {
        hiddenAt_ = now;
        return;
    }
    previousMs_ = -1;  // the time out of sight is not one long frame
    // A page keeps no frames while out of sight. Back after long enough for the bonus, the
    // scene starts again as the app would after the system ended it: the time away pays its
    // bonus and moves the gem train and the shop's multiplier on.
    if (now - hiddenAt_ >= int64_t{OfflineEarn::kMinMinutes} * 60)
        engine().LoadScene(engine().scene().name());
}

void WebGame::ShowGemsOnBadge() {
    const int gems = prefs_->GetInt(PrefKeys::GemsReady, 0) == 1
                         ? gem_trip::StopGems(prefs_->GetInt(PrefKeys::StopNum, 0))
                         : 0;
    if (gems == badgeGems_) return;
    badgeGems_ = gems;
    loopline_app_badge(gems);
}

void WebGame::Draw() {
    const int w = page_->backingWidth(), h = page_->backingHeight();
    if (canvas_->width() != w || canvas_->height() != h) {
        canvas_->Resize(w, h);  // which clears it
        renderer_.Forget();
    }
    engine::FitCanvasTo(static_cast<float>(w), static_cast<float>(h));
    renderer_.Draw(*canvas_, engine().scene(), engine().time().realtime);
}

void WebGame::AddClips() {
    clipsAdded_ = true;
    for (const sound::Clip& clip : sound::MakeClips())
        audio_->AddClip(clip.name, clip.samples, sound::kRate);
}
