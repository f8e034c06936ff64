/*
 * Finds a button's images and texts once, then lets the derived class's ButtonCheck hand its level
 * test and price to Show, which picks one of three looks. Start checks once; later checks come
 * from callers.
 */
#include "progress/MainUpgButton.h"

#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace {

template <class T>
T* PartOf(engine::GameObject* under, const char* name) {
    engine::GameObject* o = under ? under->Find(name) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

void Tint(engine::Text* t, engine::Color c) {
    if (t) t->color = c;
}

}  // namespace

void MainUpgButton::Start() {
    SetComponents();
    ButtonCheck();
}

// Runs once, even if a part was not found. The label's colour must be read here, before Show can
// turn the text white.
void MainUpgButton::SetComponents() {
    if (found_) return;
    found_ = true;
    engine::GameObject& self = gameObject();
    if (!background) background = PartOf<engine::Image>(&self, "Image");
    if (!maxUpgImg) maxUpgImg = PartOf<engine::Image>(&self, "MaxUpgImg");
    engine::GameObject* face = background ? &background->gameObject() : nullptr;
    if (!texts[0]) texts[0] = PartOf<engine::Text>(face, "Text");
    if (!texts[1]) texts[1] = PartOf<engine::Text>(face, "UpgPriceText");
    if (texts[0]) textColor = texts[0]->color;
}

// Finds the parts itself, so a check that comes before Start still works and keeps the right label
// colour.
void MainUpgButton::Show(bool belowLimit, RankedAmount price) {
    SetComponents();
    if (!background || !maxUpgImg) return;
    if (belowLimit) {
        const bool tooDear =
            !MoneyManager::instance || MoneyManager::instance->IsMoreThenMoney(price);
        background->color = tooDear ? kGrey : kYellow;
        for (engine::Text* t : texts) Tint(t, tooDear ? kWhite : textColor);
        background->gameObject().SetActive(true);
        maxUpgImg->gameObject().SetActive(false);
        return;
    }
    engine::GameObject& max = maxUpgImg->gameObject();
    if (!(max.activeSelf() && maxUpgImg->enabled)) {
        background->gameObject().SetActive(false);
        max.SetActive(true);
    }
}
