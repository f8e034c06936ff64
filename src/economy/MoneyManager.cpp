/*
 * Keeps the gem count and routes changes of cash and experience to DigitGroups, which holds both
 * in the preferences store. Gems live in a static that Start loads and AddOrRemoveGems writes
 * back, so Start has to run before the first gem change or the stored count is replaced by one
 * counted from 0. Gem changes refresh their labels themselves, while cash changes leave that to a
 * call of MoneyTextUpdate.
 */
#include "economy/MoneyManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/CostsData.h"
#include "economy/DigitGroups.h"
#include "economy/MoneyNotation.h"
#include "economy/PrefKeys.h"
#include "economy/SafeMath.h"
#include "platform/GameWide.h"
#include "platform/PreferencesStore.h"
#include "platform/Ui.h"

MoneyManager* MoneyManager::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&MoneyManager::ResetStatics};
int32_t MoneyManager::Gems = 0;

namespace {

constexpr int kProductGroups = 20;

template <class T>
int HighestNonZero(const T (&groups)[kProductGroups]) {
    for (int g = kProductGroups - 1; g >= 0; --g)
        if (groups[g] != 0) return g;
    return -1;
}

}  // namespace

MoneyManager::~MoneyManager() {
    // A later object may have taken over `instance` in its Awake; destroying an older one must not
    // clear that.
    if (instance == this) instance = nullptr;
}

void MoneyManager::OnCopied() {
    gemsListeners_.clear();
    cashListener_ = nullptr;
}

void MoneyManager::Awake() {
    instance = this;
    MoneyNotation::Load(prefs());
}

void MoneyManager::Start() {
    MoneyTextUpdate();
    // Read before the labels are written, or they would show the static's previous value.
    Gems = prefs().GetInt(PrefKeys::Gems, 0);
    GemsTextUpdate();
}

void MoneyManager::MoneyTextUpdate() {
    const std::string text = CostsData::GetMoneyString(prefs());
    for (engine::Text* t : MoneyText)
        if (t) t->text = text;
}

void MoneyManager::GemsTextUpdate() {
    const std::string text = std::to_string(Gems);
    for (engine::Text* t : GemsText)
        if (t) t->text = text;
}

void MoneyManager::AddCoinFunc(int32_t num, int32_t spot) {
    DigitGroups::Add(prefs(), DigitGroups::Family::Money, num, spot);
    // Told after the store is written, so a listener that reads the cash finds the new sum.
    if (cashListener_) cashListener_->CashEarned(num, spot);
}

void MoneyManager::RemoveCoinFunc(int32_t num, int32_t spot) {
    DigitGroups::Remove(prefs(), DigitGroups::Family::Money, num, spot);
}

bool MoneyManager::IsMoreThenMoney(RankedAmount value) const {
    const engine::PreferencesStore& store = prefs();
    // The groups are read again only when the store's revision differs from the one they were read
    // at, so repeated price tests between two changes reuse them.
    if (cashRevision_ != store.revision()) {
        cash_ = DigitGroups::ReadCash(store);
        cashRevision_ = store.revision();
    }
    return DigitGroups::IsMoreThanCash(cash_, value);
}

void MoneyManager::AddXp(int32_t num, int32_t spot) {
    DigitGroups::Add(prefs(), DigitGroups::Family::XP, num, spot);
}

RankedAmount MoneyManager::GetMultipliedMoney(int32_t num, int32_t spot, int32_t multiplier) {
    int64_t groups[kProductGroups] = {};
    groups[std::clamp(spot, 0, kProductGroups - 1)] = safe::Mul(num, multiplier);
    // The top group never carries.
    for (bool carried = true; carried;) {
        carried = false;
        // Carries move upward in rising order, so one pass settles them and the next finds nothing
        // and ends the loop.
        for (int g = 0; g < kProductGroups - 1; ++g) {
            if (groups[g] >= 1000) {
                groups[g + 1] += groups[g] / 1000;
                groups[g] %= 1000;
                carried = true;
            }
        }
    }
    const int top = HighestNonZero(groups);
    if (top < 0) return {0, 0};
    // Only the top group is returned: 1500 × 3 at spot 0 becomes 500 and 4, giving {4, 1}, and the
    // 500 is dropped.
    return {static_cast<int32_t>(groups[top]), top};
}

std::vector<RankedAmount> MoneyManager::Product(RankedAmount amount, int32_t times) {
    std::vector<RankedAmount> groups;
    int64_t rest = int64_t{amount.value} * times;  // exact: two 32-bit factors fit 64 bits
    // Only the starting rank is clamped; higher groups may go past 19. A product of zero or less
    // gives an empty list.
    for (int32_t rank = std::clamp(amount.rank, 0, kProductGroups - 1); rest > 0; ++rank) {
        if (const auto group = static_cast<int32_t>(rest % 1000)) groups.push_back({group, rank});
        rest /= 1000;
    }
    return groups;
}

void MoneyManager::AddCoinProduct(RankedAmount amount, int32_t times) {
    // Adds every non-zero group, lowest first, so nothing is rounded away: 2500 × 3 adds 500 at
    // rank 0, then 7 at rank 1. The cash listener hears each group separately.
    for (RankedAmount g : Product(amount, times)) AddCoinFunc(g.value, g.rank);
}

void MoneyManager::AddXpProduct(RankedAmount amount, int32_t times) {
    for (RankedAmount g : Product(amount, times)) AddXp(g.value, g.rank);
}

FloatAmount MoneyManager::GetMultipliedMoneyFloat(float num, int32_t spot, int32_t multiplier) {
    float groups[kProductGroups] = {};
    groups[std::clamp(spot, 0, kProductGroups - 1)] += static_cast<float>(multiplier) * num;
    for (bool carried = true; carried;) {
        carried = false;
        for (int g = 0; g < kProductGroups - 1; ++g) {
            if (groups[g] >= 1000) {
                // The quotient keeps its fraction, unlike in the integer version: 1234.5 × 2 at
                // spot 0 returns {2.469, 1}.
                groups[g + 1] += groups[g] / 1000;
                groups[g] = std::fmod(groups[g], 1000.0f);
                carried = true;
            }
        }
    }
    const int top = HighestNonZero(groups);
    if (top < 0) return {0, 0};
    return {groups[top], top};
}

void MoneyManager::AddOrRemoveGems(int32_t price) {
    Gems = safe::Saturate(static_cast<int64_t>(Gems) + price);
    prefs().SetInt(PrefKeys::Gems, Gems);
    GemsTextUpdate();
    if (price == 0) return;
    // Widened before negating, because the lowest int32 has no positive counterpart in 32 bits.
    const int64_t amount = price < 0 ? -static_cast<int64_t>(price) : price;
    // A copy: a listener may add or remove listeners while it is told.
    const std::vector<GemsListener*> listeners = gemsListeners_;
    // Each listener is looked up in the live list again, so one removed during the round is not
    // called; one added waits for the next change.
    for (GemsListener* l : listeners)
        if (std::find(gemsListeners_.begin(), gemsListeners_.end(), l) != gemsListeners_.end())
            l->GemsChanged(amount, price < 0);
}

void MoneyManager::AddGemsListener(GemsListener* listener) {
    if (listener &&
        std::find(gemsListeners_.begin(), gemsListeners_.end(), listener) == gemsListeners_.end())
        gemsListeners_.push_back(listener);
}

void MoneyManager::RemoveGemsListener(GemsListener* listener) {
    // The list holds plain pointers, so a listener must be removed before it is destroyed.
    std::erase(gemsListeners_, listener);
}

void MoneyManager::ResetStatics() {
    instance = nullptr;
    Gems = 0;
}
