#pragma once
// The switches of the settings panel: sounds, music, vibration and the number notation, kept
// game-wide and in the store. Each is drawn as a track in its value's colour with a knob that
// slides to its value's side. The sound switches mute the audio service's two channels; the music
// loop is started once and plays on (unheard while muted) across scenes.
#include <array>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"
#include "settings/SettingsView.h"

namespace engine {
class Image;
}

class SettingsSystem : public engine::ComponentOf<SettingsSystem> {
  public:
    static constexpr float kSlideSeconds = 0.2f;

    // Game-wide: 1 on, 0 off.
    static int Vibro;
    static int Music;
    static int Sounds;
    static SettingsSystem* instance;

    // By value: the track's colour and the knob's x.
    std::array<engine::Color, 2> colors{engine::Color::Rgba8(100, 100, 100, 255),
                                        engine::Color::Rgba8(255, 120, 0, 255)};
    std::array<float, 2> xPos{-35, 35};
    SettingsView view;

    ~SettingsSystem() override;

    // First phase: the three values loaded and drawn, the audio switched to match.
    void Awake() override;
    // Second phase: the music starts unless it already plays.
    void Start() override;

    void SetSounds();
    void SetMusic();
    void SetVibro();
    // Flips the number notation; every money text on the screen is written again at once.
    void SetNotation();
    void SettingsPanelOpen();
    void CloseSettings();

    static void ResetStatics();

  private:
    // A toggle's common steps: the value flipped and stored, the track recoloured, the knob sent
    // to its side (a movement still running stops where it is first).
    void Toggle(int& value, std::string_view key, engine::Image* track, engine::Image* knob);
    void Draw(int value, engine::Image* track, engine::Image* knob);
    void ApplyToAudio();
};
