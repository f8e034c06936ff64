#pragma once
// The confetti over the whole screen that a level-up and a line reset set off.
#include "platform/Ui.h"

engine::ParticleEffect& BuildCelebration(engine::GameObject& canvas);
