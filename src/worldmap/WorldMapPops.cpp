// The map's pop-ups: the landmarks each city has revealed when the map opens, and the trees of a
// newly bought city one by one.
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "worldmap/WorldMapController.h"

// Callers have already set the object's own scale to zero, so the normal scale has to be passed
// in.
engine::Routine WorldMapController::TreeScale(engine::GameObject& tree, float time,
                                              engine::Vec3 startScale) {
    return engine::PopScale(engine().tweens(), tree, startScale, kPopGrowth, time);
}

engine::Routine WorldMapController::LandmarksPop() {
    // Hidden before the delay, so that no landmark is seen standing before its pop.
    for (engine::GameObject* group : view.Buildings)
        if (group)
            for (const auto& b : group->children()) b->SetActive(false);
    co_await engine::WaitSeconds{kLandmarksDelay};
    // All cities at once: the player sees the whole map's landmarks rise together.
    for (int c = 0; c < GameData::kCities; ++c) {
        engine::GameObject* group = view.Buildings[c];
        if (!group) continue;
        const int revealed = RevealedLandmarks(c);
        // Stops at the smaller of the two counts: 5 revealed in a group of 3 shows 3. Landmarks
        // past the revealed count stay hidden.
        for (int i = 0; i < revealed && i < group->childCount(); ++i) {
            engine::GameObject& b = *group->GetChild(i);
            const engine::Vec3 scale = b.localScale;
            // The normal scale is saved first, then zeroed before the object is shown, so it does
            // not flash at full size.
            b.localScale = {};
            StartRoutine(TreeScale(b, kPopSeconds, scale));
            b.SetActive(true);
        }
    }
}

void WorldMapController::StartTreesAnim(int id) {
    if (id < 0 || id >= GameData::kCities || !view.TreesParents[id]) return;
    StartRoutine(TreesAnim(id));
}

engine::Routine WorldMapController::TreesAnim(int id) {
    engine::GameObject& group = *view.TreesParents[id];
    // The trees are hidden before their group is shown, or the whole group would appear at once.
    for (const auto& tree : group.children()) tree->SetActive(false);
    group.SetActive(true);
    co_await engine::NextFrame{};
    for (int i = 0; i < group.childCount(); ++i) {
        engine::GameObject& tree = *group.GetChild(i);
        const engine::Vec3 scale = tree.localScale;
        tree.localScale = {};
        StartRoutine(TreeScale(tree, kPopSeconds, scale));
        tree.SetActive(true);
        if (VibrationOn()) engine().services().haptics.LightTap();
        // The wait is shorter than one pop, so neighbouring trees overlap in a wave.
        co_await engine::WaitSeconds{kTreeInterval};
    }
}

// Vibration counts as on until a setting has been stored.
bool WorldMapController::VibrationOn() const {
    return prefs().GetInt(PrefKeys::Vibro, 1) == 1;
}
