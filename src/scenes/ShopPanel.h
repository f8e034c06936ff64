#pragma once
// The gem shop on the city screen: its button, and the panel of three cash offers and three
// profit multipliers, built from a table of rows.
#include "shop/ShopView.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The shop button ("ShopBut"), under `canvas`.
engine::GameObject& BuildShopButton(engine::GameObject& canvas);
// The panel, hidden, under `canvas`; its backdrop covers what was built before it.
ShopView BuildShopPanel(engine::GameObject& canvas);
// The shop of the scene with its controls. The panel blocks taps on the city like the others.
void AddShopManager(engine::Scene& scene, const ShopView& view);
