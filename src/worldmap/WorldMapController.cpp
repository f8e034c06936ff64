/*
 * Loads which cities are owned, draws the city buttons, roads and tree groups from that, and
 * handles buying and entering a city. Awake fills UnlockedCity from preferences and Start derives
 * the rest from it: the number of bought cities, the gem train's panels and totals, the roads and
 * the trees. A purchase updates the array and the preferences together, then runs most of the same
 * steps again. The moment of a pause or quit is stored so that the time away can be worked out
 * later.
 */
#include "worldmap/WorldMapController.h"

#include <algorithm>

#include "ads/AdOffer.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "progress/VisualProgress.h"
#include "stats/PlayerStats.h"

WorldMapController* WorldMapController::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&WorldMapController::ResetStatics};

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kPriceInk{0.16f, 0.19f, 0.28f, 1};  // dark, on the yellow buy button

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// The check matters when another map has registered itself before this one is destroyed: its
// pointer must survive.
WorldMapController::~WorldMapController() {
    if (instance == this) instance = nullptr;
}

void WorldMapController::Awake() {
    instance = this;
    moneyManager = scene().FindObjectOfType<MoneyManager>();
    UnlockedCity.fill(0);
    // SetCityButtons needs both this count and the money manager found above, so the buttons are
    // drawn last.
    availableCities = GameData::CitiesReached(prefs().GetInt(PrefKeys::Level, 1));
    SetCityButtons();
}

void WorldMapController::OnApplicationPause(bool paused) {
    // Back from a pause the countdown runs on and counts again: nothing to catch up later.
    if (paused)
        RecordClosed();
    else
        prefs().SetString(PrefKeys::MapClosedAt, "");
}

void WorldMapController::OnApplicationQuit() {
    RecordClosed();
}

void WorldMapController::RecordClosed() {
    const engine::ZonedTime now = engine().services().clock->NowZoned();
    prefs().SetString(PrefKeys::MapClosedAt, engine::ToText(now));
}

// The order matters: SetMainPanels reads boughtCities to decide on the unlock button, and loads
// StopNum, which SetCityPanels then uses. GemTrainStart runs before that load, so it takes the
// stop from preferences itself.
void WorldMapController::Start() {
    GemTrainStart();
    StartRoutine(LandmarksPop());
    CheckBoughtCities();
    if (auto* content = view.gemTrain.ScrollViewContent)
        if (auto* r = content->GetComponent<engine::UiRect>()) r->anchoredPosition = {0, 0};
    SetMainPanels();
    SetCityPanels();
    CalculateTotalData();
    SetRoads();
    ShowTreeGroups();
}

void WorldMapController::Update() {
    // An ad can become ready, or stop being ready, while the collect dialog is open, so the offer
    // is refreshed on every frame until it closes.
    if (scene().panels().IsOpen(view.gemTrain.GemsPanel))
        view.gemTrain.collectOffer.Refresh(AdOffer::AdReady());
    auto* content = view.gemTrain.ScrollViewContent;
    auto* r = content ? content->GetComponent<engine::UiRect>() : nullptr;
    if (!r) return;
    // The canvas runs down the screen: scrolling the list on moves its content up.
    r->anchoredPosition = {0, std::clamp(r->anchoredPosition.y, -kScrollRange, 0.0f)};
}

// One group per owned city, by its index: cities may be bought in any order.
void WorldMapController::ShowTreeGroups() {
    // Used only when the map opens; after a purchase, TreesAnim shows the new city's group itself.
    for (int c = 0; c < GameData::kCities; ++c) Show(view.TreesParents[c], UnlockedCity[c] == 1);
}

// Reloads UnlockedCity from preferences, so a purchase must be stored before this is called or it
// would be lost from the array. A button shows one of three faces: locked beyond the reached
// cities, otherwise owned or for sale. The level test comes first, so an owned city beyond
// availableCities still shows the lock.
void WorldMapController::SetCityButtons() {
    const int selected = prefs().GetInt(PrefKeys::SelectedCity, 0);
    for (int n = 0; n < GameData::kCities; ++n)
        UnlockedCity[n] = prefs().GetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, n), 0);
    // The first city counts as owned whatever the store holds.
    UnlockedCity[0] = 1;

    for (int n = 0; n < GameData::kCities; ++n) {
        CityDotView& dot = view.CityDots[n];
        Show(dot.SelectionMark, false);
        if (dot.animator) dot.animator->SetBool("Play", false);

        CityButtonView& b = view.CityButtons[n];
        if (n < availableCities) {
            Show(b.LockFace, false);
            if (UnlockedCity[n] == 1) {
                if (b.EarningsText)
                    b.EarningsText->text =
                        CostsData::MoneyToString(CostsData::WorldSecEarnings(prefs(), n)) + "/sec";
                for (int k = 0; k < GameData::kTracksPerCity; ++k) {
                    const int p =
                        prefs().GetInt(PrefKeys::Indexed(PrefKeys::PrestigeLevel,
                                                         GameData::kTracksPerCity * n + k),
                                       0);
                    // Level 1 uses sprite 0, and levels past the end share the last sprite: with 3
                    // sprites, level 5 gives min(4, 2) = 2. Level 0 leaves the icon as it was.
                    if (p >= 1 && b.PrestigeIcons[k] && !view.PrestigeSprites.empty())
                        b.PrestigeIcons[k]->sprite = view.PrestigeSprites[std::min<size_t>(
                            static_cast<size_t>(p - 1), view.PrestigeSprites.size() - 1)];
                }
                Show(b.OwnedFace, true);
                Show(b.SaleFace, false);
            } else {
                Show(b.OwnedFace, false);
                const RankedAmount price = CostsData::WorldUnlockPrice(n);
                if (b.PriceText) b.PriceText->text = CostsData::MoneyToString(price);
                // Without a money manager the city shows as too dear, which agrees with BuyCity
                // refusing the purchase.
                const bool tooDear = !moneyManager || moneyManager->IsMoreThenMoney(price);
                if (b.PriceText) b.PriceText->color = tooDear ? kWhite : kPriceInk;
                if (b.BuyButtonImage)
                    b.BuyButtonImage->sprite = tooDear ? view.GreyUpdBut : view.BuyButtonSprite;
                Show(b.SaleFace, true);
            }
        } else {
            Show(b.OwnedFace, false);
            Show(b.SaleFace, false);
            Show(b.LockFace, true);
            if (b.LevelText)
                b.LevelText->text = "Lvl " + std::to_string(GameData::kLevelsPerCity * n);
        }

        if (n == selected) {
            Show(dot.SelectionMark, true);
            if (dot.animator) dot.animator->SetBool("Play", true);
            if (view.HomeCityImg) view.HomeCityImg->sprite = "City" + std::to_string(n);
        }
    }
}

// Skips city 0, so owning cities 0, 1 and 4 gives 2. Call it after a change to UnlockedCity,
// because NextStop wraps round at this count.
void WorldMapController::CheckBoughtCities() {
    boughtCities = static_cast<int>(std::count(UnlockedCity.begin() + 1, UnlockedCity.end(), 1));
}

void WorldMapController::SetRoads() {
    // Road i runs from city i to city i + 1: it opens with the city it leads to.
    for (size_t i = 0; i < view.Roads.size(); ++i)
        Show(view.Roads[i], i + 1 < UnlockedCity.size() && UnlockedCity[i + 1] == 1);
}

void WorldMapController::BuyCity(int id) {
    if (id < 0 || id >= GameData::kCities || !moneyManager) return;
    const RankedAmount price = CostsData::WorldUnlockPrice(id);
    if (moneyManager->IsMoreThenMoney(price)) return;
    UnlockedCity[id] = 1;
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, id), 1);
    PlayerStats::Count(PlayerStats::kCities);
    moneyManager->RemoveCoinFunc(price.value, price.rank);
    moneyManager->MoneyTextUpdate();
    // Counted here, with no missions window to refresh on the map.
    if (MissionsSystem::MissionSelectedAndNotCompleted(kCityMission) &&
        static_cast<int>(MissionsSystem::CurrentValues.size()) > kCityMission) {
        int& progress = MissionsSystem::CurrentValues[kCityMission];
        // Progress stops at the target: at 2 of 3 a purchase makes it 3, and it cannot pass that.
        progress = std::clamp(progress + 1, 0, MissionsSystem::targetValues[kCityMission]);
        prefs().SetInt(PrefKeys::Indexed(PrefKeys::CurrentValues, kCityMission), progress);
    }
    prefs().SetInt(PrefKeys::SelectedCity, id);
    // A new city can shift the stop numbers, since they follow the map's order. With only city 3
    // bought it is stop 0; buying city 1 makes that stop 0 and city 3 stop 1. Pictures, marks,
    // times and gems are therefore all redrawn, after the count they depend on.
    CheckBoughtCities();
    SetMainPanels();
    SetCityPanels();
    CalculateTotalData();
    SetRoads();
    SetCityButtons();
    StartTreesAnim(id);
    engine().services().analytics->ProgressionEvent("Complete", "New City " + std::to_string(id));
}

// The city must be both within the reached ones and owned. The choice is stored before the scene
// changes; Home loads the same scene and keeps the earlier choice.
void WorldMapController::LoadCity(int num) {
    if (num < 0 || num >= availableCities || num >= GameData::kCities || UnlockedCity[num] != 1)
        return;
    prefs().SetInt(PrefKeys::SelectedCity, num);
    engine().LoadScene("Game");
}

void WorldMapController::Home() {
    engine().LoadScene("Game");
}

// A city without an entry in the list has no landmarks to show.
int WorldMapController::RevealedLandmarks(int city) {
    if (city < 0 || city >= static_cast<int>(VisualProgress::WorldMapBuildings.size())) return 0;
    return VisualProgress::WorldMapBuildings[city];
}

void WorldMapController::ResetStatics() {
    instance = nullptr;
}
