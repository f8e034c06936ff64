/*
 * Turns one line's station count, train count and prestige level, together with the wallet, into
 * the look of its badge. CheckUpgrades does the work: it finds the parts on first use, reads the
 * line's state afresh on each call, then picks between prestige, complete and counting. Pictures
 * and text are switched through their game objects, so what one call shows stays until another
 * hides it.
 */
#include "progress/AvailabelUpgradesCounter.h"

#include <string>

#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "missions/MissionsSystem.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "progress/LevelSystem.h"
#include "progress/MainUpgButton.h"
#include "progress/UIManager.h"

namespace {

const engine::Color kRed{1, 0, 0, 1};
// Nothing affordable: a quiet shade of the button's colour instead of a sticker that calls.
const engine::Color kQuietShade{0.08f, 0.1f, 0.16f, 0.5f};
const char* const kLoudBadge = "LineBadge";
const char* const kQuietBadge = "LineBadgeQuiet";

template <class T>
T* PartOf(engine::GameObject& under, const char* name) {
    engine::GameObject* o = under.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

// Switches the whole game object of the component, not just the component; a part that was not
// found is skipped.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

void AvailabelUpgradesCounter::SetComponents() {
    // Set before the search, so CheckUpgrades searches only once even if a part is missing. A
    // later direct call fills only the parts still null but reads both managers again.
    found_ = true;
    engine::GameObject& self = gameObject();
    if (!bg) bg = self.GetComponent<engine::Image>();
    if (!upgCountText) upgCountText = PartOf<engine::Text>(self, "Count");
    if (!maxUpgImg) maxUpgImg = PartOf<engine::Image>(self, "MaxUpgImg");
    if (!prestigeImg) prestigeImg = PartOf<engine::Image>(self, "PrestigeImg");
    if (!animator) animator = self.GetComponent<engine::Animator>();
    uiManager = UIManager::instance;
    missionsSystem = MissionsSystem::instance;
}

void AvailabelUpgradesCounter::Pulse(bool on) {
    if (animator) animator->SetBool("Scale", on);
    // A pulse stopped midway would otherwise leave the badge at an odd size.
    if (!on) gameObject().localScale = {1, 1, 0};
}

void AvailabelUpgradesCounter::CheckUpgrades(int maxStations) {
    if (!found_) SetComponents();
    auto line = GameData::LineIndex(TrackID, LevelSystem::SelectedCity);
    if (!line || !bg || !upgCountText) return;
    const MoneyManager* wallet = MoneyManager::instance;
    auto covered = [wallet](RankedAmount price) {
        // Without a wallet nothing counts as covered, so the badge falls to "!".
        return wallet && !wallet->IsMoreThenMoney(price);
    };
    const int stations = GameData::StationsAmount[*line];
    const int trains = GameData::TrainsAmount[*line];
    int count = 0;
    // An upgrade counts only if it is both affordable and below its limit: with 2 of 5 stations,
    // trains at the maximum and both prices covered, count is 1.
    if (covered(CostsData::StationUpgPrice(TrackID)) && stations < maxStations) count = 1;
    if (covered(CostsData::MetrosUpgPrice(TrackID)) && trains < GameData::MaxTrains) ++count;

    if (stations >= maxStations && trains >= GameData::MaxTrains) {
        const int prestige = GameData::PrestigeLevel[*line];
        // Also keeps the index into PrestigeSprites below its end; a negative level is caught
        // further down.
        if (prestige < UIManager::kPrestigeSprites) {
            upgCountText->text.assign(1, '1');  // g++ 12 warns falsely on a literal
            Pulse(true);
            if (prestigeImg && uiManager && prestige >= 0)
                prestigeImg->sprite = uiManager->PrestigeSprites[prestige];
            Show(prestigeImg, true);
            bg->sprite = kLoudBadge;
            bg->color = kRed;
        } else {
            Show(upgCountText, false);
            Show(maxUpgImg, true);
            Pulse(false);
            bg->sprite = kLoudBadge;
            bg->color = MainUpgButton::kGrey;
            Show(prestigeImg, false);
            // Runs on every check of a complete line, so the mission gains a step per call until
            // it is completed or no longer selected.
            if (missionsSystem && MissionsSystem::StateLoaded() &&
                MissionsSystem::MissionSelectedAndNotCompleted(kFullyUpgradeMission))
                missionsSystem->AddValueToMission(kFullyUpgradeMission);
        }
        return;
    }
    Show(upgCountText, true);
    Show(maxUpgImg, false);
    if (count > 0) {
        upgCountText->text = std::to_string(count);
        bg->sprite = kLoudBadge;
        bg->color = kRed;
        Pulse(true);
    } else {
        upgCountText->text.assign(1, '!');
        bg->sprite = kQuietBadge;
        bg->color = kQuietShade;
        Pulse(false);
    }
    Show(prestigeImg, false);
}
