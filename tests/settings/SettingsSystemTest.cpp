// The settings panel on the real city scene: the three switches on at a first start, each one
// toggled, stored, recoloured and its knob slid in 0.2 s, a second tap stopping the first
// movement, the values read back at the next start, the sound switches muting the audio's
// channels, and the vibration switch silencing the haptic tap of a train tap.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "platform/Engine.h"
#include "settings/SettingsSystem.h"
#include "sound/SoundNames.h"
#include "support/CityScene.h"

namespace city_test {
namespace {

const engine::Color kOn = engine::Color::Rgba8(255, 120, 0, 255);
const engine::Color kOff = engine::Color::Rgba8(100, 100, 100, 255);

struct SwitchCase {
    const char* name;  // the switch's control is name + "Switch", its knob name + "Slider"
    std::string_view key;
    int* value;
    std::optional<engine::AudioChannel> channel;  // the audio channel it mutes, if any
};

const SwitchCase kSwitches[] = {
    {"Sounds", PrefKeys::Sounds, &SettingsSystem::Sounds, engine::AudioChannel::Sounds},
    {"Music", PrefKeys::Music, &SettingsSystem::Music, engine::AudioChannel::Music},
    {"Vibro", PrefKeys::Vibro, &SettingsSystem::Vibro, std::nullopt},
};

class SettingsTest : public CityScene {
  protected:
    engine::Color Track(const SwitchCase& s) {
        return Control(std::string(s.name) + "Switch").GetComponent<engine::Image>()->color;
    }
    float Knob(const SwitchCase& s) {
        return Control(std::string(s.name) + "Slider")
            .GetComponent<engine::UiRect>()
            ->anchoredPosition.x;
    }
    engine::Audio& audio() { return w.engine().audio(); }
};

TEST_F(SettingsTest, AFirstStartShowsEverySwitchOn) {
    Open();
    for (const SwitchCase& s : kSwitches) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(*s.value, 1);
        EXPECT_EQ(Track(s), kOn);
        EXPECT_FLOAT_EQ(Knob(s), 35);
    }
    EXPECT_FALSE(audio().muted(engine::AudioChannel::Sounds));
    EXPECT_FALSE(audio().muted(engine::AudioChannel::Music));
    EXPECT_EQ(dynamic_cast<engine::SilentAudio&>(audio()).music(), sound::kMusic);
}

TEST_F(SettingsTest, EachSwitchTogglesStoresRecoloursAndSlidesItsKnobInATenthOfHalfASecond) {
    Open();
    Press("SettingsBut");
    for (const SwitchCase& s : kSwitches) {
        SCOPED_TRACE(s.name);
        for (int to : {0, 1}) {
            Press(std::string(s.name) + "Switch");
            EXPECT_EQ(*s.value, to);
            EXPECT_EQ(StoredInt(std::string(s.key)), to);
            EXPECT_EQ(Track(s), to ? kOn : kOff) << "at once";
            // Part of the way after a tenth of a second, there after a fifth.
            Seconds(0.1);
            EXPECT_GT(Knob(s), -35);
            EXPECT_LT(Knob(s), 35);
            Seconds(0.1);
            EXPECT_FLOAT_EQ(Knob(s), to ? 35 : -35);
            if (s.channel) {
                EXPECT_EQ(audio().muted(*s.channel), to == 0);
            }
        }
    }
}

TEST_F(SettingsTest, ASecondQuickTapStopsTheFirstMovementAndTheKnobEndsAtTheFinalValue) {
    Open();
    Press("SettingsBut");
    const SwitchCase& s = kSwitches[1];
    Press("MusicSwitch");
    Seconds(0.05);
    const float turned = Knob(s);
    ASSERT_LT(turned, 35);
    Press("MusicSwitch");
    EXPECT_GE(Knob(s), turned) << "it heads back from where it stood";
    EXPECT_EQ(w.engine().tweens().Count(Control("MusicSlider")), 1);
    Seconds(0.3);
    EXPECT_EQ(SettingsSystem::Music, 1);
    EXPECT_FLOAT_EQ(Knob(s), 35);
}

TEST_F(SettingsTest, TheNextStartReadsTheStoredValues) {
    for (const SwitchCase& s : kSwitches) w.prefs().SetInt(s.key, 0);
    Open();
    for (const SwitchCase& s : kSwitches) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(*s.value, 0);
        EXPECT_EQ(Track(s), kOff);
        EXPECT_FLOAT_EQ(Knob(s), -35);
        if (s.channel) {
            EXPECT_TRUE(audio().muted(*s.channel));
        }
    }
    // The music still runs, unheard, and is heard again when switched on.
    auto& silent = dynamic_cast<engine::SilentAudio&>(audio());
    EXPECT_EQ(silent.music(), sound::kMusic);
    Press("SettingsBut");
    Press("MusicSwitch");
    EXPECT_FALSE(audio().muted(engine::AudioChannel::Music));
    EXPECT_EQ(silent.music(), sound::kMusic);
}

TEST_F(SettingsTest, VibrationSwitchedOffSilencesTheTapOfATrainTap) {
    w.prefs().SetInt("TrainsAmount0", 3);
    Open();
    Seconds(12);  // the trains are out
    const engine::Camera& camera = *w.scene().FindObjectOfType<engine::Camera>();
    // A canvas point over a train of line 0 that no control covers.
    auto trainPoint = [&]() -> std::optional<engine::Vec2> {
        for (int f = 0; f < 6000; ++f, Frames(1))
            for (TrainController* train : LevelController::instance->trainSpawners[0]->trains) {
                const engine::Vec2 p = camera.WorldToCanvas(train->gameObject().position());
                if (p.x > 0 && p.y > 0 && p.x < engine::kCanvasWidth &&
                    p.y < engine::kCanvasHeight && !engine::UiEvents::HitTest(w.scene(), p))
                    return p;
            }
        return std::nullopt;
    };
    auto tap = [&](engine::Vec2 p) {
        w.engine().input().Push({engine::PointerEvent::Type::Down, p});
        w.engine().input().Push({engine::PointerEvent::Type::Up, p});
        Frames(1);
    };
    const int before = w.engine().services().haptics.taps();
    for (int vibro : {0, 1}) {
        SCOPED_TRACE(vibro);
        Press("SettingsBut");
        Press("VibroSwitch");
        Press("SettingsPanelCloseBut");
        ASSERT_EQ(SettingsSystem::Vibro, vibro);
        Seconds(2);  // the tap boost before has ended
        auto p = trainPoint();
        ASSERT_TRUE(p);
        const int taps = w.engine().services().haptics.taps();
        tap(*p);
        EXPECT_EQ(w.engine().services().haptics.taps() - taps, vibro);
    }
    EXPECT_EQ(w.engine().services().haptics.taps() - before, 1);
}

}  // namespace
}  // namespace city_test
