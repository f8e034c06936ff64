#pragma once
// The outside services the game talks to, each behind an interface a real SDK could fill, with
// the stand-ins this machine uses: rewarded ads, analytics with remote configuration, the social
// network, haptics and the log.
#include <functional>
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
    virtual void Initialize(const std::string& key, const std::string& unitId) = 0;
    virtual bool IsReady() const = 0;
    virtual void Show() = 0;  // does nothing unless ready
    virtual void Update(float /*realDt*/) {}
    // Reported on the game thread when a shown advertisement is closed; `rewarded` tells
    // whether it was watched to the end.
    std::function<void(bool rewarded)> onClosed;
};

// Loads after a delay, fills a given share of requests, can be told to fail; "showing" is a
// sponsor card with a countdown that the player closes once it has run out.
class StandInAds : public RewardedAds {
  public:
    enum class State { Idle, Loading, Ready, Showing, Failed };
    float loadSeconds = 2;    // real seconds from a request to a filled ad
    float fill = 1;           // share of requests that get an ad, 0..1
    float showSeconds = 5;    // the card's countdown
    float retrySeconds = 10;  // after a failed load
    int failNext = 0;         // the next loads that fail outright

    void Initialize(const std::string& key, const std::string& unitId) override;
    bool IsReady() const override { return state_ == State::Ready; }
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
};

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void Start() = 0;
    virtual void ProgressionEvent(const std::string& status, const std::string& name) = 0;
    virtual bool RemoteConfigReady() const = 0;
    virtual std::string RemoteString(const std::string& key, const std::string& def) const = 0;
    // Told of every event (the script driver prints them).
    std::function<void(const std::string& status, const std::string& name)> observer;
};

// Appends events as JSON lines to analytics.jsonl in a folder; reads the remote configuration
// from remote_config.json there (an object of string, number or bool values) when started.
class FileAnalytics : public Analytics {
  public:
    explicit FileAnalytics(std::string folder) : folder_(std::move(folder)) {}
    void Start() override;
    void ProgressionEvent(const std::string& status, const std::string& name) override;
    bool RemoteConfigReady() const override { return ready_; }
    std::string RemoteString(const std::string& key, const std::string& def) const override;
    bool started() const { return started_; }

  private:
    std::string folder_;
    bool started_ = false, ready_ = false;
    std::vector<std::pair<std::string, std::string>> remote_;
};

class SocialNetwork {
  public:
    bool IsInitialized() const { return initialized_; }
    void Init() { initialized_ = true; }

  private:
    bool initialized_ = false;
};

class Haptics {
  public:
    void LightTap() { ++taps_; }
    int taps() const { return taps_; }

  private:
    int taps_ = 0;
};

}  // namespace engine
