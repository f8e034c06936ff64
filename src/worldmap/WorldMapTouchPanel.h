#pragma once
// Panning the map: a screen-sized element takes the presses and drags between the city buttons;
// the camera glides along the map's depth and the overlay of city buttons glides with it. When the
// map opens, the view glides to the selected city.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
}
class WorldMapController;

class WorldMapTouchPanel : public engine::ComponentOf<WorldMapTouchPanel> {
  public:
    static constexpr float kOpeningSeconds = 0.7f;
    static constexpr float kControlAfter = 0.8f;
    // The camera stands this far below the city it shows.
    static constexpr float kCityOffset = 172.8f;

    // Set with the scene.
    float Sensitivity = 216;      // 0..1000: depth per screen width of drag
    float DynamicPanelRatio = 5;  // 0..10: overlay units per camera unit
    float ScrollSpeed = 10;       // 0..50: how fast the glide closes in, per second
    float CameraMaxZPos = 0;
    engine::GameObject* DynamicPanel = nullptr;  // the overlay of city buttons
    engine::GameObject* cam = nullptr;           // the main camera's object
    // The screen's width in the units the pointer moves in.
    float screenWidth = engine::kCanvasWidth;

    // The overlay's vertical position, measured up the screen as the panel is laid out, when
    // the camera stands at depth 0.
    float panelMaxYPos = 1910;
    float camTargetZPos = 0;
    float panelTargetYPos = 1910;
    float dragDeltaY = 0;  // the upward pointer movement of the last drag event
    bool canControl = false;
    WorldMapController* mapController = nullptr;

    void Start() override;
    void Update() override;

    void SetCanControl() { canControl = true; }
    // The pointer handlers, at canvas positions (y down the screen).
    void OnPointerDown(engine::Vec2 at);
    void OnDrag(engine::Vec2 at);
    void OnEndDrag(engine::Vec2 at);

    // The camera depth a drag of `upward` pointer units leads to from `from`, within the map.
    float DragTarget(float from, float upward) const;
    float PanelYFor(float camZ) const { return panelMaxYPos - camZ * DynamicPanelRatio; }
    // The overlay's vertical position, measured up the screen.
    float PanelY() const;

  private:
    void ApplyDrag(float upward);

    engine::Vec2 lastPointer_;
    bool dragged_ = false;  // a drag event came since the press
};
