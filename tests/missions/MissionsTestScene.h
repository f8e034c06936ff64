/*
 * Gives each mission test its own world and the helpers to seed the store, load the scene, press
 * buttons and read back what the panels show. State lives in three places: the world's prefs, the
 * statics of the game classes, and the scene objects that parts points to. StoreMission and
 * CompleteBelow write only to the prefs, so they must come before Open or Reload to have an
 * effect. Each load runs the registered builder again and replaces parts, so references taken from
 * Panel or Child must be fetched anew afterwards.
 */
#pragma once
// A small city scene for the missions: the wallet, the ad placements, the missions manager and
// the missions window, on a real engine and store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "missions/GetMissionID.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "scenes/GameBindings.h"
#include "scenes/GameScenes.h"
#include "scenes/MissionsWindow.h"
#include "support/TestWorld.h"

class MissionsScene : public ::testing::Test {
  protected:
    // Statics outlive a test within one process, so they are cleared before the world is built.
    MissionsScene() {
        ResetAll();
        world = std::make_unique<testing_support::TestWorld>();
        RegisterScene();
    }
    ~MissionsScene() override {
        // The world goes first, so the scene's objects are torn down before the statics are
        // cleared and leave nothing behind for the next test.
        world.reset();
        ResetAll();
    }

    static void ResetAll() {
        ResetGameWideState();
        MoneyManager::ResetStatics();
        AdsManager::ResetStatics();
    }

    void RegisterScene() {
        // Only registers the builder; nothing is created until LoadScene. The lambda captures the
        // fixture and fills parts, which the two calls after BuildMissionsWindow depend on.
        world->engine().RegisterScene("Game", [this](engine::Scene& s) {
            auto& canvas = s.Create("Canvas");
            canvas.AddComponent<engine::UiCanvas>();
            auto& managers = s.Create("Managers");
            managers.AddComponent<MoneyManager>();
            managers.AddComponent<AdsManager>();
            auto& missions = s.Create("Missions").AddComponent<MissionsSystem>();
            parts = BuildMissionsWindow(s, canvas);
            ConnectMissionsWindow(missions, parts);
            BindControls(s, MissionsBindings(missions, parts));
        });
    }

    // Loads the scene and runs its first frame (every object started).
    void Open() {
        world->engine().LoadScene("Game");
        world->RunFrames(1);
    }
    // Loads the scene afresh: the switch ends one frame, the next one starts the new objects.
    void Reload() {
        world->engine().LoadScene("Game");
        world->RunFrames(2);
    }
    // The app closes and opens again on the same store, with a fresh process state.
    void RestartApp() {
        world->Restart();
        // Clearing the statics stands in for a new process, while the prefs keep their contents.
        // The scene is registered again before Open loads it by name.
        ResetAll();
        RegisterScene();
        Open();
    }

    void StoreMission(int m, int completed, int value) {
        world->prefs().SetInt(PrefKeys::Indexed(PrefKeys::MissionsCompleted, m), completed);
        world->prefs().SetInt(PrefKeys::Indexed(PrefKeys::CurrentValues, m), value);
    }
    void CompleteBelow(int m) {
        for (int i = 0; i < m; ++i) StoreMission(i, 1, 0);
    }
    int Stored(std::string_view name, int m) const {
        // The default of -1 tells a value that was never stored from a stored 0.
        return world->prefs().GetInt(PrefKeys::Indexed(name, m), -1);
    }

    // Needs a loaded scene whose missions object is still there, because instance is null once
    // that object has been removed.
    MissionsSystem& missions() { return *MissionsSystem::instance; }
    engine::GameObject& Panel(int j) { return *parts.panels[j].panel; }
    engine::GameObject& Child(int j, const std::string& name) {
        engine::GameObject* c = Panel(j).Find(name);
        // EXPECT is used because ASSERT only compiles in functions that return void. A missing
        // child is reported by name before the dereference.
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    bool Shown(int j, const std::string& name) { return Child(j, name).activeSelf(); }
    std::string MissionText(int j) {
        return Child(j, "MissionText").GetComponent<engine::Text>()->text;
    }
    std::string ProgressText(int j) { return parts.panels[j].ProgressText->text; }
    float Fill(int j) { return parts.panels[j].ProgressFill->fillAmount; }
    engine::Button& ClaimBut(int j) { return *Child(j, "ClaimBut").GetComponent<engine::Button>(); }
    engine::Button& SkipBut(int j) { return *Child(j, "SkipBut").GetComponent<engine::Button>(); }

    // The missions the shown panels stand for, as their buttons are marked, in panel order.
    std::vector<int> ShownMissions() {
        std::vector<int> out;
        for (int j = 0; j < 3; ++j) {
            // Hidden panels are skipped, so the list can be shorter than three: with two missions
            // left it has two entries.
            if (!Panel(j).activeSelf()) continue;
            const int claimId = Child(j, "ClaimBut").GetComponent<GetMissionID>()->MissionID;
            // Claim and skip on one panel must act on the same mission, and every test that reads
            // the panels checks this along the way.
            EXPECT_EQ(Child(j, "SkipBut").GetComponent<GetMissionID>()->MissionID, claimId);
            out.push_back(claimId);
        }
        return out;
    }
    bool BadgeShown() const { return parts.CompletedMissionsCountBG->activeSelf(); }
    std::string BadgeText() const { return parts.CompletedMissionsCountText->text; }

    int CountNamed(const engine::GameObject& parent, const std::string& name) const {
        int n = 0;
        // Looks at direct children only, and leaves out those already removed but still listed
        // under the parent.
        for (auto& c : parent.children())
            if (c->name == name && !c->removed()) ++n;
        return n;
    }

    engine::StandInAds& ads() {
        // The unchecked cast holds only while the test world's ad service is a StandInAds.
        return static_cast<engine::StandInAds&>(*world->engine().services().ads);
    }
    void MakeAdReady() {
        ads().Initialize("key", "unit");
        world->RunSeconds(ads().loadSeconds + 0.1);
        ASSERT_TRUE(ads().IsReady());
    }

    std::unique_ptr<testing_support::TestWorld> world;
    MissionsView parts;
};
