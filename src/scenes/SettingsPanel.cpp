/*
 * Builds the settings button and the hidden settings panel, then creates the SettingsSystem that
 * works on the panel. A table of rows drives the layout: each row becomes a track with a knob, and
 * their images are copied into the named fields of the view. The statistics and save code buttons
 * follow below the switches, placed from the row count. The view must be built before it is handed
 * to AddSettingsSystem.
 */
#include "scenes/SettingsPanel.h"

#include <array>
#include <string>

#include "platform/Engine.h"
#include "progress/UIManager.h"
#include "scenes/SaveCodePanel.h"
#include "scenes/UiBuild.h"
#include "settings/SettingsSystem.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0}, kTopLeft{0, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f},
    kRight{1, 0.5f};
constexpr Vec2 kTrackSize{170, 120}, kKnobSize{100, 100};  // a tap target of 120

// One switch of the panel: its control name, its picture and its label.
struct SwitchRow {
    const char* name;  // + "Switch"
    const char* icon;
    const char* label;
};

// The order is fixed by BuildSettingsPanel, which picks the built switches by index: moving a row
// here without moving its index there would wire a label to another setting's images.
constexpr std::array<SwitchRow, 4> kRows = {{
    {"Sounds", "Speaker", "Sounds"},
    {"Music", "Note", "Music"},
    {"Vibro", "Vibrate", "Vibration"},
    // Off: rank letters (12.3M); on: scientific (1.23e7).
    {"Notation", "Coin", "Scientific"},
}};
constexpr float kFirstRowY = 260, kRowStep = 180;

struct Switch {
    engine::Image* track;
    engine::Image* knob;
};

Switch BuildSwitch(engine::GameObject& card, const SwitchRow& r, float y) {
    auto& row = ui::Node(card, std::string(r.name) + "Row", kTop, {0, y}, {720, 150});
    ui::AddImage(row, "Panel", {0.24f, 0.28f, 0.4f, 1});
    ui::AddImage(ui::Node(row, "Icon", kLeft, {80, 0}, {96, 96}), r.icon);
    ui::AddText(ui::Node(row, "Label", kLeft, {300, 0}, {280, 70}), r.label, 48, ui::kWhite,
                engine::TextAlign::Left);
    // The whole track is the switch; the knob inside it only shows the value.
    auto& track = ui::ButtonNode(row, std::string(r.name) + "Switch", kRight, {-120, 0}, kTrackSize,
                                 "SwitchTrack", "");
    // The knob starts at the right end: half the track is 85 and half the knob 50, so an offset of
    // 35 puts their right edges together.
    auto& knob = ui::Node(track, std::string(r.name) + "Slider", kCentre, {35, 0}, kKnobSize);
    return {track.GetComponent<engine::Image>(), &ui::AddImage(knob, "SwitchKnob")};
}

}  // namespace

engine::GameObject& BuildSettingsButton(engine::GameObject& canvas) {
    // Under the boost offers, across from the shop.
    auto& but =
        ui::ButtonNode(canvas, "SettingsBut", kTopLeft, {96, 820}, {140, 140}, "Settings", "");
    ui::IconCaption(but, "Settings");
    return but;
}

SettingsView BuildSettingsPanel(engine::GameObject& canvas) {
    SettingsView v;
    auto& panel = ui::DimmedPanel(canvas, "SettingsPanel");
    v.SettingsPanel = &panel;
    // The save code card repeats this size and place to cover this one, so change both together.
    auto& card = ui::Node(panel, "SettingsCard", kCentre, {0, -40}, {860, 1310});
    ui::AddImage(card, "PanelDark");
    ui::AddText(ui::Node(card, "Title", kTop, {0, 78}, {700, 90}), "Settings", 68, ui::kWhite);
    ui::ButtonNode(card, "SettingsPanelCloseBut", kTopRight, {-76, 76}, {120, 120}, "Close", "");
    std::array<Switch, kRows.size()> built{};
    // Four rows give centres at 260, 440, 620 and 800.
    for (size_t i = 0; i < kRows.size(); ++i)
        built[i] = BuildSwitch(card, kRows[i], kFirstRowY + static_cast<float>(i) * kRowStep);
    v.SoundsBG = built[0].track;
    v.SoundsSlider = built[0].knob;
    v.MusicBG = built[1].track;
    v.MusicSlider = built[1].knob;
    v.VibroBG = built[2].track;
    v.VibroSlider = built[2].knob;
    v.NotationBG = built[3].track;
    v.NotationSlider = built[3].knob;
    // One step past the last row: 260 + 4 * 180 = 980. The save code buttons go 150 further down,
    // at 1130, so a new row in the table pushes both down by 180.
    ui::ButtonNode(card, "StatsBut", kTop, {0, kFirstRowY + kRows.size() * kRowStep}, {520, 120},
                   "YellowButton", "Statistics", 48, ui::kInk);
    BuildSaveCodeButtons(card, kFirstRowY + kRows.size() * kRowStep + 150);
    panel.SetActive(false);
    return v;
}

void AddSettingsSystem(engine::Scene& scene, const SettingsView& view) {
    auto& settings = scene.Create("SettingsSystem").AddComponent<SettingsSystem>();
    settings.view = view;
}
