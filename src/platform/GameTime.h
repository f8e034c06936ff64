#pragma once
// Frame time: scaled game time and unscaled real time.

namespace engine {

struct GameTime {
    float deltaTime = 0;          // scaled by timeScale
    float unscaledDeltaTime = 0;  // real
    float timeScale = 1;
    double time = 0;      // game seconds since the app started
    double realtime = 0;  // real seconds since the app started
    long frameCount = 0;
};

constexpr float kFixedStep = 1.0f / 60.0f;  // the headless frame

}  // namespace engine
