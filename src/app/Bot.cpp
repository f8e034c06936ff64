#include "app/Bot.h"

#include <limits>
#include <vector>

#include "boosts/BoostView.h"
#include "economy/CostsData.h"
#include "economy/DigitGroups.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "progress/LevelSystem.h"

namespace {

// A tap boosts its line for 1.7 s; the active player taps each line again as that runs out.
constexpr double kLineTapEvery = 1.7;

// value x 1000^rank as a double, to find the cheapest of the offers.
double Worth(RankedAmount a) {
    double v = a.value;
    for (int r = 0; r < a.rank; ++r) v *= 1000;
    return v;
}

// Whether the cash covers the price, to the last digit, as the wallet decides it.
bool Affords(const engine::PreferencesStore& prefs, RankedAmount price) {
    return price.value <= 0 || !DigitGroups::IsMoreThanCash(prefs, price);
}

struct Offer {
    std::string button;  // pressed to buy it
    int line = -1;       // the track whose panel must be open, or -1
    RankedAmount price;
};

}  // namespace

std::optional<Bot::Strategy> Bot::Parse(const std::string& name) {
    for (Strategy s : {Strategy::Idle, Strategy::Greedy, Strategy::Active})
        if (name == Name(s)) return s;
    return std::nullopt;
}

const char* Bot::Name(Strategy s) {
    switch (s) {
        case Strategy::Idle:
            return "idle";
        case Strategy::Greedy:
            return "greedy";
        case Strategy::Active:
            return "active";
    }
    return "";
}

engine::Scene& Bot::scene() const {
    return engine_.scene();
}

engine::GameObject* Bot::Find(const std::string& name) const {
    if (scene().revision() != foundAt_) {
        found_.clear();
        foundAt_ = scene().revision();
    }
    auto [at, fresh] = found_.try_emplace(name, nullptr);
    if (fresh) at->second = scene().TryLookup(name);
    return at->second;
}

bool Bot::Shown(const std::string& name) const {
    const engine::GameObject* o = Find(name);
    return o && o->activeInHierarchy();
}

bool Bot::Press(const std::string& name) {
    engine::GameObject* o = Find(name);
    if (!o || !o->activeInHierarchy()) return false;
    auto* button = o->GetComponent<engine::Button>();
    if (!button) return false;
    button->Click();
    return true;
}

void Bot::Act() {
    if (engine_.loadPending() || engine_.sceneFrames() < 1) return;
    // A sponsor card is closed as soon as it lets itself be.
    if (Press("SponsorCloseBut")) return;
    if (scene().name() == "WorldMap")
        ActOnMap();
    else
        ActInCity();
}

void Bot::ActInCity() {
    TakePanels();
    if (Shown("LevelUpButton")) {
        Press("LevelUpButton");
        if (!(Active() && Press("AdLevelUpBut"))) Press("TakeLevelUpBut");
    }
    if (!Greedy()) return;
    ClaimMissions();
    ResetFullLines();
    BuyUpgrades();
    if (Active()) TapTrains();
    if (WantsMap()) Press("WorldMapBut");
}

// The panels that open by themselves: the time away, the golden train, the timed boosts.
void Bot::TakePanels() {
    if (Shown("BonusPanel") && !(Active() && Press("AdButton"))) Press("GetEarnButton");
    if (Shown("GoldMetroPanel") && !(Active() && Press("AdGoldMetroBut"))) Press("GoldMetroBut");
    if (!Active()) return;
    for (int kind = 0; kind < BoostView::kKinds; ++kind)
        if (Press("Boost" + std::to_string(kind))) break;
    if (Shown("BoostPanel") && !Press("AdTakeBonusBut")) Press("TakeBonusBut");
    Press("MoneyX2But");
}

void Bot::ClaimMissions() {
    for (int j = 0; j < 3; ++j) {
        const std::string claim = "MissionsWindow/MissionPanel" + std::to_string(j) + "/ClaimBut";
        if (engine::GameObject* o = Find(claim)) {
            // The window shows the claims only while open; it is opened when one is ready.
            if (!o->activeSelf()) continue;
            if (!Shown(claim)) Press("MissionsBut");
            Press(claim);
        }
    }
    Press("MissionsWindowCloseBut");
}

void Bot::ResetFullLines() {
    const int city = LevelSystem::SelectedCity;
    auto* lines = LevelController::instance;
    if (!GameData::IsCity(city) || !lines) return;
    for (int t = 0; t < GameData::TracksAmountInCity[city] && t < GameData::kTracksPerCity; ++t) {
        const auto line = GameData::LineIndex(t, city);
        if (!line) continue;
        const bool full = GameData::StationsAmount[*line] >= lines->StationCount(t) &&
                          GameData::TrainsAmount[*line] >= GameData::MaxTrains;
        if (!full || MoneyManager::Gems < GameData::PrestigeUpgCost[*line]) continue;
        Press("TrackUpgButt" + std::to_string(t));
        if (Press("PrestigeUpgBut")) ++purchases_;
        Press("TrackUpgPanelCloseBut");
    }
}

void Bot::BuyUpgrades() {
    const int city = LevelSystem::SelectedCity;
    auto* lines = LevelController::instance;
    if (!GameData::IsCity(city) || !lines) return;
    // Each purchase changes the prices and the cash: look again after each one.
    for (int bought = 0; bought < 100; ++bought) {
        std::vector<Offer> offers;
        if (GameData::TicketPriceCoefficient[city] < GameData::MaxTicketCoeff)
            offers.push_back({"TicketPriceUpgBut", -1, GameData::TicketPriceUpgCost});
        if (GameData::TrainSpeedUpgradeCoefficients[city] < GameData::MaxTrainSpeedCoeff)
            offers.push_back({"TrainSpeedUpgBut", -1, GameData::TrainSpeedUpgCost});
        if (GameData::TracksAmountInCity[city] < GameData::MaxTracksAmount)
            offers.push_back({"TracksAmountUpgBut", -1, GameData::TracksAmountUpgCost});
        for (int t = 0; t < GameData::TracksAmountInCity[city] && t < GameData::kTracksPerCity;
             ++t) {
            const auto line = GameData::LineIndex(t, city);
            if (!line) continue;
            if (GameData::TrainsAmount[*line] < GameData::MaxTrains)
                offers.push_back({"TrainsAmountUpgBut", t, CostsData::MetrosUpgPrice(t)});
            if (GameData::StationsAmount[*line] < lines->StationCount(t))
                offers.push_back({"StationsAmountUpgBut", t, CostsData::StationUpgPrice(t)});
        }
        const Offer* cheapest = nullptr;
        for (const Offer& o : offers)
            if (!cheapest || Worth(o.price) < Worth(cheapest->price)) cheapest = &o;
        if (!cheapest || !Affords(engine_.prefs(), cheapest->price)) return;
        if (cheapest->line >= 0) Press("TrackUpgButt" + std::to_string(cheapest->line));
        const bool pressed = Press(cheapest->button);
        Press("TrackUpgPanelCloseBut");
        if (!pressed) return;
        ++purchases_;
    }
}

void Bot::TapTrains() {
    auto* camera = scene().FindObjectOfType<engine::Camera>();
    if (!camera) return;
    std::vector<engine::Vec2> taps;
    // Golden trains first: they run out of the city soon.
    for (TrainController* train : scene().FindObjectsOfType<TrainController>())
        if (train->gameObject().layer == 9 && train->gameObject().activeInHierarchy())
            taps.push_back(camera->WorldToCanvas(train->gameObject().position()));
    if (engine_.time().realtime >= nextLineTap_ && LevelController::instance) {
        nextLineTap_ = engine_.time().realtime + kLineTapEvery;
        for (engine::GameObject* group : LevelController::instance->tapTargets)
            if (group && group->activeInHierarchy() && group->childCount() > 0)
                taps.push_back(camera->WorldToCanvas(group->GetChild(0)->position()));
    }
    for (engine::Vec2 p : taps) {
        engine_.input().Push({engine::PointerEvent::Type::Down, p});
        engine_.input().Push({engine::PointerEvent::Type::Up, p});
    }
}

// The map is worth a visit for the next city, once the level reaches it and the cash covers
// it, and for gems that wait at the gem train.
bool Bot::WantsMap() const {
    const engine::PreferencesStore& prefs = engine_.prefs();
    int owned = 0;
    while (owned < GameData::kCities &&
           (owned == 0 || prefs.GetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, owned), 0) == 1))
        ++owned;
    if (owned < GameData::kCities && LevelSystem::Level >= GameData::kLevelsPerCity * owned &&
        Affords(prefs, CostsData::WorldUnlockPrice(owned)))
        return true;
    return prefs.GetInt(PrefKeys::GemsReady, 0) == 1 ||
           (owned > 1 && prefs.GetInt(PrefKeys::GemTrainUnlocked, 0) == 0);
}

void Bot::ActOnMap() {
    Press("UnlockButton");
    if (Press("CollectButton") && !(Active() && Press("AdGemsCollectBut"))) Press("GemsCollectBut");
    if (Active() && Shown("GemsPanel")) return;  // the card for the tripled gems comes first
    int newest = 0;
    for (int n = 1; n < GameData::kCities; ++n) {
        const std::string buy = "CityButton" + std::to_string(n) + "/BuyCityBut";
        const RankedAmount price = CostsData::WorldUnlockPrice(n);
        if (Shown(buy) && Affords(engine_.prefs(), price) && Press(buy)) ++purchases_;
        if (engine_.prefs().GetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, n), 0) == 1)
            newest = n;
    }
    // Back to work in the newest city.
    Press("CityButton" + std::to_string(newest));
}
