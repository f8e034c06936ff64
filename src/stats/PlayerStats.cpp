/*
 * Loads the stored totals into members when the scene starts, then adds to them as events arrive
 * and writes each change to the preferences at once. Events come in through the static Count, the
 * wallet's gem and cash listeners, and the frame update for play time. The panel does not use
 * those members: it reads the store again through Read and turns the result into text, so a change
 * must be stored before the texts are refreshed.
 */
#include "stats/PlayerStats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "economy/CostsData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "economy/SafeMath.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"

PlayerStats* PlayerStats::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&PlayerStats::ResetStatics};

namespace {

// Indexed by Counter, so the order here must follow that enum; a swapped pair would add to the
// wrong key.
constexpr std::array<std::string_view, PlayerStats::kCounters> kCounterKeys = {
    PrefKeys::StatsFares,  PrefKeys::StatsLevels,       PrefKeys::StatsLineResets,
    PrefKeys::StatsCities, PrefKeys::StatsGoldenTrains, PrefKeys::StatsAds};

// The cash's highest digit group: a total past it is kept at its top.
constexpr int32_t kTopRank = PrefKeys::kDigitGroups - 1;

int32_t StoredCount(const engine::PreferencesStore& prefs, std::string_view key) {
    const int32_t n = prefs.GetInt(key, 0);
    return n < 0 ? 0 : n;
}

// value x 1000^rank with the value brought to 1 .. 1000 (or 0).
void Normalise(double& value, int32_t& rank) {
    // 2500 at rank 0 becomes 2.5 at rank 1. At the top rank the loop stops, so there the value may
    // pass 1000.
    while (value >= 1000 && rank < kTopRank) {
        value /= 1000;
        ++rank;
    }
    while (value > 0 && value < 1 && rank > 0) {
        value *= 1000;
        --rank;
    }
}

}  // namespace

PlayerStats::~PlayerStats() {
    // Another object may have registered itself since; its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void PlayerStats::Awake() {
    instance = this;
    const Totals t = Read(prefs());
    earnedValue_ = t.earnedValue;
    earnedRank_ = t.earnedRank;
    playSeconds_ = t.playSeconds;
    playCarry_ = 0;
    std::copy(std::begin(t.counters), std::end(t.counters), counters_);
    gemsEarned_ = t.gemsEarned;
    gemsSpent_ = t.gemsSpent;
}

void PlayerStats::Start() {
    if (auto* wallet = scene().FindObjectOfType<MoneyManager>()) {
        wallet->AddGemsListener(this);
        wallet->SetCashListener(this);
    }
}

void PlayerStats::Update() {
    playCarry_ += engine().time().unscaledDeltaTime;
    // Whole seconds alone are stored, so the store is written at most once a second, not every
    // frame. A carry of 1.25 stores 1 and keeps 0.25.
    if (playCarry_ < 1) return;
    const double whole = std::floor(playCarry_);
    playCarry_ -= whole;
    playSeconds_ = safe::Saturate(static_cast<int64_t>(playSeconds_) + static_cast<int64_t>(whole));
    prefs().SetInt(PrefKeys::StatsPlaySeconds, playSeconds_);
    if (scene().panels().IsOpen(view.StatsPanel)) TextsUpdate();
}

void PlayerStats::Count(Counter c) {
    if (instance) instance->Add(c);
}

void PlayerStats::Add(Counter c) {
    int32_t& n = counters_[c];
    // Added in 64 bits, so a full 32-bit counter cannot overflow before Saturate sees the sum.
    n = safe::Saturate(static_cast<int64_t>(n) + 1);
    prefs().SetInt(kCounterKeys[static_cast<size_t>(c)], n);
}

void PlayerStats::GemsChanged(int64_t amount, bool spent) {
    int32_t& n = spent ? gemsSpent_ : gemsEarned_;
    n = safe::Saturate(static_cast<int64_t>(n) + amount);
    prefs().SetInt(spent ? PrefKeys::StatsGemsSpent : PrefKeys::StatsGemsEarned, n);
}

void PlayerStats::CashEarned(int32_t num, int32_t spot) {
    if (num <= 0 || spot < 0 || spot > kTopRank) return;
    double added = num;
    int32_t rank = spot;
    Normalise(added, rank);
    // The sum is made in the higher of the two ranks. A total of 500 at rank 0 plus 2.5 at rank 1
    // gives 0.5 + 2.5 = 3 at rank 1.
    if (rank > earnedRank_) {
        earnedValue_ = earnedValue_ / std::pow(1000.0, rank - earnedRank_) + added;
        earnedRank_ = rank;
    } else {
        earnedValue_ += added / std::pow(1000.0, earnedRank_ - rank);
    }
    // The sum may have reached 1000: 999.5 + 0.7 at rank 1 becomes 1.0002 at rank 2.
    Normalise(earnedValue_, earnedRank_);
    // The store gets a float, while the member keeps the double's finer digits until the next
    // load.
    prefs().SetFloat(PrefKeys::StatsEarned, static_cast<float>(earnedValue_));
    prefs().SetInt(PrefKeys::StatsEarnedRank, earnedRank_);
}

void PlayerStats::StatsPanelOpen() {
    TextsUpdate();
    scene().panels().Open(view.StatsPanel);
}

void PlayerStats::CloseStats() {
    scene().panels().Close(view.StatsPanel);
}

void PlayerStats::TextsUpdate() {
    const Totals t = Read(prefs());
    for (int r = 0; r < StatsView::kRows; ++r)
        if (engine::Text* text = view.values[static_cast<size_t>(r)])
            text->text = RowText(t, static_cast<Row>(r));
}

PlayerStats::Totals PlayerStats::Read(const engine::PreferencesStore& prefs) {
    Totals t;
    t.playSeconds = StoredCount(prefs, PrefKeys::StatsPlaySeconds);
    for (size_t c = 0; c < kCounterKeys.size(); ++c)
        t.counters[c] = StoredCount(prefs, kCounterKeys[c]);
    t.gemsEarned = StoredCount(prefs, PrefKeys::StatsGemsEarned);
    t.gemsSpent = StoredCount(prefs, PrefKeys::StatsGemsSpent);
    const float value = prefs.GetFloat(PrefKeys::StatsEarned, 0);
    const int32_t rank = prefs.GetInt(PrefKeys::StatsEarnedRank, 0);
    // A value that is not finite or not positive, or a rank out of range, leaves the earnings at
    // zero in rank 0.
    if (std::isfinite(value) && value > 0 && rank >= 0 && rank <= kTopRank) {
        t.earnedValue = value;
        t.earnedRank = rank;
        // The text amount below is taken from the normalised pair: 2.5 at rank 1 is shown from
        // 2500 at rank 0.
        Normalise(t.earnedValue, t.earnedRank);
    }
    // Three more digits in the rank below, which the money text writes as hundredths.
    // A total past the top rank stays at its most.
    if (t.earnedRank > 0)
        t.earned = {static_cast<int32_t>(std::floor(std::min(t.earnedValue * 1000, 999999.0))),
                    t.earnedRank - 1};
    else
        t.earned = {static_cast<int32_t>(std::floor(t.earnedValue)), 0};
    return t;
}

std::string PlayerStats::RowText(const Totals& t, Row row) {
    switch (row) {
        case kPlayTimeRow:
            return PlayTimeText(t.playSeconds);
        case kFaresRow:
            return std::to_string(t.counters[kFares]);
        case kEarnedRow:
            return CostsData::MoneyToString(t.earned);
        case kLevelsRow:
            return std::to_string(t.counters[kLevels]);
        case kLineResetsRow:
            return std::to_string(t.counters[kLineResets]);
        case kCitiesRow:
            return std::to_string(t.counters[kCities]);
        case kGemsEarnedRow:
            return std::to_string(t.gemsEarned);
        case kGemsSpentRow:
            return std::to_string(t.gemsSpent);
        case kGoldenTrainsRow:
            return std::to_string(t.counters[kGoldenTrains]);
        case kAdsRow:
            return std::to_string(t.counters[kAds]);
    }
    return {};
}

std::string PlayerStats::PlayTimeText(int64_t seconds) {
    // Started minutes are dropped: 3900 seconds are 65 minutes and read "1 h 05 min", while 59
    // seconds read "0 min".
    const int64_t minutes = seconds < 0 ? 0 : seconds / 60;
    if (minutes < 60) return std::to_string(minutes) + " min";
    const int64_t m = minutes % 60;
    return std::to_string(minutes / 60) + " h " + (m < 10 ? "0" : "") + std::to_string(m) + " min";
}

void PlayerStats::ResetStatics() {
    instance = nullptr;
}
