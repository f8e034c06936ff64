#pragma once
// The earnings of the time away: at every city-scene start the time since the game last
// recorded it ("LastSession", at a start, a pause and a quit) pays the world's earnings per
// second for each whole minute away (3 to 1000 minutes), times the whole profit coefficient,
// taken plainly or twice with an advertisement. The same time away runs down the shop's
// multiplier and the gem train's trip, and a day away advances "Play 2 days in a row".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "economy/RankedAmount.h"
#include "offline/OfflineBonusView.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace engine {
class PreferencesStore;
}
class GameProgress;
class MissionsSystem;
class ShopManager;
class UIManager;

class OfflineEarn : public engine::ComponentOf<OfflineEarn> {
  public:
    static constexpr int kMinMinutes = 3;
    static constexpr int kMaxMinutes = 1000;
    static constexpr int kTwoDaysMission = 13;  // "Play 2 days in a row"
    static constexpr int kMissionFromMinutes = 780, kMissionToMinutes = 1438;

    static OfflineEarn* instance;

    // Seconds since the last recorded time (negative when the clock was set back), 0 when none
    // was recorded; and the time away after the cap, in whole seconds.
    int64_t ts = 0;
    int timeInSeconds = 0;
    RankedAmount earnedMoney;  // the offered bonus, (0, 0) when none

    OfflineBonusView view;
    ShopManager* shopManager = nullptr;  // set with the scene

    OfflineEarn() = default;
    OfflineEarn(const OfflineEarn&) = default;
    ~OfflineEarn() override;

    void Awake() override;  // registers the instance
    // Second phase, after the missions and the shop: measure, offer, catch up.
    void Start() override;
    // The panel's advertisement button follows the ad while the panel is open.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // x = 1 from the plain take, 2 from the "OfflineEarnBonus" advertisement.
    void GetBonus(int x);
    void GetBonusWithAd();
    // Measures the time since "LastSession" into ts and records now.
    void checkTime();
    // The city left for the map records the time as a pause does, so that the bonus pays for
    // the time out of the city, and says it was on the map.
    void OnSceneLeaving(const std::string& nextScene) override;

    // Whole minutes in a span of seconds, each unit carrying the span's sign (-90 s is -1).
    static int64_t WholeMinutes(int64_t seconds) { return seconds / 60; }
    // The minutes a span pays for and its seconds after the cap: m × 60 + the seconds unit.
    static int CappedMinutes(int64_t seconds);
    static int CappedSeconds(int64_t seconds);
    // "LastSession" as written: the local time to the second with its UTC offset.
    static std::string SessionText(engine::ZonedTime t);
    // A stored "LastSession" as an instant; a local time without an offset is taken in the
    // zone of `now`. Nothing when the text is no date and time.
    static std::optional<int64_t> SessionInstant(std::string_view text, engine::ZonedTime now);

    static void ResetStatics();

  private:
    void RecordNow(bool forMap);
    void OfferBonus(int newMinutes, bool onMap);
    // The seconds since the game was paused or closed on the map, read once; nothing when it
    // was not.
    std::optional<int64_t> MapClosedSeconds();
    void AdvanceTwoDaysMission();

    GameProgress* gameProgress = nullptr;
    MissionsSystem* missionsSystem = nullptr;
    UIManager* uiManager = nullptr;
};
