#pragma once
// The seventeen missions, three shown at a time, their progress, claims and panels.
#include <array>
#include <vector>

#include "platform/Component.h"

class MissionsSystem : public engine::ComponentOf<MissionsSystem> {
public:
    static constexpr int kMissionCount = 17;
    static MissionsSystem* instance;
    static std::array<int, kMissionCount> targetValues;
    static std::vector<int> MissionsCompleted;
    static std::vector<int> CurrentValues;
    static std::vector<int> selectedMissions;

    static bool MissionSelectedAndNotCompleted(int id);
    void AddValueToMission(int id);
    void MissionsDataUpdate();

    static void ResetStatics();
};
