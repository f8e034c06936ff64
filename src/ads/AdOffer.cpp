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

}  // namespace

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
    offer.plain.adShown = ad && ad->activeSelf();
    return offer;
}

bool AdOffer::AdReady() {
    return AdsManager::instance && AdsManager::instance->RewardedReady();
}

std::string AdOffer::MoneyTimes(RankedAmount amount, int times) {
    return CostsData::MoneyToStringFloat(MoneyManager::GetMultipliedMoneyFloat(
        static_cast<float>(amount.value), amount.rank, times));
}

void AdOffer::Lay(bool adReady, const std::string& adAmountText, NoAd noAd) const {
    if (noAd == NoAd::kRestorePlain) RestorePlain();
    if (adReady) ShowAdReady(adAmountText);
}

void AdOffer::ShowAdReady(const std::string& adAmountText) const {
    if (adAmount) adAmount->text = adAmountText;
    if (!take || !ad) return;
    engine::UiRect* t = RectOf(take);
    engine::UiRect* a = RectOf(ad);
    if (t && a) t->anchoredPosition.x = -a->anchoredPosition.x;
    if (engine::Image* face = ImageOf(take)) face->sprite = greySprite;
    if (amount) amount->color = kPlainAmountWhenAdReady;
    ad->SetActive(true);
}

void AdOffer::RestorePlain() const {
    if (engine::UiRect* t = RectOf(take)) t->anchoredPosition.x = plain.takeX;
    if (engine::Image* face = ImageOf(take)) face->sprite = plain.takeSprite;
    if (amount) amount->color = plain.amountColour;
    if (ad) ad->SetActive(plain.adShown);
}

void AdOffer::TintAd(bool adReady) const {
    Tint(ad, adReady, plain.adColour);
}

void AdOffer::TintTake(bool canTake) const {
    Tint(take, canTake, plain.takeColour);
}
