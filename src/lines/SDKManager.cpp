#include "lines/SDKManager.h"

#include <cmath>

#include "economy/GameData.h"
#include "platform/Engine.h"
#include "platform/FloatText.h"

void SDKManager::Start() {
    engine::Services& services = engine().services();
    services.analytics->Start();
    if (!services.social.IsInitialized()) services.social.Init();
    StartRoutine(RemoteRoutine());
}

// Only a plain decimal number counts; a factor of zero, below zero or beyond the floats would
// stop, reverse or run away with every train, so it is refused like any other bad text.
bool SDKManager::ParseSpeedFactor(const std::string& text, float& factor) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    if (*first == '+') ++first;
    float value = 0;
    if (!engine::ParseFloat(std::string_view(first, static_cast<size_t>(last - first)), value) ||
        !std::isfinite(value) || !(value > 0))
        return false;
    factor = value;
    return true;
}

engine::Routine SDKManager::RemoteRoutine() {
    while (!gotRemoteData) {
        const engine::Analytics& analytics = *engine().services().analytics;
        if (analytics.RemoteConfigReady()) {
            gotRemoteData = true;
            const std::string text = analytics.RemoteString(kTrainSpeedKey, "1");
            float factor = 1;
            if (ParseSpeedFactor(text, factor)) {
                GameData::TrainSpeed = factor * GameData::TrainSpeed;
                if (remoteValueText) remoteValueText->text = text;
            }
            co_return;
        }
        co_await engine::NextFrame{};
    }
}
