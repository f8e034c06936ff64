#pragma once
// One run of the game, whatever drives it: the engine with the game's scenes from "Game" on,
// on a store and services handed in, advanced one Frame() at a time. The desktop window, the
// headless loop and a browser's main-loop callback all drive this same session.
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "saves/Backups.h"
#include "scenes/GameScenes.h"

class GameSession {
  public:
    struct Settings {
        uint64_t seed = 1;
        // Given: the clock starts here and moves with the game's real time, so runs repeat.
        // Not given: the services' clock (the machine's).
        std::optional<engine::LocalTime> clock;
        SceneConfig scenes;
        // Where the rolling backups are kept (a folder's files, localStorage); none: no backups.
        engine::TextStorage* backupShelf = nullptr;
        std::string backupPrefix;
    };

    GameSession(engine::PreferencesStore& store, engine::Services services,
                const Settings& settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One frame of `realDt` seconds; a set clock moves with it.
    void Frame(float realDt);
    // The game's quit step, as when the app closes; once.
    void Finish();

    engine::Engine& engine() { return *engine_; }
    const engine::Engine& engine() const { return *engine_; }
    // What the player has: "scene Game, cash 35, gems 0, level 1".
    std::string StateSummary() const;

  private:
    void BackUpWhenDue();

    engine::PreferencesStore& store_;
    std::optional<engine::LocalTime> clockStart_;
    engine::ManualClock* manualClock_ = nullptr;  // owned by the engine's services
    std::unique_ptr<engine::Engine> engine_;
    bool finished_ = false;
    std::optional<saves::Backups> backups_;
    saves::BackupClock backupClock_;
    bool backupTrouble_ = false;  // a refused backup has been reported
};
