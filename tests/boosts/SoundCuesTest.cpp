// What the game asks the audio service to play, heard through the silent backend on the real
// scenes: each event asks for its own sound, every name asked for has a clip in the sound bank,
// the sounds switch silences them all, and a busy city's fares share one chime a moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "boosts/BoostSystem.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "missions/MissionsSystem.h"
#include "offline/OfflineEarn.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "progress/UIManager.h"
#include "settings/SettingsSystem.h"
#include "shop/ShopManager.h"
#include "sound/SoundBank.h"
#include "sound/SoundNames.h"
#include "sound/Throttle.h"
#include "support/CityScene.h"
#include "worldmap/WorldMapController.h"

namespace city_test {
namespace {

class SoundCuesTest : public CityScene {
  protected:
    engine::SilentAudio& audio() { return dynamic_cast<engine::SilentAudio&>(w.engine().audio()); }
    // The sounds asked for since `from`, heard or not.
    std::vector<std::string> HeardSince(size_t from) {
        const auto& all = audio().played();
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    void OpenMap() {
        w.engine().LoadScene("WorldMap");
        do Frames(1);
        while (w.engine().loadPending() || w.engine().sceneFrames() < 1);
    }

    struct Event {
        const char* name;
        const char* sound;
        std::function<void()> happen;
    };
    // Every event of the game that has a sound, in the city (the last on the map).
    std::vector<Event> Events() {
        return {
            {"a fare", sound::kFare, [this] { Seconds(15); }},
            {"an upgrade bought", sound::kPurchase,
             [this] {
                 SetCash(999, 5);
                 GameProgress::instance->TicketPriceUpgrade();
             }},
            {"an upgrade refused", sound::kRefusal,
             [this] {
                 SetCash(0);
                 GameProgress::instance->TrainSpeedUpgrade();
             }},
            {"a level-up", sound::kLevelUp, [] { GameProgress::instance->NextLevel(1); }},
            {"a prestige", sound::kPrestige, [] { GameProgress::instance->PrestigeUpgrade(true); }},
            {"a prestige refused", sound::kRefusal,
             [] {
                 MoneyManager::Gems = 0;
                 GameData::PrestigeUpgCost[0] = 50;
                 GameProgress::instance->PrestigeUpgrade(false);
             }},
            {"a mission claimed", sound::kMissionClaim,
             [] { MissionsSystem::instance->ClaimMissionBonus(0); }},
            {"a boost taken", sound::kBoost, [] { BoostSystem::instance->TakeBoost(1); }},
            {"the golden train caught", sound::kGoldenTrain,
             [] { UIManager::instance->GoldenMetroPanelOpen(); }},
            {"the time away taken", sound::kBonus, [] { OfflineEarn::instance->GetBonus(1); }},
            {"a shop offer bought", sound::kPurchase,
             [] {
                 MoneyManager::instance->AddOrRemoveGems(1000);
                 ShopManager::instance->ChangeGemsToCash(0);
             }},
            {"a shop offer refused", sound::kRefusal,
             [] { ShopManager::instance->BuyMultiplier(2); }},
            {"the gem train's gems collected", sound::kGems,
             [this] {
                 OpenMap();
                 w.prefs().SetInt(PrefKeys::GemsReady, 1);
                 WorldMapController::instance->CollectGems(1);
             }},
        };
    }
};

TEST_F(SoundCuesTest, EachEventAsksForItsSoundAndEveryNameHasAClip) {
    for (const Event& e : Events()) {
        SCOPED_TRACE(e.name);
        Fresh();
        Open();
        const size_t from = audio().played().size();
        e.happen();
        const std::vector<std::string> heard = HeardSince(from);
        EXPECT_NE(std::find(heard.begin(), heard.end(), e.sound), heard.end());
        for (const std::string& name : heard) EXPECT_FALSE(sound::MakeClip(name).empty()) << name;
    }
}

TEST_F(SoundCuesTest, TheSoundsSwitchSilencesEveryEventAndTheMusicPlaysOnUnheard) {
    for (const Event& e : Events()) {
        SCOPED_TRACE(e.name);
        Fresh();
        Open();
        SettingsSystem::instance->SetSounds();
        const size_t from = audio().played().size();
        const int silenced = audio().silenced();
        e.happen();
        EXPECT_TRUE(HeardSince(from).empty());
        EXPECT_GT(audio().silenced(), silenced) << "asked for, but not heard";
        SettingsSystem::instance = nullptr;  // the map scene has none; the next case opens anew
    }
    Fresh();
    Open();
    SettingsSystem::instance->SetMusic();
    EXPECT_TRUE(audio().muted(engine::AudioChannel::Music));
    EXPECT_EQ(audio().music(), sound::kMusic);
}

TEST_F(SoundCuesTest, ABusyCityRingsOneChimeForTheFaresOfAMoment) {
    // Five trains on a line of every station, running thirty times as fast: dozens of fares a
    // second, each worth 1 on the first line.
    w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, 0), 5);
    w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, 0), 8);
    w.prefs().SetInt(PrefKeys::Level, 60);
    Open();
    w.engine().SetTimeScale(30);
    Seconds(2);
    auto xp = [this] {
        return StoredInt(PrefKeys::XpGroup(0), 0) + 1000 * StoredInt(PrefKeys::XpGroup(1), 0);
    };
    auto chimes = [this] {
        return std::count(audio().played().begin(), audio().played().end(), sound::kFare);
    };
    const int fares = xp();
    const long rung = chimes();
    Seconds(3);
    const int faresNow = xp() - fares;
    const long rungNow = chimes() - rung;
    ASSERT_GT(faresNow, 3 * 30) << "dozens of fares a second";
    EXPECT_GE(rungNow, 3 * 6);
    EXPECT_LE(rungNow, static_cast<long>(3 / sound::kFareGap) + 1);
}

TEST(SoundThrottle, LetsASoundThroughOncePerGapAndStartsAfreshOnANewClock) {
    sound::Throttle t(0.12);
    struct Step {
        double now;
        bool allowed;
    };
    const Step steps[] = {
        {5.00, true},  {5.05, false}, {5.119, false}, {5.12, true}, {5.2, false},
        {5.25, true},  {9.0, true},   {9.0, false},   {0.01, true},  // a new run's clock
        {0.05, false}, {0.2, true},
    };
    for (const Step& s : steps) EXPECT_EQ(t.Allow(s.now), s.allowed) << s.now;
}

}  // namespace
}  // namespace city_test
