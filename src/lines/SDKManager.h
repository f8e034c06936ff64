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

    engine::Text* remoteValueText = nullptr;
    bool gotRemoteData = false;

    void Start() override;

    // The factor in a remote text, when it is a finite number above 0.
    static bool ParseSpeedFactor(const std::string& text, float& factor);

  private:
    engine::Routine RemoteRoutine();
};
