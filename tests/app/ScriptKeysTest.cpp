// The keys a script presses go by the names the window's keyboard gives them, so that a script
// and a player at the keyboard press the same key for the game.
#include <SDL.h>

#include <sstream>

#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

// The key names the help lists, from its "keys (any case):" line.
std::vector<std::string> ListedKeys() {
    std::istringstream help(ScriptHelpText());
    std::vector<std::string> keys;
    for (std::string line; std::getline(help, line);) {
        const std::string head = "keys (any case):";
        if (!line.starts_with(head)) continue;
        std::istringstream words(line.substr(head.size()));
        for (std::string k; words >> k;) keys.push_back(k);
    }
    return keys;
}

TEST(ScriptKeys, EveryListedKeyIsTheWindowsNameForThatKey) {
    const std::vector<std::string> keys = ListedKeys();
    ASSERT_GE(keys.size(), 50u);
    for (const std::string& k : keys) {
        SCOPED_TRACE(k);
        const SDL_Keycode code = SDL_GetKeyFromName(k.c_str());
        ASSERT_NE(code, SDLK_UNKNOWN) << "the keyboard has no such key";
        EXPECT_EQ(EngineKeyName(k), std::optional<std::string>(SDL_GetKeyName(code)));
        std::string upper = k;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(EngineKeyName(upper), EngineKeyName(k)) << "any case";
    }
    for (const char* unknown : {"", "hyperspace", "spacebar", "f13", "ctrl"})
        EXPECT_EQ(EngineKeyName(unknown), std::nullopt) << unknown;
}

}  // namespace
