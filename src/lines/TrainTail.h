#pragma once
// The carriages of a train: the locomotive leaves a trail of points one carriage apart and each
// carriage slides between two neighbouring points, turning smoothly to face the one ahead.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
}

class TrainTail : public engine::ComponentOf<TrainTail> {
  public:
    static constexpr int kCarriages = 5;
    static constexpr float kTurnSeconds = 0.2f;

    engine::GameObject* TailStartPos = nullptr;  // the point behind the locomotive
    const engine::GameObject* CarriageTemplate = nullptr;
    std::vector<engine::GameObject*> carriageList;  // nearest the locomotive first
    std::vector<engine::Vec3> positions;            // the trail: one more than the carriages
    float CharacterDiameter = 5.5f;

    void VisitReferences(const engine::References& refs) override;
    void OnCopied() override;
    void Start() override;
    void Update() override;

    void HideShowTail(bool show);
    // The carriages are objects of their own, not children: a train that goes takes them along.
    void RemoveCarriages();

  private:
    void AddCarriage(engine::GameObject& carriage);
    void MeasureSegments();

    // Per carriage, the trail segment it slides on (from point i + 1 to point i): its heading
    // and length. A carriage faces along its segment, so the heading changes only when the
    // trail gains a point.
    std::vector<float> segmentYaw, segmentLength;
};
