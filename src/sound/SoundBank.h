#pragma once
// The game's sound effects and music, made by the synthesiser from the recipes in SoundBank.cpp:
// nothing is read from files, and every clip is the same on every machine.
#include <string>
#include <string_view>
#include <vector>

#include "sound/Synth.h"

namespace sound {

struct Clip {
    std::string name;  // as in SoundNames.h
    Samples samples;   // mono, kRate a second, within -1..1
};

// The clip of one name of SoundNames.h; empty for any other name.
Samples MakeClip(std::string_view name);
// Every effect and the music loop, in the order of SoundNames.h.
std::vector<Clip> MakeClips();

}  // namespace sound
