/*
 * Turns stored on/off switches into what the settings panel shows and what the audio service
 * plays. Awake reads three values from the preferences and places their knobs at once, while a
 * press goes through Toggle, which flips, stores and animates. The notation's value lives in
 * MoneyNotation, so its setter works on a copy and writes the result back. Values double as
 * indices into the two-entry colour and position arrays, so they must stay 0 or 1.
 */
#include "settings/SettingsSystem.h"

#include <string_view>

#include "economy/MoneyManager.h"
#include "economy/MoneyNotation.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "progress/UIManager.h"
#include "sound/SoundNames.h"

int SettingsSystem::Vibro = 1;
int SettingsSystem::Music = 1;
int SettingsSystem::Sounds = 1;
SettingsSystem* SettingsSystem::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&SettingsSystem::ResetStatics};

namespace {

// The audio service the music loop was started on: it plays on across scenes, and starting it
// again at every city-scene start would send it back to its first bar.
const engine::Audio* musicStartedOn = nullptr;

// A key not stored yet counts as on, and any non-zero value becomes 1: a stored 7 gives 1, a valid
// array index.
int StoredSwitch(const engine::PreferencesStore& prefs, std::string_view key) {
    return prefs.GetInt(key, 1) == 0 ? 0 : 1;
}

}  // namespace

SettingsSystem::~SettingsSystem() {
    // A newer component may already have registered itself, and its pointer must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

void SettingsSystem::Awake() {
    instance = this;
    Vibro = StoredSwitch(prefs(), PrefKeys::Vibro);
    Draw(Vibro, view.VibroBG, view.VibroSlider);
    Music = StoredSwitch(prefs(), PrefKeys::Music);
    Draw(Music, view.MusicBG, view.MusicSlider);
    Sounds = StoredSwitch(prefs(), PrefKeys::Sounds);
    Draw(Sounds, view.SoundsBG, view.SoundsSlider);
    // The wallet, made before the settings, has loaded the notation in its first phase.
    Draw(MoneyNotation::Scientific() ? 1 : 0, view.NotationBG, view.NotationSlider);
    ApplyToAudio();
}

void SettingsSystem::Start() {
    engine::Audio& audio = engine().audio();
    if (musicStartedOn == &audio) return;
    musicStartedOn = &audio;
    audio.PlayMusic(sound::kMusic);
}

// Sets the end state without a slide; a missing track or knob is skipped.
void SettingsSystem::Draw(int value, engine::Image* track, engine::Image* knob) {
    const auto v = static_cast<size_t>(value);
    if (track) track->color = colors[v];
    if (knob)
        if (auto* r = knob->gameObject().GetComponent<engine::UiRect>())
            r->anchoredPosition = {xPos[v], 0};
}

void SettingsSystem::Toggle(int& value, std::string_view key, engine::Image* track,
                            engine::Image* knob) {
    // The reference writes straight into the caller's variable, so ApplyToAudio below already sees
    // the new value.
    value = value == 0 ? 1 : 0;
    prefs().SetInt(key, value);
    const auto v = static_cast<size_t>(value);
    if (track) track->color = colors[v];
    if (knob) {
        engine::Tweens& tweens = engine().tweens();
        tweens.Kill(knob->gameObject());
        engine::TweenOptions opt;
        opt.realtime = true;  // the panel works the same in a slowed game
        tweens.MoveAnchored(knob->gameObject(), {xPos[v], 0}, kSlideSeconds, opt);
    }
    ApplyToAudio();
}

void SettingsSystem::SetSounds() {
    Toggle(Sounds, PrefKeys::Sounds, view.SoundsBG, view.SoundsSlider);
}

void SettingsSystem::SetMusic() {
    Toggle(Music, PrefKeys::Music, view.MusicBG, view.MusicSlider);
}

void SettingsSystem::SetVibro() {
    Toggle(Vibro, PrefKeys::Vibro, view.VibroBG, view.VibroSlider);
}

void SettingsSystem::SetNotation() {
    // With letters in use this starts at 0; Toggle makes it 1, stores that and sends the knob to x
    // 35, and the next line selects kScientific.
    int scientific = MoneyNotation::Scientific() ? 1 : 0;
    Toggle(scientific, PrefKeys::Notation, view.NotationBG, view.NotationSlider);
    MoneyNotation::current = scientific ? MoneyNotation::kScientific : MoneyNotation::kLetters;
    // The texts are rewritten only after the notation has changed, or they would keep the old
    // format.
    if (MoneyManager::instance) MoneyManager::instance->MoneyTextUpdate();
    if (UIManager::instance) UIManager::instance->AllTextsUpdate();
}

void SettingsSystem::ApplyToAudio() {
    engine::Audio& audio = engine().audio();
    audio.SetMuted(engine::AudioChannel::Sounds, Sounds == 0);
    audio.SetMuted(engine::AudioChannel::Music, Music == 0);
}

void SettingsSystem::SettingsPanelOpen() {
    scene().panels().Open(view.SettingsPanel);
}

void SettingsSystem::CloseSettings() {
    scene().panels().Close(view.SettingsPanel);
}

void SettingsSystem::ResetStatics() {
    Vibro = Music = Sounds = 1;
    instance = nullptr;
    // Forgetting the service lets the next Start begin the music again.
    musicStartedOn = nullptr;
}
