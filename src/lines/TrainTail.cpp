#include "lines/TrainTail.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/References.h"
#include "platform/Tween.h"

namespace {
constexpr float kNoDirection = 1e-6f;  // shorter than this, a step has no direction
constexpr float kSettled = 1e-3f;      // degrees: a turn this small is done

// A 0.2 s eased turn towards the heading, started afresh every frame (`done` of the way this
// frame). Each new turn replaces the one before instead of piling up one tween per carriage per
// frame, so the carriage eases in from wherever it stands, as a restarted tween would.
void TurnTowards(engine::GameObject& carriage, float targetYaw, float done) {
    const float current = carriage.localEulerAngles.y;
    const float turn = engine::WrapDegrees(targetYaw - current);
    if (std::fabs(turn) < kSettled) {
        if (turn != 0) carriage.SetYaw(targetYaw);
        return;
    }
    carriage.SetYaw(engine::WrapDegrees(current + turn * done));  // stays within a turn
}

}  // namespace

void TrainTail::VisitReferences(const engine::References& refs) {
    refs(TailStartPos);
}

void TrainTail::OnCopied() {
    // A copy builds its own chain when it starts.
    carriageList.clear();
    positions.clear();
    segmentYaw.clear();
    segmentLength.clear();
}

void TrainTail::Start() {
    if (!TailStartPos) return;
    // The trail never holds more than one point per carriage plus one, and one more for the
    // moment between inserting at the front and dropping the last: the step never allocates.
    positions.reserve(kCarriages + 2);
    carriageList.reserve(kCarriages);
    segmentYaw.reserve(kCarriages);
    segmentLength.reserve(kCarriages);
    positions.assign(1, TailStartPos->position());
    if (CarriageTemplate)
        for (int i = 0; i < kCarriages; ++i) AddCarriage(scene().Instantiate(*CarriageTemplate));
    MeasureSegments();
}

void TrainTail::MeasureSegments() {
    segmentYaw.resize(carriageList.size());
    segmentLength.resize(carriageList.size());
    for (size_t i = 0; i < carriageList.size() && i + 1 < positions.size(); ++i) {
        const engine::Vec3 along = positions[i] - positions[i + 1];
        segmentLength[i] = along.Length();
        segmentYaw[i] = engine::YawOf(along);
    }
}

void TrainTail::AddCarriage(engine::GameObject& carriage) {
    carriage.SetPosition(positions.back());
    engine::Vec3 towards = (TailStartPos->position() - carriage.position()).Normalized();
    engine::Vec3 flat{towards.x, 0, towards.z};
    if (!(flat == engine::Vec3{})) carriage.SetYaw(engine::YawOf(flat));
    carriage.SetParent(nullptr);
    carriageList.push_back(&carriage);
    positions.push_back(carriage.position());
}

void TrainTail::Update() {
    // The carriages are only ever looked at: nothing of the game reads where they stand.
    if (engine().unseen()) return;
    if (!TailStartPos || positions.empty() || CharacterDiameter <= 0) return;
    const engine::Vec3 head = TailStartPos->position();
    float dist = engine::Vec3::Distance(head, positions[0]);
    if (dist >= CharacterDiameter) {
        // One point a frame at most: a long jump is caught up over the next frames.
        engine::Vec3 next = positions[0] + (head - positions[0]).Normalized() * CharacterDiameter;
        positions.insert(positions.begin(), next);
        positions.pop_back();
        dist -= CharacterDiameter;
        MeasureSegments();
    }
    const float t = engine::Clamp01(dist / CharacterDiameter);
    // Every carriage's turn this frame goes the same share of the way.
    const float done = engine::Evaluate(engine::Ease::OutQuad, time().deltaTime / kTurnSeconds);
    for (size_t i = 0; i < carriageList.size() && i + 1 < positions.size(); ++i) {
        engine::GameObject& carriage = *carriageList[i];
        const engine::Vec3 at = positions[i + 1] + (positions[i] - positions[i + 1]) * t;
        carriage.SetPosition(at);
        // Towards point i: along the segment, until the carriage stands on that point.
        if ((1 - t) * segmentLength[i] > kNoDirection) TurnTowards(carriage, segmentYaw[i], done);
    }
}

void TrainTail::HideShowTail(bool show) {
    for (engine::GameObject* carriage : carriageList) carriage->SetActive(show);
}

void TrainTail::RemoveCarriages() {
    for (engine::GameObject* carriage : carriageList) scene().Remove(*carriage);
    carriageList.clear();
    segmentYaw.clear();
    segmentLength.clear();
}
