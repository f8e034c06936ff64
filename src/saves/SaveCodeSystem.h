#pragma once
// The settings panel's Export and Import: the game's code copied to the clipboard and shown;
// a pasted code read from the clipboard (where that takes a while, the panel waits for it frame
// by frame), what it holds shown, and the game replaced only once the player confirms (after a
// backup of the current game).
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Services.h"
#include "saves/SaveCode.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct SaveCodeView {
    engine::GameObject* SaveCodePanel = nullptr;
    engine::Text* SaveCodeText = nullptr;
    engine::GameObject* SaveImportConfirmBut = nullptr;
    // "RestoreBut1" .. : one a backup, newest first, each labelled with its time.
    std::vector<engine::GameObject*> RestoreButs;
};

class SaveCodeSystem : public engine::ComponentOf<SaveCodeSystem> {
  public:
    SaveCodeView view;

    void Start() override;
    void Update() override;
    void Export();
    void Import();
    // The backups listed on the panel, one button each.
    void ListBackups();
    // Backup `number` (1 the newest) read, shown and waiting for the confirm, as an import.
    void Restore(int number);
    void ConfirmImport();
    void Close();

    // The code's first characters, as the panel shows them.
    static constexpr std::size_t kShownLetters = 32;

  private:
    void Show(const std::string& text, bool confirm);
    void Ask(const saves::Entries& entries);
    void HideBackups();
    // Nothing waiting: no code asked about, no paste on its way, no backups listed.
    void Clear();
    // The code the clipboard brought, read and asked about, or refused with its one line.
    void TakePaste(const engine::Clipboard::Pasted& pasted);
    std::optional<saves::Entries> pending_;  // a code read and waiting for the player's yes
    bool pasting_ = false;                   // a paste asked of the clipboard, not come yet
};
