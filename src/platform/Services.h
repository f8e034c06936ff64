#pragma once
// The outside services the game talks to, each behind an interface a real SDK could fill, with
// the stand-ins this machine uses: rewarded ads, analytics with remote configuration, the social
// network, haptics and the log.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    // Lines go to standard output unless a sink is set.
    std::function<void(const std::string&)> sink;
    void Line(const std::string& text) const;
};

class RewardedAds {
  public:
    virtual ~RewardedAds() = default;
    // Sets the service key and the rewarded unit, starts the service and loads a first ad.
    virtual void Initialize(const std::string& key, const std::string& unitId) = 0;
    virtual bool Initialized() const = 0;
    virtual bool IsReady() const = 0;
    // Asks for an advertisement of the unit; one loading, loaded or showing is kept.
    virtual void Load() = 0;
    virtual void Show() = 0;  // does nothing unless ready
    virtual void Update(float /*realDt*/) {}
    // A setting of the service by name; false when the service has no such setting or the
    // value is not one of its values.
    virtual bool Configure(const std::string& /*name*/, const std::string& /*value*/) {
        return false;
    }

    // Reported on the game thread. A failed load is loaded again by whoever listens to
    // onLoadFailed, and a failed display by whoever listens to onDisplayFailed; with nobody
    // listening the service tries again by itself.
    std::function<void()> onLoaded;
    std::function<void(int errorCode)> onLoadFailed;
    std::function<void(int errorCode)> onDisplayFailed;
    std::function<void()> onDisplayed;
    // A shown advertisement was closed; `rewarded` tells whether it was watched to the end.
    std::function<void(bool rewarded)> onClosed;
};

// Loads after a delay, fills a given share of requests, can be told to fail; "showing" is a
// sponsor card with a countdown that the player closes once it has run out.
class StandInAds : public RewardedAds {
  public:
    enum class State { Idle, Loading, Ready, Showing, Failed };
    // Switches for tests and for players who want no card: every ad fills; no load ever
    // finishes (no ad is offered, nothing fails); every load fails; every ad loads but fails
    // to show.
    enum class Mode { Fills, NeverFills, LoadFails, DisplayFails };
    static constexpr int kNoFill = 204, kLoadFailed = 2, kDisplayFailed = 3;  // error codes

    float loadSeconds = 2;    // real seconds from a request to a filled ad
    float fill = 1;           // share of requests that get an ad, 0..1
    float showSeconds = 5;    // the card's countdown
    float retrySeconds = 10;  // after a failed load, when nobody listens to the failure
    int failNext = 0;         // the next loads that fail outright
    Mode mode = Mode::Fills;

    // The switch by its name: "fills", "never-fills", "load-fails", "display-fails".
    static bool ParseMode(const std::string& name, Mode& mode);
    // The setting "StandInAds" is the switch by its name.
    bool Configure(const std::string& name, const std::string& value) override {
        return name == "StandInAds" && ParseMode(value, mode);
    }

    void Initialize(const std::string& key, const std::string& unitId) override;
    bool Initialized() const override { return initialized_; }
    bool IsReady() const override { return state_ == State::Ready; }
    void Load() override;
    void Show() override;
    void Update(float realDt) override;
    // The card's close button: rewarded only once the countdown has run out.
    void Close();

    State state() const { return state_; }
    float secondsLeft() const { return timer_; }
    bool canClose() const { return state_ == State::Showing && timer_ <= 0; }
    const std::string& key() const { return key_; }
    const std::string& unitId() const { return unit_; }
    int shownCount() const { return shown_; }

  private:
    void Request();
    State state_ = State::Idle;
    float timer_ = 0;
    std::string key_, unit_;
    unsigned draws_ = 0;
    int shown_ = 0;
    bool initialized_ = false;
};

// One top-level value of the remote configuration: its kind as the file wrote it, and its
// text (numbers exactly as written).
struct RemoteValue {
    enum class Kind { Missing, Number, String, Bool, Null, List, Object };
    Kind kind = Kind::Missing;
    std::string text;
};
// "a number", "a text", "true or false", ... for a log line.
const char* KindWords(RemoteValue::Kind kind);

class Analytics {
  public:
    virtual ~Analytics() = default;
    // Reads the remote configuration; a file that is there but cannot be used is said on `log`.
    virtual void Start(const Log& log) = 0;
    virtual void ProgressionEvent(const std::string& status, const std::string& name) = 0;
    virtual bool RemoteConfigReady() const = 0;
    virtual RemoteValue Remote(const std::string& key) const = 0;
    // The text of a number, text or true/false value; `def` for anything else or none.
    std::string RemoteString(const std::string& key, const std::string& def) const;
    // Told of every event (the script driver prints them).
    std::function<void(const std::string& status, const std::string& name)> observer;
};

// Appends events as JSON lines to analytics.jsonl in a folder; reads the remote configuration
// from remote_config.json there (an object) when started.
class FileAnalytics : public Analytics {
  public:
    // A remote configuration past this is no configuration of ours: refused, not read.
    static constexpr std::size_t kMaxConfigBytes = 64 << 10;

    explicit FileAnalytics(std::string folder) : folder_(std::move(folder)) {}
    void Start(const Log& log) override;
    void ProgressionEvent(const std::string& status, const std::string& name) override;
    bool RemoteConfigReady() const override { return ready_; }
    RemoteValue Remote(const std::string& key) const override;
    bool started() const { return started_; }

  private:
    std::string folder_;
    bool started_ = false, ready_ = false;
    std::vector<std::pair<std::string, RemoteValue>> remote_;
};

class SocialNetwork {
  public:
    bool IsInitialized() const { return initialized_; }
    void Init() { initialized_ = true; }

  private:
    bool initialized_ = false;
};

// The clipboard: the system's where there is one (the window hands over its own), else a text
// kept here (headless runs and tests).
class Clipboard {
  public:
    std::function<void(const std::string&)> systemSet;
    std::function<std::optional<std::string>()> systemGet;
    // Where reading takes a while (the page asks the browser, then the player): starts a read
    // that hands its text to Deliver later, on the game thread. Unset: a paste is read at once.
    std::function<void()> systemRequest;

    // What a paste brought: no text when the player gave none.
    struct Pasted {
        std::optional<std::string> text;
    };

    void SetText(const std::string& text) {
        text_ = text;
        if (systemSet) systemSet(text);
    }
    std::string Text() const {
        if (systemGet)
            if (auto t = systemGet()) return *t;
        return text_;
    }
    // A paste asked for: TakePasted has it at once, or once the system has read it.
    void RequestPaste();
    // The system's answer to RequestPaste; one nobody waits for any more is dropped.
    void Deliver(std::optional<std::string> text);
    // The paste that came since RequestPaste, once; nothing while it is on its way.
    std::optional<Pasted> TakePasted();
    // The paste asked for is no longer wanted (its panel closed).
    void ForgetPaste();
    bool pasteAwaited() const { return awaited_; }

  private:
    std::string text_;
    bool awaited_ = false;
    std::optional<Pasted> pasted_;
};

class Haptics {
  public:
    void LightTap() { ++taps_; }
    int taps() const { return taps_; }

  private:
    int taps_ = 0;
};

}  // namespace engine
