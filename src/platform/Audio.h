#pragma once
// The game's sound: named sound effects played once, one music loop, and for each of the two
// channels a volume and a mute switch. Backends: SDL in the window, silent headless and in tests.
#include <string>
#include <vector>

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

// Plays nothing, but keeps what it was asked, so tests can hear what the game asks for.
class SilentAudio : public Audio {
  public:
    void PlaySound(const std::string& name) override;
    void PlayMusic(const std::string& name) override { music_ = name; }
    void StopMusic() override { music_.clear(); }

    // The effects asked for while the sounds were heard, oldest first.
    const std::vector<std::string>& played() const { return played_; }
    // The effects asked for while muted (not heard).
    int silenced() const { return silenced_; }
    const std::string& music() const { return music_; }

  private:
    std::vector<std::string> played_;
    int silenced_ = 0;
    std::string music_;
};

}  // namespace engine
