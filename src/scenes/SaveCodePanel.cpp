/*
 * Builds the save code controls and ties them to SaveCodeSystem. The panel's builder fills a view
 * for the system, while the binding table links button names to the system's calls. The names are
 * therefore a contract between the builders and the table: a name changed in one place must change
 * in the other. The three buttons on the settings card are built apart from the panel but bound in
 * the same table.
 */
#include "scenes/SaveCodePanel.h"

#include <string>

#include "platform/Engine.h"
#include "scenes/UiBuild.h"

namespace {

constexpr engine::Vec2 kTop{0.5f, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f};
// Sets both how many buttons are built and how many are bound, so the two stay in step.
constexpr int kRestoreRows = 5;  // the newest backups offered for a restore

}  // namespace

void BuildSaveCodeButtons(engine::GameObject& card, float y) {
    const char* kButtons[][2] = {
        {"ExportBut", "Export"}, {"ImportBut", "Import"}, {"BackupsBut", "Backups"}};
    // Centres fall at -260, 0 and 260; with buttons 240 wide that leaves 20 units between
    // neighbours.
    for (int i = 0; i < 3; ++i)
        ui::ButtonNode(card, kButtons[i][0], kTop, {(i - 1) * 260.0f, y}, {240, 120},
                       "YellowButton", kButtons[i][1], 40, ui::kInk);
}

SaveCodeView BuildSaveCodePanel(engine::GameObject& canvas) {
    SaveCodeView v;
    auto& panel = ui::DimmedPanel(canvas, "SaveCodePanel");
    v.SaveCodePanel = &panel;
    // The settings card's size and place, so that it covers that card whole.
    auto& card = ui::Node(panel, "SaveCodeCard", kCentre, {0, -40}, {860, 1310});
    ui::AddImage(card, "PanelDark");
    ui::AddText(ui::Node(card, "Title", kTop, {0, 78}, {700, 90}), "Save code", 64, ui::kWhite);
    ui::ButtonNode(card, "SaveCodePanelCloseBut", kTopRight, {-80, 80}, {120, 120}, "Close", "");
    v.SaveCodeText = &ui::AddText(ui::Node(card, "SaveCodeText", kTop, {0, 270}, {740, 240}), "",
                                  38, ui::kWhite);
    // Full tap targets, one under the other below the text, dark on yellow as the settings' own.
    for (int n = 1; n <= kRestoreRows; ++n) {
        // Names count from 1 but the vector from 0, so RestoreBut1 is RestoreButs[0]. Positions
        // run 470, 600, 730, 860, 990.
        auto& but = ui::ButtonNode(card, "RestoreBut" + std::to_string(n), kTop,
                                   {0, 470 + static_cast<float>(n - 1) * 130}, {600, 120},
                                   "YellowButton", "Backup", 40, ui::kInk);
        v.RestoreButs.push_back(&but);  // hidden at the start, once the bindings found it
    }
    v.SaveImportConfirmBut = &ui::ButtonNode(card, "SaveImportConfirmBut", kTop, {0, 1090},
                                             {420, 120}, "YellowButton", "Import", 44, ui::kInk);
    panel.SetActive(false);
    return v;
}

void AddSaveCodeSystem(engine::Scene& scene, const SaveCodeView& view) {
    scene.Create("SaveCodeSystem").AddComponent<SaveCodeSystem>().view = view;
}

BindingTable SaveCodeBindings(SaveCodeSystem& codes) {
    BindingTable rows = {
        {"ExportBut", [&codes](engine::GameObject&) { codes.Export(); }},
        {"ImportBut", [&codes](engine::GameObject&) { codes.Import(); }},
        {"BackupsBut", [&codes](engine::GameObject&) { codes.ListBackups(); }},
        {"SaveImportConfirmBut", [&codes](engine::GameObject&) { codes.ConfirmImport(); }},
        {"SaveCodePanelCloseBut", [&codes](engine::GameObject&) { codes.Close(); }},
    };
    // The row number is captured by value because the loop variable is gone by the time a press
    // arrives. The system is captured by reference and must outlive the table.
    for (int n = 1; n <= kRestoreRows; ++n)
        rows.push_back({"RestoreBut" + std::to_string(n),
                        [&codes, n](engine::GameObject&) { codes.Restore(n); }});
    return rows;
}
