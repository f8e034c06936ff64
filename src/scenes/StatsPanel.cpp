/*
 * Lays out the hidden statistics panel from a table and creates the PlayerStats component that
 * receives its view. Each table row yields a fixed label and a value text, and the pointer to that
 * text goes into the view at the row's own index. The panel has to be built before AddPlayerStats,
 * which takes the filled view.
 */
#include "scenes/StatsPanel.h"

#include <array>
#include <string>

#include "platform/Engine.h"
#include "scenes/UiBuild.h"
#include "stats/PlayerStats.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};

// One row of the panel: its value text's name (+ "Text") and its label, in PlayerStats::Row
// order.
struct StatRow {
    const char* name;
    const char* label;
};

// StatsView::kRows sets the length. Leaving out an entry still compiles but leaves null names at
// the end, and std::string cannot be built from null.
constexpr std::array<StatRow, StatsView::kRows> kRows = {{
    {"StatsPlayTime", "Play time"},
    {"StatsFares", "Fares paid"},
    {"StatsEarned", "Cash earned"},
    {"StatsLevels", "Levels gained"},
    {"StatsLineResets", "Line resets"},
    {"StatsCities", "Cities bought"},
    {"StatsGemsEarned", "Gems earned"},
    {"StatsGemsSpent", "Gems spent"},
    {"StatsGoldenTrains", "Golden trains"},
    {"StatsAds", "Ads watched"},
}};

// Ten rows run from 230 to 230 + 9 * 112 = 1238. Rows are 96 high, so 16 units separate them.
constexpr float kFirstRowY = 230, kRowStep = 112;

}  // namespace

StatsView BuildStatsPanel(engine::GameObject& canvas) {
    StatsView v;
    auto& panel = ui::DimmedPanel(canvas, "StatsPanel");
    v.StatsPanel = &panel;
    auto& card = ui::Node(panel, "StatsCard", kCentre, {0, -20}, {860, 1400});
    ui::AddImage(card, "PanelDark");
    ui::AddText(ui::Node(card, "Title", kTop, {0, 78}, {700, 90}), "Statistics", 68, ui::kWhite);
    ui::ButtonNode(card, "StatsPanelCloseBut", kTopRight, {-70, 70}, {96, 96}, "Close", "");
    for (size_t i = 0; i < kRows.size(); ++i) {
        const StatRow& r = kRows[i];
        auto& row = ui::Node(card, std::string(r.name) + "Row", kTop,
                             {0, kFirstRowY + static_cast<float>(i) * kRowStep}, {760, 96});
        ui::AddImage(row, "Panel", {0.24f, 0.28f, 0.4f, 1});
        ui::AddText(ui::Node(row, "Label", kLeft, {210, 0}, {380, 64}), r.label, 42, ui::kWhite,
                    engine::TextAlign::Left);
        // Stored under the table's index, so reordering the table also moves the values.
        v.values[i] =
            &ui::AddText(ui::Node(row, std::string(r.name) + "Text", kRight, {-170, 0}, {300, 64}),
                         "0", 42, ui::kYellow, engine::TextAlign::Right);
    }
    panel.SetActive(false);
    return v;
}

void AddPlayerStats(engine::Scene& scene, const StatsView& view) {
    scene.Create("PlayerStats").AddComponent<PlayerStats>().view = view;
}
