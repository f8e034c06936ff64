#pragma once
// The settings panel's Export and Import: the game's code copied to the clipboard and shown;
// a pasted code read from the clipboard, what it holds shown, and the game replaced only once
// the player confirms (after a backup of the current game).
#include <optional>
#include <string>

#include "platform/Component.h"
#include "saves/SaveCode.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct SaveCodeView {
    engine::GameObject* SaveCodePanel = nullptr;
    engine::Text* SaveCodeText = nullptr;
    engine::GameObject* SaveImportConfirmBut = nullptr;
};

class SaveCodeSystem : public engine::ComponentOf<SaveCodeSystem> {
  public:
    SaveCodeView view;

    void Export();
    void Import();
    void ConfirmImport();
    void Close();

    // The code's first characters, as the panel shows them.
    static constexpr std::size_t kShownLetters = 32;

  private:
    void Show(const std::string& text, bool confirm);
    std::optional<saves::Entries> pending_;  // a code read and waiting for the player's yes
};
