#include "app/GameSession.h"

#include <cmath>

#include "economy/CostsData.h"
#include "economy/PrefKeys.h"

GameSession::GameSession(engine::PreferencesStore& store, engine::Services services,
                         const Settings& settings)
    : store_(store), clockStart_(settings.clock) {
    if (clockStart_) {
        auto clock = std::make_unique<engine::ManualClock>(*clockStart_);
        manualClock_ = clock.get();
        services.clock = std::move(clock);
    }
    engine_ = std::make_unique<engine::Engine>(store_, std::move(services), settings.seed);
    RegisterGameScenes(*engine_, settings.scenes);
    engine_->LoadScene("Game");
    if (settings.backupShelf) {
        backups_.emplace(*settings.backupShelf, settings.backupPrefix);
        engine_->services().backupShelf = settings.backupShelf;
        engine_->services().backupPrefix = settings.backupPrefix;
        engine_->services().backUp = [this] {
            return backups_->Take(store_, engine_->services().clock->Now());
        };
    }
}

GameSession::~GameSession() {
    // A run that ends by an error still quits like the app closing, so the store keeps what it
    // had; a second failure on the way out must not hide the first.
    try {
        Finish();
    } catch (...) {
    }
}

void GameSession::Frame(float realDt) {
    engine_->Tick(realDt);
    if (manualClock_) {
        // The set clock moves with the game's real time, in whole seconds.
        manualClock_->Set(
            {clockStart_->seconds + static_cast<int64_t>(std::floor(engine_->time().realtime))});
    }
    BackUpWhenDue();
}

void GameSession::BackUpWhenDue() {
    if (!backups_ || !backupClock_.Due(engine_->time().time, store_.GetInt(PrefKeys::Level, 1)))
        return;
    const bool taken = backups_->Take(store_, engine_->services().clock->Now());
    // One line when backups start failing (a full disk) and one when they work again.
    if (taken == backupTrouble_)
        engine_->log().Line(taken ? "backups: taken again" : "backups: cannot write a backup");
    backupTrouble_ = !taken;
}

void GameSession::Finish() {
    if (finished_) return;
    finished_ = true;
    engine_->Quit();
}

std::string GameSession::StateSummary() const {
    return "scene " + engine_->scene().name() + ", cash " + CostsData::GetMoneyString(store_) +
           ", gems " + std::to_string(store_.GetInt(PrefKeys::Gems, 0)) + ", level " +
           std::to_string(store_.GetInt(PrefKeys::Level, 1));
}
