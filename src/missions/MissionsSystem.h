#pragma once
// The seventeen missions, three shown at a time, their progress, claims and panels.
#include <array>
#include <string>
#include <vector>

#include "economy/GemsListener.h"
#include "missions/MissionsView.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MoneyManager;

class MissionsSystem : public engine::ComponentOf<MissionsSystem>, public GemsListener {
  public:
    static constexpr int kMissionCount = 17;
    static constexpr int kPanelCount = 3;
    static constexpr int kReward = 5;  // gems paid for every mission
    static constexpr int kFlyingGems = 5;

    // Game-wide: the state lives for the whole run and is reloaded at every city-scene start.
    static MissionsSystem* instance;
    static std::array<int, kMissionCount> targetValues;
    static std::vector<int> MissionsCompleted;
    static std::vector<int> CurrentValues;
    static std::vector<int> selectedMissions;  // mission indices shown, in panel order

    // Instance state.
    std::array<std::string, kMissionCount> missionTexts;
    double timer = 0;  // real seconds in this scene while mission 0 is shown and open
    MoneyManager* moneyManager = nullptr;

    // Set with the scene.
    MissionsView view;
    std::array<std::string, 2> MissionStarSprites{"StarOpen", "StarDone"};  // open, reached

    MissionsSystem();
    MissionsSystem(const MissionsSystem&) = default;
    ~MissionsSystem() override;

    void Awake() override;   // registers the instance
    void Start() override;   // loads the state, draws the panels, listens to the wallet
    void Update() override;  // counts the play time of mission 0

    static bool MissionSelectedAndNotCompleted(int id);
    // True once this scene's missions have loaded their state from the store.
    static bool StateLoaded();
    void AddValueToMission(int id);
    void ClaimMissionBonus(int id);
    void ClaimMissionBonusWithAd(int id);
    void MissionPanelOpen();
    void SetSelectedMissions();
    void MissionsDataUpdate();
    // The wallet's report: gems spent count toward "Spend 30 gems" while it is shown.
    void GemsChanged(int64_t amount, bool spent) override;

    static void ResetStatics();

  private:
    // An ad is ready for a skip: the ads manager's word, or the service's where there is none.
    bool SkipAdReady() const;
    engine::Routine ClaimSequence(int id);
    const MissionPanelView* PanelShowing(int id) const;
    void PayReward();

    bool loaded_ = false;
};
