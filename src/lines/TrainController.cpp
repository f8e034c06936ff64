#include "lines/TrainController.h"

#include <algorithm>
#include <cmath>

#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/SafeMath.h"
#include "lines/GetTrackID.h"
#include "lines/TrainSpawner.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "platform/References.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "sound/SoundNames.h"
#include "stats/PlayerStats.h"

namespace {

constexpr const char* kStationTag = "TrackPoint";
constexpr float kPulseScale = 1.15f, kPulseSeconds = 0.2f;
constexpr float kFareRise = 25, kFareRiseSeconds = 0.5f, kFareLifetime = 0.6f;
constexpr int kFareDrawingOrder = 10;

}  // namespace

TrainController::~TrainController() = default;

int TrainController::SelectedCity() {
    return GameData::IsCity(LevelSystem::SelectedCity) ? LevelSystem::SelectedCity : 0;
}

RankedAmount TrainController::Fare(int track) {
    const int city = SelectedCity();
    const int32_t ticket = GameData::TicketPriceCoefficient[city];
    const auto line = GameData::LineIndex(track, city);
    const int32_t prestige = line ? GameData::PrestigeLevel[*line] : 0;
    // The product is taken in whole numbers and only then scaled by the float coefficient.
    const int32_t product = safe::Mul(safe::Mul(ticket, safe::Saturate(int64_t{track} + 1)),
                                      safe::Saturate(int64_t{prestige} + 1));
    const float value = GameData::TotalProfitCoefficient * static_cast<float>(product);
    return {safe::TruncToInt(value), city};
}

void TrainController::VisitReferences(const engine::References& refs) {
    refs(model);
    refs(tailStart);
    refs(boostParticle);
    refs(tapTarget);
}

void TrainController::Start() {
    missionsSystem = MissionsSystem::instance;
    gameProgress = GameProgress::instance;
    move = true;
    if (!Gold && tapTarget) tapTarget->TrackID = TrackID;
    laps_.reserve(kLapsAFrame);  // the steps allocate nothing
}

void TrainController::MoveUpdate(float dt) {
    if (Gold) return;
    KeepDistance();
    if (move) MoveOrdinary(dt);
}

void TrainController::Update() {
    if (Gold) {
        if (move) MoveGold(time().unscaledDeltaTime);
        return;
    }
    if (!moved_) return;
    moved_ = false;
    Place(placeAt_);
    // The laps ended on the way first, in the order they were run: the physics reads one run of
    // passes a body.
    for (const Lap& lap : laps_) PassOnTheWay(lap.from, lap.end, true);
    laps_.clear();
    PassOnTheWay(runFrom_, distanceTravelled, false);
}

// A train waits while the one ahead of it in the list is nearer than the line's spacing.
void TrainController::KeepDistance() {
    if (!trainSpawner) return;
    const auto& list = trainSpawner->trains;
    size_t i = 0;
    while (i < list.size() && list[i] != this) ++i;
    if (i == list.size()) return;
    if (i == 0) {
        move = true;
        return;
    }
    const float gap = std::fabs(list[i - 1]->distanceTravelled - distanceTravelled);
    const float spacing = trainSpawner->distanceBtwTrains;
    if (spacing > gap && move)
        move = false;
    else if (spacing <= gap && !move)
        move = true;
}

void TrainController::MoveGold(float realDt) {
    if (!linePath) return;
    distanceTravelled += realDt * GameData::TrainSpeed * kGoldSpeedFactor * MoveDirection;
    Place(distanceTravelled);
    const float length = linePath->length();
    const float share = length > 0 ? distanceTravelled / length : 0;
    if (length <= 0 || (MoveDirection == 1 ? share >= 1 : share <= 0)) scene().Remove(gameObject());
}

void TrainController::MoveOrdinary(float dt) {
    if (!linePath) return;
    const float length = linePath->length();
    if (length <= 0) return;
    const int city = SelectedCity();
    const auto line = GameData::LineIndex(TrackID, city);
    const float boost = line ? GameData::TrainSpeedAcceleration[*line] : 1.0f;
    const float level = safe::At(GameData::TrainSpeedUpgradeCoefficients, CityID, 1.0f);
    if (!moved_) runFrom_ = distanceTravelled;
    moved_ = true;
    distanceTravelled += dt * (GameData::TrainSpeed * boost * level * MoveDirection);
    placeAt_ = distanceTravelled;

    const float share = distanceTravelled / length;
    const bool forwardWrap = MoveDirection == 1 && share >= 1;
    const bool backWrap = MoveDirection != 1 && share <= 0;
    if (!forwardWrap && !backWrap) return;
    // A lap ends at the path's end: that is as far as this run went.
    laps_.push_back({runFrom_, forwardWrap ? length : 0});
    distanceTravelled = forwardWrap ? 0 : length - 1;
    runFrom_ = distanceTravelled;
    // A lap: the list order changes at the wrap, and the first station may pay again.
    if (trainSpawner) trainSpawner->SortTrains();
    prevColl = nullptr;
    if (missionsSystem && MissionsSystem::MissionSelectedAndNotCompleted(kMetrosMission))
        missionsSystem->AddValueToMission(kMetrosMission);
}

// A fast train tells the physics where it ran between two frames, one pose a sweep spacing
// apart, so that no station zone on the way goes unnoticed (and unpaid). `toIncluded`: the
// train does not stand at `to` after the frame (it has wrapped round), so `to` is a pose passed.
void TrainController::PassOnTheWay(float from, float to, bool toIncluded) {
    const float run = std::fabs(to - from);
    // Written so that a NaN run (from a damaged speed) passes nothing.
    if (!(run > kSweepSpacing) && !(toIncluded && run > 0)) return;
    // Bounded while still a float: a damaged speed makes runs far past any int.
    const float poses = std::ceil(run / kSweepSpacing);
    const int steps = poses < kMaxSweepPoses ? static_cast<int>(poses) : kMaxSweepPoses;
    const int last = toIncluded ? steps : steps - 1;
    engine::Physics& physics = engine().physics();
    int segment = pathSegment_;  // the poses go piece by piece along the path from here
    StationReach* reach = trainSpawner ? &trainSpawner->stationReach : nullptr;
    const float bodyReach = reach ? StationReach::BodyReach(gameObject()) : 0;
    // The poses near zones go to the path a batch at a time, which it answers with one look at
    // its transforms; a batch on the stack allocates nothing.
    constexpr int kBatch = 32;
    float at[kBatch];
    engine::Path::Pose found[kBatch];
    int n = 0;
    auto tell = [&] {
        linePath->GetPosesAtDistances(at, n, pathEndRule, &segment, found);
        for (int k = 0; k < n; ++k) physics.Passed(gameObject(), found[k].point, found[k].yaw);
        n = 0;
    };
    for (int i = 1; i <= last; ++i) {
        const float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        // A pose far from every zone would meet none: it changes nothing the pass finds.
        if (reach && !reach->MayMeet(engine(), *linePath, bodyReach, d)) continue;
        at[n++] = d;
        if (n == kBatch) tell();
    }
    tell();
}

void TrainController::Place(float distance) {
    engine::GameObject& self = gameObject();
    const engine::Path::Pose pose =
        linePath->GetPoseAtDistance(distance, pathEndRule, &pathSegment_);
    self.SetPosition(pose.point);
    self.SetYaw(pose.yaw);
}

void TrainController::FaceAgainstPath() {
    MoveDirection = -1;
    if (model) model->localEulerAngles.y = kReversedModelYaw;
    // The chain hangs behind the train, which is now the other end.
    if (tailStart) {
        tailStart->localPosition.x = -tailStart->localPosition.x;
        tailStart->localPosition.z = -tailStart->localPosition.z;
    }
}

void TrainController::OnTriggerExit(engine::Collider& zone) {
    if (Gold) return;
    engine::GameObject& station = zone.gameObject();
    if (station.tag != kStationTag) return;
    // A station belongs to the line whose spawner holds it.
    const engine::GameObject* line = station.parent();
    const TrainSpawner* owner = line ? line->GetComponent<TrainSpawner>() : nullptr;
    const engine::Path* path = owner ? owner->linePath : nullptr;
    if (!path || path != linePath || &zone == prevColl) return;

    StationPulse(station);
    const RankedAmount fare = Fare(TrackID);
    if (gameProgress) {
        gameProgress->ProgressUpdate(fare);
        PlayerStats::Count(PlayerStats::kFares);
        if (gameProgress->fareChime.Allow(time().realtime))
            engine().audio().PlaySound(sound::kFare);
    }
    ShowFare(station, fare);
    prevColl = &zone;
}

void TrainController::StationPulse(engine::GameObject& station) {
    engine::Tweens& tweens = engine().tweens();
    tweens.Kill(station);  // a pulse still running starts over from where it stands
    engine::Tweens::Options grow;
    grow.onComplete = [&tweens, &station] { tweens.Scale(station, 1.0f, kPulseSeconds); };
    tweens.Scale(station, kPulseScale, kPulseSeconds, std::move(grow));
}

void TrainController::ShowFare(const engine::GameObject& station, RankedAmount fare) {
    if (!AddedMoney || engine().unseen()) return;
    const engine::Vec3 at = station.position();
    engine::GameObject& text = scene().Instantiate(*AddedMoney, at, AddedMoney->localEulerAngles);
    if (auto* label = text.GetComponentInChildren<engine::WorldText>()) {
        label->text = CostsData::MoneyToString(fare);
        label->sortingOrder = kFareDrawingOrder;
    }
    engine().tweens().MoveY(text, at.y + kFareRise, kFareRiseSeconds);
    scene().Remove(text, kFareLifetime);
}
