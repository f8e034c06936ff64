#include "scenes/GameScenes.h"

// Each class that keeps game-wide values resets them here as it lands.
void ResetGameWideState() {}
