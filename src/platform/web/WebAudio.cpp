/*
 * Plays clips, looping music and short effects through the browser: the C++ methods pass names,
 * samples and loudness to JavaScript functions that share one object, Module.looplineAudio. The
 * constructor creates that object and the destructor drops it, so the code works with one instance
 * at a time. Clips, gains and the music's name are kept even before there is a context, and
 * creating one applies the gains and starts the music. Effects are not kept: one asked for while
 * the context is not running is lost.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

// The JS side keeps one state object on Module: the clips' samples (turned into buffers once a
// context exists), the context with a gain per channel, the voices playing and the music. The
// context is made, or resumed after the browser paused it, in the handlers of the events that
// let a page start sound (a touch lets it at its end, a mouse at its press), so it never starts
// refused. (No line comments inside EM_JS: its body becomes one line.)
// clang-format off
EM_JS(void, loopline_audio_init, (int maxVoices), {
    const a = Module.looplineAudio = {
        clips: new Map(), buffers: new Map(), ctx: null, sounds: null, music: null,
        soundGain: 1, musicGain: 1, voices: [], maxVoices: maxVoices,
        musicName: "", musicSource: null, paused: false
    };
    a.buffer = function(name) {
        if (!a.ctx || !a.clips.has(name)) return null;
        // A buffer is made on the first use of its clip and then shared by every source that plays
        // it.
        if (!a.buffers.has(name)) {
            const clip = a.clips.get(name);
            const b = a.ctx.createBuffer(1, clip.samples.length, clip.rate);
            b.copyToChannel(clip.samples, 0);
            a.buffers.set(name, b);
        }
        return a.buffers.get(name);
    };
    a.startMusic = function() {
        // A source node can be started only once, so each start needs a new one; the old loop is
        // stopped first or both would sound together.
        if (a.musicSource) { a.musicSource.stop(); a.musicSource = null; }
        const b = a.musicName ? a.buffer(a.musicName) : null;
        if (!b) return;
        const s = a.ctx.createBufferSource();
        s.buffer = b;
        s.loop = true;
        s.connect(a.music);
        s.start();
        a.musicSource = s;
    };
    a.start = function() {
        if (a.ctx) {
            // The paused test keeps a key or touch from waking a context that SetPaused has
            // suspended.
            if (!a.paused && a.ctx.state !== "running" && a.ctx.state !== "closed") a.ctx.resume();
            return;
        }
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        a.ctx = new Context();
        a.sounds = a.ctx.createGain();
        a.music = a.ctx.createGain();
        a.sounds.gain.value = a.soundGain;
        a.music.gain.value = a.musicGain;
        a.sounds.connect(a.ctx.destination);
        a.music.connect(a.ctx.destination);
        a.startMusic();
    };
    a.unlock = function() { a.start(); };
    for (const kind of ["mousedown", "pointerup", "touchend", "keydown"])
        window.addEventListener(kind, a.unlock, { capture: true, passive: true });
});

// Suspending halts the context's clock, so effects cut off midway also finish after the resume.
EM_JS(void, loopline_audio_pause, (int paused), {
    const a = Module.looplineAudio;
    a.paused = paused !== 0;
    if (!a.ctx) return;
    if (a.paused) a.ctx.suspend(); else a.ctx.resume();
});

// Removal needs the same function object and capture flag as the registration, which is why unlock
// is kept on the state.
EM_JS(void, loopline_audio_close, (void), {
    const a = Module.looplineAudio;
    if (!a) return;
    for (const kind of ["mousedown", "pointerup", "touchend", "keydown"])
        window.removeEventListener(kind, a.unlock, { capture: true });
    if (a.ctx) a.ctx.close();
    Module.looplineAudio = null;
});

// The heap is indexed in floats, so the byte address is divided by four: 4096 becomes index 1024.
// The slice is a copy, so the caller may free its samples afterwards. Adding a known name again
// discards its old buffer, and music requested before its clip arrived starts here.
EM_JS(void, loopline_audio_add_clip, (const char* name, const float* samples, int count,
                                      int rate), {
    const a = Module.looplineAudio;
    const key = UTF8ToString(name);
    a.clips.set(key, { samples: HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate: rate });
    a.buffers.delete(key);
    if (a.ctx && a.musicName === key) a.startMusic();
});

// Sources started on a suspended context would all sound at once on resume, hence the state test.
// With 16 voices playing, a 17th effect first stops the oldest.
EM_JS(void, loopline_audio_play, (const char* name), {
    const a = Module.looplineAudio;
    if (!a.ctx || a.ctx.state !== "running") return;
    const b = a.buffer(UTF8ToString(name));
    if (!b) return;
    while (a.voices.length >= a.maxVoices) a.voices.shift().stop();
    const s = a.ctx.createBufferSource();
    s.buffer = b;
    s.connect(a.sounds);
    s.onended = function() {
        const i = a.voices.indexOf(s);
        // A voice pushed out by a newer one has already left the list when it ends; splicing at -1
        // would remove the newest voice instead.
        if (i >= 0) a.voices.splice(i, 1);
    };
    s.start();
    a.voices.push(s);
});

EM_JS(void, loopline_audio_music, (const char* name), {
    const a = Module.looplineAudio;
    a.musicName = UTF8ToString(name);
    if (a.ctx) a.startMusic();
});

EM_JS(void, loopline_audio_gains, (float sounds, float music), {
    const a = Module.looplineAudio;
    a.soundGain = sounds;
    a.musicGain = music;
    if (a.ctx) {
        a.sounds.gain.value = sounds;
        a.music.gain.value = music;
    }
});
// clang-format on

namespace engine {

WebAudio::WebAudio() {
    loopline_audio_init(kMaxVoices);
}

WebAudio::~WebAudio() {
    loopline_audio_close();
}

void WebAudio::AddClip(const std::string& name, const std::vector<float>& samples, int rate) {
    loopline_audio_add_clip(name.c_str(), samples.data(), static_cast<int>(samples.size()), rate);
}

void WebAudio::SetPaused(bool paused) {
    loopline_audio_pause(paused ? 1 : 0);
}

void WebAudio::PlaySound(const std::string& name) {
    // A muted effect would still take a voice and could cut off another.
    if (Loudness(AudioChannel::Sounds) <= 0) return;
    loopline_audio_play(name.c_str());
}

void WebAudio::PlayMusic(const std::string& name) {
    loopline_audio_music(name.c_str());
}

void WebAudio::StopMusic() {
    loopline_audio_music("");
}

void WebAudio::ChannelsChanged() {
    loopline_audio_gains(Loudness(AudioChannel::Sounds), Loudness(AudioChannel::Music));
}

}  // namespace engine
