#include "scenes/SaveBanner.h"

#include "platform/Engine.h"
#include "scenes/UiBuild.h"

void SaveBanner::Update() {
    if (!banner || !message) return;
    if (auto notice = prefs().TakeNotice()) {
        notice_ = std::move(*notice);
        noticeUntil_ = time().realtime + kNoticeSeconds;
    }
    // A save that fails now matters more than what happened at the start.
    const auto& problem = prefs().saveProblem();
    const std::string* text = problem                          ? &*problem
                              : time().realtime < noticeUntil_ ? &notice_
                                                               : nullptr;
    if (banner->activeSelf() != (text != nullptr)) banner->SetActive(text != nullptr);
    if (text && message->text != *text) message->text = *text;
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
