#include "lines/SDKManager.h"

#include <cmath>
#include <limits>

#include "economy/GameData.h"
#include "platform/Engine.h"
#include "platform/Excerpt.h"
#include "platform/FloatText.h"

void SDKManager::Start() {
    engine::Services& services = engine().services();
    services.analytics->Start(services.log);
    if (!services.social.IsInitialized()) services.social.Init();
    StartRoutine(RemoteRoutine());
}

// Only a plain decimal number counts; a factor below kMinSpeedFactor or past kMaxSpeedFactor
// would all but stop, reverse or run away with every train, so it is refused like any other
// bad text.
bool SDKManager::ParseSpeedFactor(const std::string& text, float& factor, std::string& why) {
    why = "is not a number";
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    if (*first == '+') ++first;
    float value = 0;
    const std::string_view number(first, static_cast<size_t>(last - first));
    double wide = 0;
    // Past the floats either way (1e39, 1e-50) is still a number, only far out of range.
    if (!engine::ParseFloat(number, value) || std::isnan(value)) {
        if (!engine::ParseDouble(number, wide) || std::isnan(wide)) return false;
        value = std::fabs(wide) > 1 ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    if (!(value >= kMinSpeedFactor && value <= kMaxSpeedFactor)) {
        why = "is outside [" + engine::ShortestFloatText(kMinSpeedFactor) + ", " +
              engine::ShortestFloatText(kMaxSpeedFactor) + "]";
        return false;
    }
    factor = value;
    return true;
}

engine::Routine SDKManager::RemoteRoutine() {
    while (!gotRemoteData) {
        const engine::Analytics& analytics = *engine().services().analytics;
        if (analytics.RemoteConfigReady()) {
            gotRemoteData = true;
            const engine::RemoteValue remote = analytics.Remote(kTrainSpeedKey);
            // No value keeps the speed as it is, a factor of 1.
            const std::string text =
                remote.kind == engine::RemoteValue::Kind::Missing ? std::string("1") : remote.text;
            float factor = 1;
            std::string why =
                std::string("is ") + engine::KindWords(remote.kind) + ", not a number";
            const bool number = remote.kind == engine::RemoteValue::Kind::Number ||
                                remote.kind == engine::RemoteValue::Kind::Missing;
            if (number && ParseSpeedFactor(text, factor, why)) {
                GameData::TrainSpeed = factor * GameData::TrainSpeed;
                if (remoteValueText) remoteValueText->text = text;
            } else {
                engine().log().Line(std::string("remote ") + kTrainSpeedKey + " '" +
                                    engine::Excerpt(text) + "' " + why +
                                    "; the trains keep their speed");
            }
            co_return;
        }
        co_await engine::NextFrame{};
    }
}
