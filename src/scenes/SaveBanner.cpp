#include "scenes/SaveBanner.h"

#include "platform/Engine.h"
#include "scenes/UiBuild.h"

void SaveBanner::Update() {
    const auto& problem = prefs().saveProblem();
    if (!banner || !message) return;
    if (banner->activeSelf() != problem.has_value()) banner->SetActive(problem.has_value());
    if (problem && message->text != *problem) message->text = *problem;
}

void BuildSaveBanner(engine::Scene& scene) {
    auto& root = scene.Create("SaveBannerCanvas");
    // Above the sponsor card too: a save that fails matters more than an ad.
    root.AddComponent<engine::UiCanvas>().sortOrder = 110;
    // Below the top bar and the buttons under it, over the city, so that the cash, the level
    // and every button stay in sight. Taps pass through.
    auto& banner = ui::Node(root, "SaveBanner", {0.5f, 0}, {0, 545}, {1020, 88});
    ui::AddImage(banner, "", {0.70f, 0.10f, 0.10f, 0.94f});
    auto& message = ui::AddText(ui::Node(banner, "SaveBannerText", {0.5f, 0.5f}, {0, 0}, {980, 80}),
                                "", SaveBanner::kTextSize, ui::kWhite);
    auto& keeper = scene.Create("SaveBannerKeeper");
    auto& c = keeper.AddComponent<SaveBanner>();
    c.banner = &banner;
    c.message = &message;
    banner.SetActive(false);
}
