#pragma once
// The game in a browser page: the store on localStorage, WebAudio, the page's pointer and
// visibility, the session advanced once per animation frame by the real time between frames,
// drawn onto the page's canvas; and what the page offers scripts (window.loopline).
#include <deque>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "platform/FramePace.h"
#include "platform/Math.h"
#include "platform/PreferencesStore.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/PageEvents.h"
#include "platform/web/WebAudio.h"
#include "render/SceneRenderer.h"
#include "render/web/WebCanvas.h"

class WebGame : public ScriptHost {
  public:
    struct Settings {
        uint64_t seed = 1;
        std::optional<engine::LocalTime> clock;  // set: it moves on with the page's real time
    };
    // The page's canvas element and the content folder in the page's file system.
    static constexpr const char* kCanvasId = "game";
    static constexpr const char* kContentDir = "/content";
    // The rolling backups' keys in localStorage (the store's own start "loopline:").
    static constexpr const char* kBackupPrefix = "loopline-backup:";
    // As in the window: a frame never moves the game on by more than this.
    static constexpr float kMaxFrameTime = 0.1f;
    // frameMs() is the median over this many frames.
    static constexpr size_t kTimedFrames = 300;

    explicit WebGame(const Settings& settings);
    ~WebGame() override;

    // One animation frame: the real time since the last, the session's frame, the picture; at
    // rest every other animation frame is left out.
    void Frame(double nowMs);

    // What the page's paste brought (nothing: the player cancelled it).
    void Pasted(std::optional<std::string> text);
    // Whether the game still waits for a paste (the page opens its field only then).
    bool PasteAwaited();

    // window.loopline: one line of the script language, its output; throws ScriptError (or
    // another exception) with the game's message.
    std::string Command(const std::string& line);
    // Where the object of that name or path is on the page, in CSS pixels; nothing when it is
    // hidden, unknown or matches several.
    std::optional<engine::Vec2> Point(const std::string& name);
    // The median time of the last frames' logic and drawing, in ms.
    double FrameMs() const;

    // ScriptHost: frames of the fixed step, as the headless driver runs them (not drawn).
    engine::Engine& engine() override { return session_->engine(); }
    engine::PreferencesStore& prefs() override { return *prefs_; }
    bool RunFrames(long n) override;

  private:
    void Log(const std::string& line, bool warning = false);
    void Hidden(bool hidden);
    // The app's badge counts the gems that wait at the gem train's stop, set when they change.
    void ShowGemsOnBadge();
    void Draw();
    void AddClips();

    engine::LocalStorage storage_;
    bool storageNoticed_ = false;  // the storage's nearness to its quota has been shown
    std::unique_ptr<engine::PreferencesStore> prefs_;
    engine::WebAudio* audio_ = nullptr;  // owned by the engine's services
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<engine::PageEvents> page_;
    std::unique_ptr<WebCanvas> canvas_;
    SceneRenderer renderer_;
    std::ostringstream* capture_ = nullptr;  // a command's output while it runs
    std::deque<double> frameMs_;
    double previousMs_ = -1;
    engine::FramePace pace_;
    double drawnMs_ = -1;  // when the last frame was drawn
    int badgeGems_ = -1;    // none set yet: the first frame clears a badge left from before
    int64_t hiddenAt_ = 0;  // the clock's instant when the page went out of sight
    bool paused_ = false, readySent_ = false, clipsAdded_ = false;
};
