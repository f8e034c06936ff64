#pragma once
// A player the balance simulator puts in front of the game: it looks at the game's state and
// presses the game's own controls (or taps the city), as a player would, once each time it is
// asked to act.
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/Math.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

class Bot {
  public:
    enum class Strategy {
        Idle,    // takes each level-up as soon as it is offered, and nothing else
        Greedy,  // also the cheapest affordable upgrade, line resets, cities, missions, gems
        Active,  // also taps the trains, golden trains, timed boosts and every advertisement
    };
    static std::optional<Strategy> Parse(const std::string& name);
    static const char* Name(Strategy s);

    Bot(Strategy strategy, engine::Engine& engine) : strategy_(strategy), engine_(engine) {}

    // One look at the game and what follows from it. Presses act at once; a tap is sent with
    // the next frame.
    void Act();
    // Upgrades, cities and line resets bought so far.
    long purchases() const { return purchases_; }

  private:
    bool Greedy() const { return strategy_ != Strategy::Idle; }
    bool Active() const { return strategy_ == Strategy::Active; }
    engine::Scene& scene() const;
    // Clicks the button `name` when it is shown; false when it is not.
    bool Press(const std::string& name);
    bool Shown(const std::string& name) const;
    // The scene's object at `name`, or none; looked up again once anything was made or removed.
    engine::GameObject* Find(const std::string& name) const;

    void ActInCity();
    void ActOnMap();
    void TakePanels();
    void BuyUpgrades();
    void ResetFullLines();
    void ClaimMissions();
    void TapTrains();
    bool WantsMap() const;

    Strategy strategy_;
    engine::Engine& engine_;
    long purchases_ = 0;
    double nextLineTap_ = 0;
    mutable std::unordered_map<std::string, engine::GameObject*> found_;
    mutable long foundAt_ = -1;  // the scene's revision they were found at
};
