#pragma once
// The city templates: one object tree per city built from its content, and the templates the
// cities share (golden train, floating fare text, ticket effect).
#include <string>

#include "platform/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct CityContent;

// Built once per scene and handed to every city.
struct SharedTemplates {
    engine::GameObject* goldTrain = nullptr;
    engine::GameObject* addedMoney = nullptr;  // child 0 holds the WorldText
    engine::GameObject* ticketEffect = nullptr;
};

// Sizes of the rolling stock and the line furniture, in world units.
namespace city_layout {
inline constexpr float kLocoLength = 6, kLocoWidth = 3;
inline constexpr float kCarriageLength = 5, kCarriageWidth = 2.8f, kCarriageGap = 0.5f;
inline constexpr float kStationRadius = 2.5f;
inline constexpr float kRoadWidth = 3.2f;
inline constexpr int kTrainTapLayer = 8, kGoldTapLayer = 9, kLineTapLayer = 10;
inline constexpr float kGoldTapHalfWidth = 7, kGoldTapHalfLength = 8;
}  // namespace city_layout

SharedTemplates BuildSharedTemplates(engine::Scene& scene);
// Root "City<id>" with LevelController and CityGround; children "Buildings", "Line0".."Line4",
// "HitColliders"; the city's own train and carriage templates are made beside it.
engine::GameObject& BuildCityTemplate(engine::Scene& scene, const CityContent& city,
                                      const SharedTemplates& shared);

// A train template coloured for one line (used by the city templates and by tests).
engine::GameObject& BuildTrainTemplate(engine::Scene& scene, const std::string& name,
                                       engine::Color color, const SharedTemplates& shared);
