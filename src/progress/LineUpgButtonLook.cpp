/*
 * Dresses a button from two images that take turns: the coloured face while buying is possible,
 * the maximum image at the limit.
 */
#include "progress/LineUpgButtonLook.h"

#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "progress/MainUpgButton.h"

void ShowLineUpgButton(engine::Image* background, engine::Image* maxUpgImg, bool belowLimit,
                       RankedAmount price, engine::Color affordable) {
    if (!background || !maxUpgImg) return;
    if (belowLimit) {
        // Without a money manager the price counts as too dear, so the face turns grey.
        const bool tooDear =
            !MoneyManager::instance || MoneyManager::instance->IsMoreThenMoney(price);
        background->color = tooDear ? MainUpgButton::kGrey : affordable;
        background->gameObject().SetActive(true);
        maxUpgImg->gameObject().SetActive(false);
        return;
    }
    engine::GameObject& max = maxUpgImg->gameObject();
    // Nothing is switched when the maximum image already shows.
    if (!(max.activeSelf() && maxUpgImg->enabled)) {
        background->gameObject().SetActive(false);
        max.SetActive(true);
    }
}
