#include "saves/SaveCodeSystem.h"

#include "platform/Engine.h"
#include "saves/SaveGame.h"

void SaveCodeSystem::Show(const std::string& text, bool confirm) {
    if (view.SaveCodeText) view.SaveCodeText->text = text;
    if (view.SaveImportConfirmBut) view.SaveImportConfirmBut->SetActive(confirm);
    scene().panels().Open(view.SaveCodePanel);
}

void SaveCodeSystem::Export() {
    pending_.reset();
    const std::string code = saves::SaveCode::Encode(saves::SaveGame::Of(prefs()));
    engine().services().clipboard.SetText(code);
    Show("Copied to the clipboard (" + std::to_string(code.size()) +
             " characters): " + code.substr(0, kShownLetters) + "...",
         false);
}

void SaveCodeSystem::Import() {
    pending_.reset();
    try {
        pending_ = saves::SaveCode::Decode(engine().services().clipboard.Text());
    } catch (const saves::SaveCodeError& e) {
        Show("The pasted save code " + std::string(e.what()) + "; nothing changed", false);
        return;
    }
    Show("Replace this game by " + saves::SaveGame::Summarize(*pending_).Text() +
             "? The game now is kept as a backup.",
         true);
}

void SaveCodeSystem::ConfirmImport() {
    if (!pending_) return;
    auto& backUp = engine().services().backUp;
    if (backUp && !prefs().Entries().empty() && !backUp()) {
        pending_.reset();
        Show("Can't back up the game now; nothing changed", false);
        return;
    }
    saves::SaveGame::Replace(prefs(), *pending_);
    pending_.reset();
    // As a fresh start does: every part of the scene reads the stored game again.
    engine().LoadScene("Game");
}

void SaveCodeSystem::Close() {
    pending_.reset();
    scene().panels().Close(view.SaveCodePanel);
}
