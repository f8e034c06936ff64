/*
 * Builds one button node per city of the map and returns pointers to the parts that change later.
 * BuildCityButtons picks a name and passes each city to BuildCityButton, which places the button
 * and has three helpers add its faces. The faces share one rectangle and all start hidden, so a
 * button shows just its name and picture until the holder of the view turns a face on. The
 * pointers refer to the nodes made here and are good for as long as those nodes exist.
 */
#include "scenes/WorldMapCityButtons.h"

#include <string>
#include <vector>

#include "economy/GameData.h"
#include "scenes/CityContent.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldMapContent.h"
#include "scenes/WorldMapWorld.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Anchors are fractions of the parent with y growing downward, so 0 is its top edge and 1 its
// bottom.
constexpr Vec2 kTop{0.5f, 0}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 1}, kLeft{0, 0.5f};
constexpr Vec2 kTopLeft{0, 0};
constexpr Vec2 kButtonSize{300, 214};
constexpr float kPrestigeIcon = 40, kPrestigeStep = 46;

// The owned face: earnings per second, then the prestige of the city's five lines.
void BuildOwnedFace(GameObject& button, CityButtonView& v) {
    auto& face = ui::Node(button, "OwnedFace", kTop, {0, 128}, {280, 150});
    ui::AddText(ui::Node(face, "EnterHint", kBottom, {0, -20}, {260, 36}), "Tap to enter", 26,
                ui::kInk);
    auto& stats = ui::Node(face, "StatsRow", kTop, {0, 52}, {280, 104});
    ui::AddImage(ui::Node(stats, "CoinImg", kTopLeft, {40, 22}, {40, 40}), "Coin");
    v.EarningsText = &ui::AddText(ui::Node(stats, "EarningsText", kTopLeft, {158, 22}, {200, 44}),
                                  "0/sec", 36, ui::kInk);
    for (int k = 0; k < GameData::kTracksPerCity; ++k) {
        // Centres run 48, 94, 140, 186, 232, which leaves 6 between icons and the same margin at
        // both ends of the 280 wide row.
        auto& icon = ui::Node(stats, "Prestige" + std::to_string(k), kTopLeft,
                              {48 + kPrestigeStep * static_cast<float>(k), 76},
                              {kPrestigeIcon, kPrestigeIcon});
        v.PrestigeIcons[k] = &ui::AddImage(icon, "StarOpen");
    }
    face.SetActive(false);
    v.OwnedFace = &face;
}

void BuildLockFace(GameObject& button, CityButtonView& v) {
    auto& face = ui::Node(button, "LockFace", kTop, {0, 128}, {280, 150});
    ui::AddImage(ui::Node(face, "LockImg", kCentre, {-70, -6}, {70, 70}), "Lock");
    // The text is a stand-by until the real level is written through the kept pointer.
    v.LevelText = &ui::AddText(ui::Node(face, "LevelText", kCentre, {40, -6}, {150, 60}), "Lvl 20",
                               44, ui::kInk);
    ui::AddText(ui::Node(face, "LockHint", kBottom, {0, -20}, {260, 34}), "Level up to open", 24,
                ui::kInk);
    face.SetActive(false);
    v.LockFace = &face;
}

// The for-sale face: child 1 is the buy button, whose child 0 is the price.
void BuildSaleFace(GameObject& button, CityButtonView& v) {
    auto& face = ui::Node(button, "SaleFace", kTop, {0, 128}, {280, 150});
    ui::AddText(ui::Node(face, "ForSale", kTop, {0, 22}, {260, 36}), "For sale", 28, ui::kInk);
    auto& buy = ui::Node(face, "BuyCityBut", kTop, {0, 100}, {250, 120});
    v.BuyButtonImage = &ui::AddImage(buy, "YellowButton", {}, true);
    buy.AddComponent<engine::Button>();
    // Made before the coin so that it stays child 0 of the buy button.
    v.PriceText =
        &ui::AddText(ui::Node(buy, "PriceText", kCentre, {24, -4}, {170, 64}), "0", 48, ui::kInk);
    ui::AddImage(ui::Node(buy, "CoinImg", kLeft, {40, -4}, {48, 48}), "Coin");
    v.BuyCityBut = &buy;
    face.SetActive(false);
    v.SaleFace = &face;
}

// The city's button offset is added to its marker on the ground before the conversion to overlay
// units: a marker at (10, 50) with an offset of (0, 12) is placed from (10, 62).
CityButtonView BuildCityButton(GameObject& overlay, const MapCity& city, const std::string& name,
                               float overlayAtDepth0) {
    CityButtonView v;
    // Where the content puts it: over the city, clear of the line that leaves it.
    const Vec2 at = map_layout::OverlayPoint({city.at.x + city.button.x, city.at.z + city.button.z},
                                             overlayAtDepth0);
    auto& button =
        ui::Node(overlay, "CityButton" + std::to_string(city.id), kTopLeft, at, kButtonSize);
    ui::AddImage(button, "Panel", {}, true);
    button.AddComponent<engine::Button>();
    v.button = &button;
    // Children in the order the map's rules count them: 1 owned, 2 locked, 4 for sale.
    ui::AddText(ui::Node(button, "CityName", kTop, {20, 36}, {220, 50}), name, 40, ui::kInk);
    BuildOwnedFace(button, v);
    BuildLockFace(button, v);
    // Takes index 3, between the lock and sale faces, with the name at 0. Moving this call would
    // shift the indexes the faces are counted by.
    ui::AddImage(ui::Node(button, "CityImg", kTopLeft, {16, 16}, {72, 72}),
                 "City" + std::to_string(city.id));
    BuildSaleFace(button, v);
    return v;
}

}  // namespace

std::array<CityButtonView, GameData::kCities> BuildCityButtons(
    GameObject& overlay, const WorldMapContent& map, const std::vector<CityContent>& cities,
    float overlayAtDepth0) {
    std::array<CityButtonView, GameData::kCities> views{};
    for (const MapCity& c : map.cities) {
        // A city list shorter than the map is accepted: with five entries, ids 0 to 4 get their
        // own names and id 5 becomes "City 5".
        const std::string name = c.id < static_cast<int>(cities.size())
                                     ? cities[c.id].name
                                     : "City " + std::to_string(c.id);
        // Indexed by id without a check, so ids must lie within 0 to kCities - 1, as LoadWorldMap
        // enforces.
        views[c.id] = BuildCityButton(overlay, c, name, overlayAtDepth0);
    }
    return views;
}
