/*
 * Builds the city screen's top and bottom bars and the level-up panel, and gathers pointers to
 * their changing parts in one Hud. BuildHud makes the bars first; BuildLevelUpPanel adds its own
 * parts to the same Hud later, so that the panel can be drawn over whatever was built in between.
 * The Connect functions then copy the pointers into GameProgress and UIManager, and must run after
 * the fields they copy are filled.
 */
#include "scenes/Hud.h"

#include <string>

#include "progress/GameProgress.h"
#include "progress/UIManager.h"
#include "scenes/BonusCard.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0}, kTopLeft{0, 0}, kTopRight{1, 0}, kBottom{0.5f, 1},
    kCentre{0.5f, 0.5f};

void BuildLevelBar(engine::GameObject& bar, Hud& hud) {
    auto& city = ui::Node(bar, "CityImg", kTopLeft, {104, 118}, {168, 168});
    hud.CityImg = &ui::AddImage(city, "City0");
    auto& level = ui::Node(bar, "LevelText", kTopLeft, {104, 222}, {168, 44});
    ui::AddImage(level, "PanelDark", {}, false);  // the city's ground is light
    hud.LevelText = &ui::AddText(level, "level 1", 32, ui::kWhite);

    auto& pan = ui::Node(bar, "LevelProgressPan", kTop, {40, 196}, {560, 56});
    hud.levelBar.LevelProgressPan = &pan;
    ui::AddImage(ui::Fill(pan, "BarBack"), "BarBack");
    auto& fill = ui::Fill(pan, "ProgressFill");
    hud.levelBar.ProgressFill = &ui::AddImage(fill, "BarFill");
    hud.levelBar.ProgressFill->fillAmount = 0;
    auto& xp = ui::Node(pan, "XpIcon", {0, 0.5f}, {-40, 0}, {64, 56});
    ui::AddImage(xp, "PanelDark", {}, false);
    ui::AddText(xp, "XP", 28, ui::kWhite);

    // The button lies over the experience bar: both centre on x 40, and its 120 units of height
    // about y 200 (140 to 260) cover the bar's 56 about y 196 (168 to 224). It starts hidden, so
    // the bar is seen first.
    hud.levelBar.LevelUpButton = &ui::ButtonNode(bar, "LevelUpButton", kTop, {40, 200}, {420, 120},
                                                 "YellowButton", "LEVEL UP!", 46, ui::kInk);
    hud.levelBar.LevelUpButton->AddComponent<engine::Animator>().SetBool("Scale", true);
    hud.levelBar.LevelUpButton->SetActive(false);
}

// The parts of one built copy that a caller may keep; the nodes themselves hang under the parent
// given to BuildCounters.
struct Counters {
    engine::Text* cash;
    engine::Text* gems;
    engine::GameObject* gemIcon;
};

// The cash and gem counters of the top bar; `suffix` tells a second copy's names apart.
Counters BuildCounters(engine::GameObject& parent, const std::string& suffix) {
    auto& cash = ui::Node(parent, "CashPanel" + suffix, kTop, {40, 88}, {500, 104});
    ui::AddImage(cash, "PanelDark");
    ui::AddImage(ui::Node(cash, "CoinImg" + suffix, {0, 0.5f}, {52, 0}, {84, 84}), "Coin");
    auto& cashText = ui::AddText(ui::Node(cash, "MoneyText" + suffix, kCentre, {36, 2}, {380, 90}),
                                 "0", 64, ui::kWhite);
    auto& gems = ui::Node(parent, "GemsPanel" + suffix, kTopRight, {-118, 88}, {196, 88});
    ui::AddImage(gems, "PanelDark");
    // The top bar's icon, with an empty suffix, is "MainGemImg"; the suffix "Panel" gives
    // "GemImgPanel".
    auto& gemImg = ui::Node(gems, (suffix.empty() ? "MainGemImg" : "GemImg" + suffix), {0, 0.5f},
                            {40, 0}, {70, 70});
    ui::AddImage(gemImg, "Gem");
    // Clear of the icon, a four-digit count too.
    auto& gemText = ui::AddText(ui::Node(gems, "GemsText" + suffix, kCentre, {36, 2}, {112, 80}),
                                "0", 44, ui::kWhite);
    // The order must follow the fields of Counters: cash and gems have the same type, so swapping
    // them would still compile and show each amount on the other's plate.
    return {&cashText, &gemText, &gemImg};
}

void BuildWallet(engine::GameObject& bar, Hud& hud) {
    Counters c = BuildCounters(bar, "");
    hud.MoneyText = c.cash;
    hud.GemsText = c.gems;
    hud.MainGemImg = c.gemIcon;
}

// Beside the experience bar, under the gems: every fare is multiplied by this.
void BuildProfitDisplay(engine::GameObject& bar, Hud& hud) {
    auto& pan = ui::Node(bar, "ProfitMultiplyerPan", kTopRight, {-118, 196}, {196, 76});
    ui::AddImage(pan, "PanelDark");
    ui::AddImage(ui::Node(pan, "ProfitCoin", {0, 0.5f}, {36, 0}, {44, 44}), "Coin");
    // Centred at x 127 and 130 wide, the text runs from 62 to 192: clear of the coin, which ends
    // at 58, and inside the 196-wide plate.
    hud.moneyCoeffText =
        &ui::AddText(ui::Node(pan, "moneyCoeffText", {0, 0.5f}, {127, 2}, {130, 64}), "x1.00", 40,
                     ui::kWhite, engine::TextAlign::Left);
    pan.SetActive(false);
    hud.ProfitMultiplyerPan = &pan;
}

}  // namespace

void BuildLevelUpPanel(engine::GameObject& canvas, Hud& hud) {
    auto& panel = ui::DimmedPanel(canvas, "LevelUpPanel");
    hud.levelBar.LevelUpPanel = &panel;
    // The same position and size as "TopBar", so this second pair of counters lies exactly over
    // the first, above the dim backdrop.
    auto& wallet = ui::Node(panel, "PanelWallet", kTop, {0, 140}, {1080, 280});
    // This copy's gem icon is not kept: hud.MainGemImg stays the one in the top bar.
    Counters c = BuildCounters(wallet, "Panel");
    hud.PanelMoneyText = c.cash;
    hud.PanelGemsText = c.gems;
    // A dark card: the plain amount turns light grey when an ad is offered, and must still read.
    auto& card = BonusCard(panel, "LevelUpCard", 760);
    ui::AddText(ui::Node(card, "Title", kTop, {0, 78}, {800, 90}), "Level up!", 72, ui::kWhite);
    ui::AddImage(ui::Node(card, "Burst", kTop, {0, 262}, {230, 230}), "LevelUp");
    ui::AddText(ui::Node(card, "Caption", kTop, {0, 412}, {800, 56}), "Your bonus", 40, ui::kWhite);
    ui::AddImage(ui::Node(card, "BonusCoin", kTop, {-120, 500}, {84, 84}), "Coin");
    auto& amount = ui::AddText(ui::Node(card, "LevelUpBonusText", kTop, {50, 502}, {300, 96}), "0",
                               76, ui::kWhite);
    hud.levelBar.offer = AddBonusButtons(card, amount, "TakeLevelUpBut", "AdLevelUpBut",
                                         "AdLevelUpBonusText", "Coin");
    panel.SetActive(false);
}

Hud BuildHud(engine::GameObject& canvas) {
    Hud hud;
    auto& top = ui::Node(canvas, "TopBar", kTop, {0, 140}, {1080, 280});
    hud.topBar = &top;
    ui::AddImage(top, "TopShade");
    BuildWallet(top, hud);
    BuildLevelBar(top, hud);
    BuildProfitDisplay(top, hud);
    auto& bottom = ui::Node(canvas, "BottomBar", kBottom, {0, -280}, {1080, 560});
    hud.bottomBar = &bottom;
    ui::AddImage(bottom, "BottomShade");
    return hud;
}

void ConnectLevelBar(GameProgress& gp, const Hud& hud) {
    // A copy, not a link: what BuildLevelUpPanel writes into hud.levelBar after this call would
    // not reach GameProgress.
    gp.levelBar = hud.levelBar;
}

void ConnectProfitDisplay(UIManager& ui, const Hud& hud) {
    ui.hud.ProfitMultiplyerPan = hud.ProfitMultiplyerPan;
    ui.hud.moneyCoeffText = hud.moneyCoeffText;
}
