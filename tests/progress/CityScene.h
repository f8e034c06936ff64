#pragma once
// The city scene fixture lives with the shared test support; the progress tests name it here.
#include "support/CityScene.h"
