#pragma once
// Starts the analytics and social services and scales the base train speed once by the remote
// value "Train_Speed".
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace engine {
class Text;
}

class SDKManager : public engine::ComponentOf<SDKManager> {
  public:
    static constexpr const char* kTrainSpeedKey = "Train_Speed";
    // Past this the trains would outrun their own spacing and jump stations between frames.
    static constexpr float kMaxSpeedFactor = 20;
    // Below this the trains all but stand still and the city earns nothing.
    static constexpr float kMinSpeedFactor = 0.1f;

    engine::Text* remoteValueText = nullptr;
    bool gotRemoteData = false;

    void Start() override;

    // The factor in a remote number's text, when it lies in [kMinSpeedFactor, kMaxSpeedFactor];
    // otherwise false, with `why` saying what is wrong with the text.
    static bool ParseSpeedFactor(const std::string& text, float& factor, std::string& why);

  private:
    engine::Routine RemoteRoutine();
};
