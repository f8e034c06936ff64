#include "worldmap/WorldMapTouchPanel.h"

#include <algorithm>

#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "worldmap/WorldMapController.h"

void WorldMapTouchPanel::Start() {
    mapController = scene().FindObjectOfType<WorldMapController>();
    Invokable("SetCanControl", [this] { SetCanControl(); });
    if (!cam) return;
    float z = 0;
    const int selected = prefs().GetInt(PrefKeys::SelectedCity, 0);
    if (mapController && selected >= 0 && selected < GameData::kCities)
        if (engine::GameObject* dot = mapController->view.CityDots[selected].dot)
            z = dot->position().z - kCityOffset;
    z = std::clamp(z, 0.0f, CameraMaxZPos);
    engine().tweens().MoveZ(*cam, z, kOpeningSeconds);
    panelTargetYPos = PanelYFor(z);
    if (DynamicPanel) {
        const float x = DynamicPanel->GetComponent<engine::UiRect>()->anchoredPosition.x;
        engine().tweens().MoveAnchored(*DynamicPanel, {x, -panelTargetYPos}, kOpeningSeconds);
    }
    camTargetZPos = z;
    Invoke("SetCanControl", kControlAfter);
}

void WorldMapTouchPanel::Update() {
    if (!canControl || !cam) return;
    // Real time: the glide keeps its pace whatever the game's time scale.
    const float f = std::clamp(ScrollSpeed * time().unscaledDeltaTime, 0.0f, 1.0f);
    engine::Vec3 p = cam->position();
    p.z += (camTargetZPos - p.z) * f;
    cam->SetPosition(p);
    if (auto* r = DynamicPanel ? DynamicPanel->GetComponent<engine::UiRect>() : nullptr) {
        const engine::Vec2 target{0, -panelTargetYPos};
        r->anchoredPosition = r->anchoredPosition + (target - r->anchoredPosition) * f;
    }
}

float WorldMapTouchPanel::PanelY() const {
    auto* r = DynamicPanel ? DynamicPanel->GetComponent<engine::UiRect>() : nullptr;
    // The canvas runs down the screen; the panel's position is measured up it.
    return r ? -r->anchoredPosition.y : panelMaxYPos;
}

void WorldMapTouchPanel::OnPointerDown(engine::Vec2 at) {
    lastPointer_ = at;
    dragged_ = false;
    if (!canControl) {
        if (cam) engine().tweens().Kill(*cam);
        if (DynamicPanel) engine().tweens().Kill(*DynamicPanel);
        CancelInvoke("SetCanControl");
        canControl = true;
    }
    // The glide stops where it is.
    panelTargetYPos = PanelY();
    if (cam) camTargetZPos = cam->position().z;
}

float WorldMapTouchPanel::DragTarget(float from, float upward) const {
    const float width = screenWidth > 0 ? screenWidth : engine::kCanvasWidth;
    return std::clamp(from - Sensitivity * (upward / width), 0.0f, CameraMaxZPos);
}

void WorldMapTouchPanel::ApplyDrag(float upward) {
    const float z = DragTarget(camTargetZPos, upward);
    panelTargetYPos = PanelYFor(z);
    camTargetZPos = z;
    dragDeltaY = upward;
}

void WorldMapTouchPanel::OnDrag(engine::Vec2 at) {
    // Measured up the screen: a finger moving up pulls the map up, towards its near end.
    const float upward = lastPointer_.y - at.y;
    lastPointer_ = at;
    dragged_ = true;
    ApplyDrag(upward);
}

void WorldMapTouchPanel::OnEndDrag(engine::Vec2) {
    // The view runs on by one more drag's worth after the finger lifts; a tap does not pan.
    if (dragged_) ApplyDrag(dragDeltaY);
    dragged_ = false;
}
