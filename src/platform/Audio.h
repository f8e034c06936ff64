#pragma once
// The game's sound: named sound effects played once, one music loop, and for each of the two
// channels a volume and a mute switch. Backends: SDL in the window, silent headless and in tests.
#include <cstddef>
#include <deque>
#include <string>

namespace engine {

enum class AudioChannel { Sounds, Music };

class Audio {
  public:
    virtual ~Audio() = default;
    // Plays the named effect once over whatever plays; nothing while the sounds are muted.
    virtual void PlaySound(const std::string& name) = 0;
    // Starts the named loop in place of the one playing; it plays on (unheard) while muted.
    virtual void PlayMusic(const std::string& name) = 0;
    virtual void StopMusic() = 0;

    void SetVolume(AudioChannel ch, float volume);  // clamped to 0..1
    float volume(AudioChannel ch) const { return channel(ch).volume; }
    void SetMuted(AudioChannel ch, bool muted);
    bool muted(AudioChannel ch) const { return channel(ch).muted; }
    // What a channel is heard at: 0 when muted.
    float Loudness(AudioChannel ch) const;

  protected:
    // A volume or a mute switch changed.
    virtual void ChannelsChanged() {}

  private:
    struct Channel {
        float volume = 1;
        bool muted = false;
    };
    Channel& channel(AudioChannel ch) { return ch == AudioChannel::Music ? music_ : sounds_; }
    const Channel& channel(AudioChannel ch) const {
        return ch == AudioChannel::Music ? music_ : sounds_;
    }
    Channel sounds_, music_;
};

// Plays nothing, but keeps the last effects it was asked for, so tests can hear what the game
// asks for. Only the last few are kept: a window without a sound device plays on this for days.
class SilentAudio : public Audio {
  public:
    static constexpr std::size_t kKeptSounds = 256;

    void PlaySound(const std::string& name) override;
    void PlayMusic(const std::string& name) override { music_ = name; }
    void StopMusic() override { music_.clear(); }

    // The last kKeptSounds effects asked for while the sounds were heard, oldest first.
    const std::deque<std::string>& played() const { return played_; }
    // Every effect heard since the start, the ones no longer kept too.
    long heardCount() const { return heard_; }
    // The effects asked for while muted (not heard).
    long silenced() const { return silenced_; }
    const std::string& music() const { return music_; }

  private:
    std::deque<std::string> played_;
    long heard_ = 0;
    long silenced_ = 0;
    std::string music_;
};

}  // namespace engine
