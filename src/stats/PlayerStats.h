#pragma once
// The player's statistics: play time, fares, cash earned, levels, line resets, cities, gems,
// golden trains and advertisements, counted as they happen, each under a key of its own (so
// that a line reset, which clears the line's keys, keeps them), and shown in their panel.
#include <cstdint>
#include <string>

#include "economy/CashListener.h"
#include "economy/GemsListener.h"
#include "economy/RankedAmount.h"
#include "platform/Component.h"
#include "stats/StatsView.h"

namespace engine {
class PreferencesStore;
}

class PlayerStats : public engine::ComponentOf<PlayerStats>,
                    public GemsListener,
                    public CashListener {
  public:
    // The counted events; each one adds 1 to its key.
    enum Counter { kFares, kLevels, kLineResets, kCities, kGoldenTrains, kAds, kCounters };
    // The panel's rows, top to bottom.
    enum Row {
        kPlayTimeRow,
        kFaresRow,
        kEarnedRow,
        kLevelsRow,
        kLineResetsRow,
        kCitiesRow,
        kGemsEarnedRow,
        kGemsSpentRow,
        kGoldenTrainsRow,
        kAdsRow,
    };

    // What the store holds, read back clean: a damaged value counts as nothing.
    struct Totals {
        int32_t playSeconds = 0;
        int32_t counters[kCounters] = {};
        RankedAmount earned;  // value 0 to 999999 in its rank, for the text
        double earnedValue = 0;
        int32_t earnedRank = 0;
        int32_t gemsEarned = 0, gemsSpent = 0;
    };

    static PlayerStats* instance;
    StatsView view;

    ~PlayerStats() override;
    void Awake() override;   // the instance and the stored totals
    void Start() override;   // listens to the scene's wallet
    void Update() override;  // the play time, in real seconds

    // One more of `c`, when a scene with the statistics runs; else nothing is counted.
    static void Count(Counter c);
    void GemsChanged(int64_t amount, bool spent) override;
    void CashEarned(int32_t num, int32_t spot) override;

    void StatsPanelOpen();
    void CloseStats();
    // The panel's texts from the store.
    void TextsUpdate();

    static Totals Read(const engine::PreferencesStore& prefs);
    // The row's text of the totals, as the panel shows it.
    static std::string RowText(const Totals& t, Row row);
    // "10 min" below an hour, else "1 h 05 min".
    static std::string PlayTimeText(int64_t seconds);

    static void ResetStatics();

  private:
    void Add(Counter c);
    // The totals as loaded at the scene's start and counted since. The cash earned in all is
    // value x 1000^rank, the value kept from 1 to 1000; in double here, so that a single fare
    // still counts against a total of billions.
    double earnedValue_ = 0;
    int32_t earnedRank_ = 0;
    double playCarry_ = 0;  // the part of a second not yet stored
    int32_t playSeconds_ = 0;
    // As stored, kept here too: a fare is counted many times a second.
    int32_t counters_[kCounters] = {};
    int32_t gemsEarned_ = 0, gemsSpent_ = 0;
};
