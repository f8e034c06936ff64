#pragma once
// The set-up of one city: opens the lines the player has built, starts their trains, labels the
// tap targets with their track and sends a golden train along an open line now and then.
#include <array>
#include <vector>

#include "economy/GameData.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "progress/CityLines.h"
#include "progress/CitySetup.h"

namespace engine {
class GameObject;
}
class TrainSpawner;
class VisualProgress;

class LevelController : public engine::ComponentOf<LevelController>,
                        public CitySetup,
                        public CityLines {
  public:
    static constexpr float kGoldWaitMin = 60, kGoldWaitMax = 90;

    int CityID = 0;
    std::array<TrainSpawner*, GameData::kTracksPerCity> trainSpawners{};
    // Templates are objects of the scene: the set-up writes the city and track into each.
    std::array<engine::GameObject*, GameData::kTracksPerCity> TrainTemplates{};
    const engine::GameObject* GoldTrainTemplate = nullptr;
    static LevelController* instance;
    // Each line's group of tap targets, set with the city; shown while the line is open.
    std::array<engine::GameObject*, GameData::kTracksPerCity> tapTargets{};

    // The children of "Buildings" in the order the city grows, gathered at creation and
    // handed to the scene's visual progress, which shows them.
    std::vector<engine::GameObject*> Buildings;
    VisualProgress* visualProgress = nullptr;
    // The golden-train interval of this visit, drawn once when the schedule starts.
    float goldTrainWait = 0;

    ~LevelController() override;
    void VisitReferences(const engine::References& refs) override;
    void OnCopied() override;
    void Awake() override;
    void Start() override;

    int CityId() const override { return CityID; }
    void RebuildRoads() override;

    void SetTracks();

    // The lines as the progression sees them (CityLines), by track 0 to 4.
    int StationCount(int track) const override;
    engine::Color LineColor(int track) const override;
    void OpenStoredTracks() override { SetTracks(); }
    void AddTrain(int track) override;
    void ShowStations(int track) override;
    void TicketPriceEffect(int track) override;
    void ResetLine(int track) override;
    // The lines open in this city: the stored count kept within 1 to 5.
    int OpenTracks() const;

    static void ResetStatics();

  private:
    engine::Routine GoldTrainSchedule();
    engine::RoutineHandle goldTrainRoutine;
};
