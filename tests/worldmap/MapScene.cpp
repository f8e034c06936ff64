/*
 * Drives the game's scenes for the map tests through one engine world. Setup resets the game-wide
 * state, registers the scenes and starts recording analytics; tests then write level, cash and
 * cities into the prefs, load scenes, and press or read controls by path. Loading and pressing run
 * frames themselves, so their effects can be checked on return.
 */
#include "worldmap/MapScene.h"

#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "platform/Ui.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"
#include "worldmap/WorldMapController.h"

namespace map_test {

void MapScene::SetUp() {
    ResetGameWideState();
    RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
    w.engine().services().analytics->observer = [this](const std::string& status,
                                                       const std::string& name) {
        events.push_back(status + " " + name);
    };
}

void MapScene::TearDown() {
    ResetGameWideState();
}

void MapScene::Load(const std::string& scene) {
    w.engine().LoadScene(scene);
    // A load asked for while a scene runs takes effect at the frame's end; the next frame
    // starts the new scene.
    do w.RunFrames(1);
    while (w.engine().loadPending() || w.engine().sceneFrames() < 1);
}

void MapScene::OpenCityThenMap() {
    OpenCity();
    OpenMap();
}

void MapScene::SetLevel(int level) {
    w.prefs().SetInt(PrefKeys::Level, level);
}

void MapScene::SetCash(int amount, int rank) {
    // Clears all 20 groups first, so that no digits of an earlier, larger amount remain.
    for (int g = 0; g < 20; ++g) w.prefs().SetInt(PrefKeys::MoneyGroup(g), 0);
    // Carries thousands upward: 1234 at rank 0 stores 234 in group 0 and 1 in group 1.
    for (int g = rank; amount > 0 && g < 20; ++g, amount /= 1000)
        w.prefs().SetInt(PrefKeys::MoneyGroup(g), amount % 1000);
    if (MoneyManager::instance) MoneyManager::instance->MoneyTextUpdate();
}

void MapScene::Own(std::initializer_list<int> cities) {
    for (int c : cities) w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, c), 1);
}

void MapScene::Press(const std::string& path) {
    engine::GameObject& o = Control(path);
    // A fatal assertion leaves only this function; the calling test runs on.
    ASSERT_TRUE(o.activeInHierarchy()) << path << " is not shown";
    o.GetComponent<engine::Button>()->Click();
    w.RunFrames(1);
}

std::string MapScene::TextOf(const std::string& path) {
    auto* t = Control(path).GetComponentInChildren<engine::Text>();
    return t ? t->text : "<no text>";
}

WorldMapController& MapScene::Map() {
    auto* map = w.scene().FindObjectOfType<WorldMapController>();
    // ASSERT macros need a void function, so a missing map throws instead.
    if (!map) throw std::runtime_error("no map in scene " + w.scene().name());
    return *map;
}

}  // namespace map_test
