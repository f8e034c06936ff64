#pragma once
// The controls of the settings panel, built by the scene and handed to the settings: the panel,
// and for each switch its track (coloured by its value) and its knob (left off, right on).
namespace engine {
class GameObject;
class Image;
}  // namespace engine

struct SettingsView {
    engine::GameObject* SettingsPanel = nullptr;
    engine::Image* VibroBG = nullptr;
    engine::Image* MusicBG = nullptr;
    engine::Image* SoundsBG = nullptr;
    engine::Image* VibroSlider = nullptr;
    engine::Image* MusicSlider = nullptr;
    engine::Image* SoundsSlider = nullptr;
    engine::Image* NotationBG = nullptr;  // the number notation: off letters, on scientific
    engine::Image* NotationSlider = nullptr;
};
