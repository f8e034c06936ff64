/*
 * Puts the tests on the real city scene: stored values are written first, then Open loads the
 * scene, and presses and frames drive it from there. Game-wide state outlives a single test, so it
 * is reset both before and after each one.
 */
#include "support/CityScene.h"

#include "economy/CostsData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "missions/MissionsSystem.h"
#include "platform/Ui.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"

namespace city_test {

void CityScene::SetUp() {
    ResetGameWideState();
    RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
}

void CityScene::TearDown() {
    ResetGameWideState();
}

void CityScene::Open() {
    // A load asked for while a scene runs takes effect at the frame's end; the next frame
    // starts the new scene.
    w.engine().LoadScene("Game");
    // The body runs before the check, so a frame passes even with nothing pending.
    do w.RunFrames(1);
    while (w.engine().loadPending() || w.engine().sceneFrames() < 1);
}

void CityScene::Fresh() {
    ResetGameWideState();
    w.prefs().DeleteAll();
}

void CityScene::SetCash(int amount, int rank) {
    // Clearing all 20 groups first keeps digits of an earlier amount from surviving. For example,
    // 1814400 at rank 0 is stored as 400, 814 and 1 in groups 0 to 2.
    for (int g = 0; g < 20; ++g) w.prefs().SetInt(PrefKeys::MoneyGroup(g), 0);
    // Spread over the groups as the wallet keeps them: 0 to 999 each.
    for (int g = rank; amount > 0 && g < 20; ++g, amount /= 1000)
        w.prefs().SetInt(PrefKeys::MoneyGroup(g), amount % 1000);
    if (MoneyManager::instance) MoneyManager::instance->MoneyTextUpdate();
}

std::string CityScene::Cash() {
    return CostsData::GetMoneyString(w.prefs());
}

void CityScene::ShowMissions(const std::vector<int>& ids) {
    MissionsSystem::selectedMissions = ids;
    for (int id : ids) {
        MissionsSystem::CurrentValues.at(id) = 0;
        MissionsSystem::MissionsCompleted.at(id) = 0;
    }
}

int CityScene::MissionValue(int id) {
    return MissionsSystem::CurrentValues.at(id);
}

int CityScene::StoredInt(std::string_view key, int def) {
    return w.prefs().GetInt(key, def);
}

void CityScene::Press(const std::string& name) {
    engine::GameObject& o = Control(name);
    // A failed assertion leaves only this function, so the hidden button is not clicked but the
    // calling test goes on.
    ASSERT_TRUE(o.activeInHierarchy()) << name << " is not shown";
    o.GetComponent<engine::Button>()->Click();
    Frames(1);
}

}  // namespace city_test
