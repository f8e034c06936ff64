#pragma once
// The city scene's binding table: which control calls which operation, with which fixed argument.
#include "scenes/ControlBindings.h"

class BoostSystem;
class OfflineEarn;
class SettingsSystem;
class ShopManager;
class GameProgress;
class MissionsSystem;
class UIManager;
struct MissionsView;

// The missions window's rows (the city scene has them, and so has any scene with the window).
BindingTable MissionsBindings(MissionsSystem& missions, const MissionsView& view);
// The city screen's rows: upgrades, line buttons and panels.
BindingTable CityScreenBindings(UIManager& ui, GameProgress& progress);
// The timed boosts' rows: the offer icons, the boost panel, money x2.
BindingTable BoostBindings(BoostSystem& boosts);
// The offline bonus panel's two takes.
BindingTable OfflineEarnBindings(OfflineEarn& offline);
// The shop button and panel: the six buy buttons, by kind and offer.
BindingTable ShopBindings(ShopManager& shop);
// The settings button and panel: the three switches.
BindingTable SettingsBindings(SettingsSystem& settings);
// Every row of the city scene, once its managers exist.
BindingTable GameBindings(engine::Scene& scene);
// Binds the city scene's table; a row that cannot be bound stops the scene's build.
void BindGameControls(engine::Scene& scene);
