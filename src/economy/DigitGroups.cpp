#include "economy/DigitGroups.h"

#include <algorithm>

#include "economy/PrefKeys.h"
#include "economy/SafeMath.h"
#include "platform/PreferencesStore.h"

namespace {

// Groups are carried in 64 bits, so that a damaged stored group (far outside 0..999) plus an
// amount cannot overflow while it is carried.
using Work = int64_t[DigitGroups::kTopGroup + 2];

// The highest group an amount at `spot` touches, or -1 when the spot lies outside the working
// groups. A spot of 49 lands above the groups that are written and is lost, as a carry there
// would be; anything further out (or negative) would fall outside the groups altogether, so
// such an amount is ignored.
int HighestGroup(int32_t spot) {
    if (spot < 0 || spot > DigitGroups::kTopGroup + 1) return -1;
    return std::min(spot + 4, DigitGroups::kTopGroup);
}

void ReadGroups(const engine::PreferencesStore& prefs, const engine::StoreKey* keys, int n,
                Work& e) {
    for (int g = 0; g <= n; ++g) e[g] = prefs.GetInt(keys[g], 0);
}

int64_t FloorDiv1000(int64_t v) {
    return v >= 0 ? v / 1000 : -((-v + 999) / 1000);
}

}  // namespace

const engine::StoreKey& DigitGroups::Key(Family family, int group) {
    return Keys(family)[group];
}

const engine::StoreKey* DigitGroups::Keys(Family family) {
    return family == Family::Money ? PrefKeys::MoneyGroups() : PrefKeys::XpGroups();
}

void DigitGroups::Add(engine::PreferencesStore& prefs, Family family, int32_t num, int32_t spot) {
    const int n = HighestGroup(spot);
    if (n < 0) return;
    const engine::StoreKey* keys = Keys(family);
    Work e{};
    ReadGroups(prefs, keys, n, e);
    e[spot] += num;
    // One pass in rising order carries everything: a carry lands in a group still to come. Each
    // group 0..n is written, changed or not.
    for (int g = 0; g <= n; ++g) {
        if (e[g] >= 1000) {
            e[g + 1] += e[g] / 1000;
            e[g] %= 1000;
        }
        prefs.SetInt(keys[g], safe::Saturate(e[g]));
    }
}

void DigitGroups::Remove(engine::PreferencesStore& prefs, Family family, int32_t num,
                         int32_t spot) {
    const int n = HighestGroup(spot);
    if (n < 0) return;
    const engine::StoreKey* keys = Keys(family);
    Work e{};
    ReadGroups(prefs, keys, n, e);
    e[spot] -= num;
    // Borrowing 1 per pass until every group is back in 0..999 ends with the only groups in
    // range that keep the sum; one floor-division pass reaches the same groups at once, also
    // for a group far below zero.
    for (int g = 0; g <= n; ++g) {
        const int64_t carry = FloorDiv1000(e[g]);
        e[g] -= carry * 1000;
        e[g + 1] += carry;
    }
    for (int g = 0; g <= n; ++g) prefs.SetInt(keys[g], static_cast<int32_t>(e[g]));
}

bool DigitGroups::IsMoreThanCash(const engine::PreferencesStore& prefs, RankedAmount amount) {
    return IsMoreThanCash(ReadCash(prefs), amount);
}

DigitGroups::CashGroups DigitGroups::ReadCash(const engine::PreferencesStore& prefs) {
    const engine::StoreKey* keys = Keys(Family::Money);
    CashGroups cash;
    for (int g = 0; g < kCashGroups; ++g) cash[g] = prefs.GetInt(keys[g], 0);
    return cash;
}

bool DigitGroups::IsMoreThanCash(const CashGroups& cash, RankedAmount amount) {
    // The amount's top group t, the group below it u and its top rank r.
    int64_t a = amount.value, t = a, u = 0, r = amount.rank;
    if (a >= 1000) {
        for (;;) {
            const int64_t before = a;
            u = a % 1000;
            t = a / 1000;
            ++r;
            if (before <= 999999) break;
            a = t;
        }
    }
    int k = 0;
    for (int g = 0; g < kCashGroups; ++g)
        if (cash[g] != 0) k = g;
    const int64_t c = cash[k];
    if (r != k) return r > k;
    if (t != c) return t > c;
    if (k > 0 && cash[k - 1] != u) return cash[k - 1] < u;
    // The top two groups agree: the groups below them decide too, or a price the cash misses
    // by a few coins would be taken and leave the cash wrapped round.
    return BelowTopTwoIsMore(cash, amount, k);
}

bool DigitGroups::BelowTopTwoIsMore(const CashGroups& cash, RankedAmount amount, int top) {
    CashGroups price{};
    int64_t rest = amount.value;
    for (int64_t g = amount.rank; rest > 0 && g < kCashGroups; ++g, rest /= 1000)
        if (g >= 0) price[static_cast<size_t>(g)] = static_cast<int32_t>(rest % 1000);
    for (int g = top - 2; g >= 0; --g)
        if (price[static_cast<size_t>(g)] != cash[static_cast<size_t>(g)])
            return price[static_cast<size_t>(g)] > cash[static_cast<size_t>(g)];
    return false;
}
