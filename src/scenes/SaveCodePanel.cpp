#include "scenes/SaveCodePanel.h"

#include "platform/Engine.h"
#include "scenes/UiBuild.h"

namespace {

constexpr engine::Vec2 kTop{0.5f, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f};

}  // namespace

void BuildSaveCodeButtons(engine::GameObject& card, float y) {
    ui::ButtonNode(card, "ExportBut", {0.5f, 0}, {-180, y}, {320, 120}, "Button", "Export");
    ui::ButtonNode(card, "ImportBut", {0.5f, 0}, {180, y}, {320, 120}, "Button", "Import");
}

SaveCodeView BuildSaveCodePanel(engine::GameObject& canvas) {
    SaveCodeView v;
    auto& panel = ui::DimmedPanel(canvas, "SaveCodePanel");
    v.SaveCodePanel = &panel;
    auto& card = ui::Node(panel, "SaveCodeCard", kCentre, {0, -40}, {860, 700});
    ui::AddImage(card, "PanelDark");
    ui::AddText(ui::Node(card, "Title", kTop, {0, 78}, {700, 90}), "Save code", 64, ui::kWhite);
    ui::ButtonNode(card, "SaveCodePanelCloseBut", kTopRight, {-70, 70}, {96, 96}, "Close", "");
    v.SaveCodeText = &ui::AddText(ui::Node(card, "SaveCodeText", kTop, {0, 330}, {740, 300}), "",
                                  38, ui::kWhite);
    v.SaveImportConfirmBut = &ui::ButtonNode(card, "SaveImportConfirmBut", kTop, {0, 580},
                                             {420, 120}, "Button", "Import");
    panel.SetActive(false);
    return v;
}

void AddSaveCodeSystem(engine::Scene& scene, const SaveCodeView& view) {
    scene.Create("SaveCodeSystem").AddComponent<SaveCodeSystem>().view = view;
}

BindingTable SaveCodeBindings(SaveCodeSystem& codes) {
    return {
        {"ExportBut", [&codes](engine::GameObject&) { codes.Export(); }},
        {"ImportBut", [&codes](engine::GameObject&) { codes.Import(); }},
        {"SaveImportConfirmBut", [&codes](engine::GameObject&) { codes.ConfirmImport(); }},
        {"SaveCodePanelCloseBut", [&codes](engine::GameObject&) { codes.Close(); }},
    };
}
