#include "shop/ShopManager.h"

#include <cmath>

#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "progress/UIManager.h"
#include "sound/SoundNames.h"

ShopManager* ShopManager::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&ShopManager::ResetStatics};
float ShopManager::MultiplierSeconds = 0;
engine::RoutineHandle ShopManager::multTimerCor;

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kPriceInk{0.16f, 0.19f, 0.28f, 1};  // dark on the yellow face, as on every card

// The six buttons' gem prices, in button order: the cash offers, then the multipliers.
constexpr std::array<int32_t, ShopView::kButtons> kPrices = {
    ShopManager::kCashOfferGems[0],  ShopManager::kCashOfferGems[1],
    ShopManager::kCashOfferGems[2],  ShopManager::kMultiplierGems[0],
    ShopManager::kMultiplierGems[1], ShopManager::kMultiplierGems[2]};

constexpr double kLongest = 99 * 3600.0 + 59 * 60 + 59;  // what two digits of hours can say

bool ValidOffer(int x) {
    return x >= 0 && x < ShopManager::kOffers;
}

// Built by appending: g++ 12 warns falsely on a short literal plus a string.
std::string TwoDigits(int v) {
    std::string text(v <= 9 ? 1 : 0, '0');
    text += std::to_string(v);
    return text;
}

}  // namespace

ShopManager::~ShopManager() {
    if (instance == this) instance = nullptr;
    // A wallet that went first has cleared its instance; one that stays must forget us.
    if (moneyManager && moneyManager == MoneyManager::instance)
        moneyManager->RemoveGemsListener(this);
}

void ShopManager::Awake() {
    instance = this;
}

void ShopManager::Start() {
    moneyManager =
        MoneyManager::instance ? MoneyManager::instance : scene().FindObjectOfType<MoneyManager>();
    if (moneyManager) moneyManager->AddGemsListener(this);
    uiManager = scene().FindObjectOfType<UIManager>();
    if (auto* r = view.ShopContent ? view.ShopContent->GetComponent<engine::UiRect>() : nullptr)
        StartPos = r->anchoredPosition;
    CheckButtons();
}

void ShopManager::ShopPanelOpen() {
    RefreshOffers();
    scene().panels().Open(view.ShopPanel);
}

void ShopManager::CloseShop() {
    scene().panels().Close(view.ShopPanel);
}

void ShopManager::RefreshOffers() {
    // The whole shop fits the screen, so the content only goes back to its rest position.
    if (auto* r = view.ShopContent ? view.ShopContent->GetComponent<engine::UiRect>() : nullptr)
        r->anchoredPosition = StartPos;
    const RankedAmount e = CostsData::WorldSecEarnings(prefs());
    for (int x = 0; x < kOffers; ++x)
        if (engine::Text* t = view.CashOfferTexts[static_cast<size_t>(x)])
            t->text = CostsData::MoneyToStringFloat(MoneyManager::GetMultipliedMoneyFloat(
                static_cast<float>(e.value), e.rank, kCashOfferSeconds[static_cast<size_t>(x)]));
    CheckButtons();
}

bool ShopManager::MultiplierRunning() const {
    return prefs().GetFloat(PrefKeys::Multiplier, 0) > 1;
}

void ShopManager::ChangeGemsToCash(int x) {
    if (!ValidOffer(x) || !moneyManager) return;
    const auto i = static_cast<size_t>(x);
    if (MoneyManager::Gems < kCashOfferGems[i]) {
        engine().audio().PlaySound(sound::kRefusal);
        return;
    }
    moneyManager->AddOrRemoveGems(-kCashOfferGems[i]);
    const RankedAmount e = CostsData::WorldSecEarnings(prefs());
    // Cash alone: bought earnings give no experience.
    moneyManager->AddCoinProduct(e, kCashOfferSeconds[i]);
    moneyManager->MoneyTextUpdate();
    engine().audio().PlaySound(sound::kPurchase);
    CheckButtons();
}

void ShopManager::BuyMultiplier(int x) {
    if (!ValidOffer(x) || !moneyManager) return;
    const auto i = static_cast<size_t>(x);
    if (MultiplierRunning() || MoneyManager::Gems < kMultiplierGems[i]) {
        engine().audio().PlaySound(sound::kRefusal);
        return;
    }
    moneyManager->AddOrRemoveGems(-kMultiplierGems[i]);
    moneyManager->MoneyTextUpdate();
    SetFactor(kMultiplierFactors[i]);
    MultiplierSeconds = kMultiplierLength;
    prefs().SetFloat(PrefKeys::MultiplierSeconds, MultiplierSeconds);
    StartRoutine(multTimerCor, multiplierTimer(MultiplierSeconds, x));
    engine().audio().PlaySound(sound::kPurchase);
    CheckButtons();
}

void ShopManager::SetFactor(float factor) {
    GameData::Multiplier = factor;
    prefs().SetFloat(PrefKeys::Multiplier, factor);
    if (uiManager) uiManager->ProfitCoefficientUpdate(GameData::MoneyCoefficient);
}

void ShopManager::CheckButtons() {
    for (size_t i = 0; i < kPrices.size(); ++i) {
        const bool afford = MoneyManager::Gems >= kPrices[i];
        if (view.Buttons[i]) view.Buttons[i]->color = afford ? kYellow : kGrey;
        if (view.ButtonTexts[i]) view.ButtonTexts[i]->color = afford ? kPriceInk : kWhite;
    }
    if (MultiplierRunning()) SetMultiplierButtons(kGrey, kWhite);
}

void ShopManager::SetMultiplierButtons(engine::Color butColor, engine::Color textColor) {
    for (size_t i = kOffers; i < kPrices.size(); ++i) {
        if (view.Buttons[i]) view.Buttons[i]->color = butColor;
        if (view.ButtonTexts[i]) view.ButtonTexts[i]->color = textColor;
    }
}

void ShopManager::GemsChanged(int64_t, bool) {
    CheckButtons();
}

void ShopManager::CatchUp(float timeInSeconds) {
    const float factor = prefs().GetFloat(PrefKeys::Multiplier, 0);
    if (!(factor > 1)) return;
    // A clock set back lengthens what is left, but never past a whole multiplier's time: the
    // countdown always reads as part of its three hours.
    MultiplierSeconds =
        std::fmin(prefs().GetFloat(PrefKeys::MultiplierSeconds, kMultiplierLength) - timeInSeconds,
                  kMultiplierLength);
    if (MultiplierSeconds > 0) {
        StartRoutine(multTimerCor, multiplierTimer(MultiplierSeconds, MultiplierIndex(factor)));
    } else {
        // It ran out while the game was away.
        SetFactor(1);
        CheckButtons();
    }
}

engine::Routine ShopManager::multiplierTimer(float sec, int x) {
    ShowTimerText(x);
    // Counted in double: a float near 10800 would lose a little of every frame, and the three
    // hours would run seconds late. The first frame takes its own time off already: a fresh
    // three hours reads 02:59:59.
    double remaining = sec;
    while (remaining > 0) {
        remaining -= time().unscaledDeltaTime;
        ShowRemaining(static_cast<float>(remaining), x);
        co_await engine::NextFrame{};
    }
    EndMultiplier();
}

void ShopManager::ShowRemaining(float remaining, int x) {
    prefs().SetFloat(PrefKeys::MultiplierSeconds, remaining);
    if (ValidOffer(x))
        if (engine::Text* t = view.MultiplierTimerTexts[static_cast<size_t>(x)])
            t->text = GetTimeWithSeconds(remaining);
}

void ShopManager::EndMultiplier() {
    SetFactor(1);
    CheckButtons();
    ShowTimerText(-1);
}

void ShopManager::ShowTimerText(int x) {
    for (int i = 0; i < kOffers; ++i)
        if (engine::Text* t = view.MultiplierTimerTexts[static_cast<size_t>(i)])
            t->gameObject().SetActive(i == x);
}

std::string ShopManager::GetTimeWithSeconds(float sec) {
    // Below zero (the last frame of a countdown) reads as the end, never as "-1:-5:-3".
    const double s = std::isfinite(sec) && sec > 0 ? std::fmin(sec, kLongest) : 0;
    const int h = static_cast<int>(s / 60 / 60);
    const int m = static_cast<int>(s / 60 - h * 60);
    const int rest = static_cast<int>(s - m * 60 - h * 3600);
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(rest);
}

int ShopManager::MultiplierIndex(float factor) {
    for (int x = 0; x < kOffers; ++x)
        if (factor == kMultiplierFactors[static_cast<size_t>(x)]) return x;
    return 0;
}

void ShopManager::ResetStatics() {
    instance = nullptr;
    MultiplierSeconds = 0;
    multTimerCor = {};
}
