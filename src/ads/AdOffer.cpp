/*
 * Records how a panel's buttons and amount text look before any change, then switches them between
 * a ready and an unready ad. Of takes that record, Offer lays the panel out, and Refresh repeats
 * the layout only when readiness flips. Controls may be null; their part of the work is then
 * skipped.
 */
#include "ads/AdOffer.h"

#include "ads/AdsManager.h"
#include "economy/CostsData.h"
#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace {

engine::UiRect* RectOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::UiRect>() : nullptr;
}

engine::Image* ImageOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

void Tint(engine::GameObject* o, bool own, engine::Color ownColour) {
    if (engine::Image* face = ImageOf(o)) face->color = own ? ownColour : AdOffer::kGrey;
}

void Listen(engine::GameObject* o, bool on) {
    if (auto* button = o ? o->GetComponent<engine::Button>() : nullptr) button->interactable = on;
}

}  // namespace

// Call it before the first Offer or tint: the sprite and colours shown now become the plain ones,
// so a greyed button would be recorded as grey.
AdOffer AdOffer::Of(engine::GameObject* take, engine::GameObject* ad, engine::Text* amount,
                    engine::Text* adAmount) {
    AdOffer offer;
    offer.take = take;
    offer.ad = ad;
    offer.amount = amount;
    offer.adAmount = adAmount;
    if (engine::UiRect* r = RectOf(take)) offer.plain.takeX = r->anchoredPosition.x;
    if (engine::Image* face = ImageOf(take)) {
        offer.plain.takeSprite = face->sprite;
        offer.plain.takeColour = face->color;
    }
    if (engine::Image* face = ImageOf(ad)) offer.plain.adColour = face->color;
    if (amount) offer.plain.amountColour = amount->color;
    return offer;
}

bool AdOffer::AdReady() {
    return AdsManager::instance && AdsManager::instance->RewardedReady();
}

std::string AdOffer::MoneyTimes(RankedAmount amount, int times) {
    return CostsData::MoneyToStringFloat(MoneyManager::GetMultipliedMoneyFloat(
        static_cast<float>(amount.value), amount.rank, times));
}

void AdOffer::Offer(bool adReady, const std::string& adAmountText) {
    // Refresh passes offeredText itself back in, a self-assignment that leaves the string
    // unchanged.
    offeredText = adAmountText;
    offered = adReady ? 1 : 0;
    if (adAmount) adAmount->text = adAmountText;
    if (!take || !ad) return;
    engine::UiRect* t = RectOf(take);
    engine::UiRect* a = RectOf(ad);
    // Mirrors the ad button's x about zero: an ad at 150 puts the take at -150.
    if (t && a) t->anchoredPosition.x = -a->anchoredPosition.x;
    // The plain take gives way to a ready ad; while one loads it is the button to press.
    if (engine::Image* face = ImageOf(take)) face->sprite = adReady ? greySprite : plain.takeSprite;
    if (amount) amount->color = adReady ? kPlainAmountWhenAdReady : plain.amountColour;
    TintAd(adReady);
    ad->SetActive(true);
}

void AdOffer::Refresh(bool adReady) {
    // Before the first Offer, offered is -1 and nothing happens; later, an unchanged readiness
    // leaves the controls untouched.
    if (offered >= 0 && (offered == 1) != adReady) Offer(adReady, offeredText);
}

void AdOffer::TintAd(bool adReady) const {
    Tint(ad, adReady, plain.adColour);
    Listen(ad, adReady);
}

void AdOffer::TintTake(bool canTake) const {
    Tint(take, canTake, plain.takeColour);
}
