#pragma once
// A panel's offer of more for watching an advertisement: the plain take button, the button that
// asks for the advertisement and their amount texts. Every bonus panel lays the two out here,
// so a fix to the layout is made once.
#include <string>

#include "economy/RankedAmount.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct AdOffer {
    // The plain amount beside an offered ad: light grey, so that the ad's reads as the better
    // one while the plain one still reads on the dark card.
    static constexpr float kLight = 229 / 255.0f;
    static constexpr engine::Color kPlainAmountWhenAdReady{kLight, kLight, kLight};
    // The face of a button that cannot act now.
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

    // The layout the scene built, given back by the tints and while no ad is ready.
    struct Layout {
        float takeX = 0;
        std::string takeSprite;
        engine::Color takeColour, amountColour, adColour;
    };

    engine::GameObject* take = nullptr;  // the plain take; none on a panel that only tints
    engine::GameObject* ad = nullptr;
    engine::Text* amount = nullptr;            // the plain amount
    engine::Text* adAmount = nullptr;          // the ad button's amount
    std::string greySprite = "GreyUpdButton";  // the plain take's face beside an offered ad
    Layout plain;
    int offered = -1;  // the readiness the panel was last laid out for: -1 none, 0 no, 1 yes
    std::string offeredText;

    // The offer of these controls, with their layout as it is now as the plain one.
    static AdOffer Of(engine::GameObject* take, engine::GameObject* ad, engine::Text* amount,
                      engine::Text* adAmount);
    // A rewarded advertisement is loaded and can be shown now.
    static bool AdReady();
    // `amount` times `times`, as the ad button shows it.
    static std::string MoneyTimes(RankedAmount amount, int times);

    // The panel as it opens: both buttons side by side in their places, the ad button with the
    // current offer's `adAmountText`. It takes presses only while an ad is ready, and stays
    // grey while one is on its way; Refresh, at every frame the panel is open, follows the ad.
    void Offer(bool adReady, const std::string& adAmountText);
    void Refresh(bool adReady);
    // The ad button in its own colour and pressable when an ad is ready, grey and deaf
    // otherwise.
    void TintAd(bool adReady) const;
    // The take button in its own colour when it can act, grey otherwise.
    void TintTake(bool canTake) const;
};
