#pragma once
// The map scene's binding table: which control calls which operation, with which fixed argument.
#include "scenes/ControlBindings.h"

// Every row of the map scene, once its managers exist.
BindingTable WorldMapBindings(engine::Scene& scene);
// Binds the map scene's table; a row that cannot be bound stops the scene's build.
void BindWorldMapControls(engine::Scene& scene);
