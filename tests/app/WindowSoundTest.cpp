// What the window plays, heard through SDL's disk audio driver, which writes the mixed samples to
// a file as a sound card would play them: the music loop as the sound bank made it, and nothing
// at all once the stored switches have turned the sounds and the music off.
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/LooplineProcess.h"
#include "app/VirtualDisplay.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "sound/SoundBank.h"
#include "sound/SoundNames.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using app_tests::Finished;
using app_tests::LooplineProcess;
using app_tests::VirtualDisplay;

constexpr auto kSafety = std::chrono::seconds(60);
// Half a second of sound: the disk driver writes in step with the time it stands for.
constexpr size_t kHeard = sound::kRate / 2;

std::vector<float> ReadSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// Enough has been heard: `kHeard` samples from the first sound on (the silence before the first
// frame asks for the music varies with the machine's load), or a second and a half of silence.
bool HeardEnough(const fs::path& file) {
    const std::vector<float> s = ReadSamples(file);
    size_t from = 0;
    while (from < s.size() && s[from] == 0) ++from;
    if (from < s.size()) return s.size() >= from + kHeard + sound::kRate / 10;
    return s.size() >= kHeard + sound::kRate;
}

class WindowSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (VirtualDisplay::XvfbPath().empty()) GTEST_SKIP() << "Xvfb is not installed";
        display = std::make_unique<VirtualDisplay>();
        ASSERT_TRUE(display->ok()) << display->error();
    }

    // Plays in a window until the disk driver has written `kHeard` samples, then stops the game.
    std::vector<float> Hear(const fs::path& data) {
        const fs::path file = dir.path() / "heard.raw";
        LooplineProcess game(
            {"--data-dir", data.string(), "--ready-line", "--clock", "2026-01-31T08:00:00"},
            {{"DISPLAY", display->name()},
             {"WAYLAND_DISPLAY", ""},
             {"SDL_VIDEODRIVER", "x11"},
             {"SDL_AUDIODRIVER", "disk"},
             {"SDL_DISKAUDIOFILE", file.string()}});
        EXPECT_TRUE(game.WaitForLine("ready"));
        const auto giveUp = std::chrono::steady_clock::now() + kSafety;
        while (std::chrono::steady_clock::now() < giveUp && !HeardEnough(file))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game.Signal(SIGTERM);
        Finished f = game.Wait();
        EXPECT_EQ(f.exitCode, 0) << f.err;
        EXPECT_EQ(f.out.find("sound: off"), std::string::npos) << f.out;
        return ReadSamples(file);
    }

    testing_support::TempDir dir;
    std::unique_ptr<VirtualDisplay> display;
};

TEST_F(WindowSoundTest, TheWindowPlaysTheMusicLoopAsTheSoundBankMadeIt) {
    const std::vector<float> heard = Hear(dir.path() / "data");
    const std::vector<float> music = sound::MakeClip(sound::kMusic);
    // The file starts with silence until the first frame asks for the music; from then on it
    // is the loop from its first sample (with, at most, a quiet fare chime over it).
    size_t from = 0;
    while (from < heard.size() && heard[from] == 0) ++from;
    size_t start = 0;
    while (start < music.size() && music[start] == 0) ++start;
    ASSERT_GE(heard.size(), from + kHeard) << "too little was heard";
    double both = 0, own = 0, made = 0;
    for (size_t i = 0; i < kHeard; ++i) {
        both += double{heard[from + i]} * music[start + i];
        own += double{heard[from + i]} * heard[from + i];
        made += double{music[start + i]} * music[start + i];
    }
    ASSERT_GT(made, 0);
    EXPECT_GT(both / std::sqrt(own * made), 0.95) << "what plays is the music loop";
    EXPECT_NEAR(std::sqrt(own / made), 1, 0.2) << "at its full volume";
}

TEST_F(WindowSoundTest, TheStoredSwitchesSilenceTheMusicAndTheSounds) {
    const fs::path data = dir.path() / "data";
    {
        fs::create_directories(data);
        engine::PreferencesStore store(
            std::make_unique<engine::SqlitePrefsBackend>(data / "prefs.sqlite"));
        store.SetInt("Music", 0);
        store.SetInt("Sounds", 0);
        // Fares come quickly on a full line: their chimes would be heard were the sounds on.
        store.SetInt("StationsAmount0", 99);
        store.SetInt("TrainsAmount0", 5);
        store.Commit();
    }
    const std::vector<float> heard = Hear(data);
    ASSERT_GE(heard.size(), kHeard);
    float loudest = 0;
    for (float v : heard) loudest = std::max(loudest, std::fabs(v));
    EXPECT_EQ(loudest, 0);
}

}  // namespace
