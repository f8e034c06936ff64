/*
 * Runs export, import and restore on one panel. A pasted code and a chosen backup meet in Ask,
 * which keeps the entries in `pending_` and shows the confirm button; only ConfirmImport writes
 * them to the store. `pasting_` is true between a request and its answer, and Update polls the
 * clipboard only then. Export, Import, ListBackups and Close begin with Clear, so an earlier
 * question cannot be confirmed after them.
 */
#include "saves/SaveCodeSystem.h"

#include "platform/Engine.h"
#include "saves/Backups.h"
#include "saves/SaveGame.h"

void SaveCodeSystem::Start() {
    HideBackups();
    engine().services().clipboard.ForgetPaste();  // one asked for in a scene gone by
}

void SaveCodeSystem::Update() {
    if (!pasting_) return;
    if (auto pasted = engine().services().clipboard.TakePasted()) TakePaste(*pasted);
}

void SaveCodeSystem::HideBackups() {
    for (engine::GameObject* but : view.RestoreButs) but->SetActive(false);
}

void SaveCodeSystem::Clear() {
    pending_.reset();
    HideBackups();
    if (pasting_) engine().services().clipboard.ForgetPaste();
    pasting_ = false;
}

// The copy in `pending_` outlives the caller's entries. This is the one place that shows the
// confirm button.
void SaveCodeSystem::Ask(const saves::Entries& entries) {
    pending_ = entries;
    Show("Replace this game by " + saves::SaveGame::Summarize(*pending_).Text() +
             "? The game now is kept as a backup.",
         true);
}

void SaveCodeSystem::ListBackups() {
    Clear();
    engine::Services& services = engine().services();
    if (!services.backupShelf) {
        Show("No backups are kept here", false);
        return;
    }
    const auto all = saves::Backups(*services.backupShelf, services.backupPrefix).List();
    // Clear has hidden the buttons, so only those with a backup come back; backups past the last
    // button are not shown.
    for (size_t i = 0; i < all.size() && i < view.RestoreButs.size(); ++i) {
        view.RestoreButs[i]->SetActive(true);
        if (auto* label = view.RestoreButs[i]->GetComponentInChildren<engine::Text>())
            label->text = saves::BackupTimeText(all[i].time);
    }
    Show(all.empty() ? "No backups yet: one is taken every 10 minutes of play and at each level-up"
                     : "Backups, newest first: press one to see what it holds",
         false);
}

void SaveCodeSystem::Restore(int number) {
    engine::Services& services = engine().services();
    if (!services.backupShelf) return;
    const saves::Backups backups(*services.backupShelf, services.backupPrefix);
    const auto all = backups.List();
    // Numbers start at 1, so button 1 is all[0]; a number with no backup does nothing.
    if (number < 1 || number > static_cast<int>(all.size())) return;
    HideBackups();
    try {
        Ask(backups.Read(all[static_cast<size_t>(number - 1)]));
    } catch (const saves::SaveCodeError& e) {
        Show("That backup " + std::string(e.what()) + "; nothing changed", false);
    }
}

void SaveCodeSystem::Show(const std::string& text, bool confirm) {
    if (view.SaveCodeText) view.SaveCodeText->text = text;
    if (view.SaveImportConfirmBut) view.SaveImportConfirmBut->SetActive(confirm);
    scene().panels().Open(view.SaveCodePanel);
}

void SaveCodeSystem::Export() {
    Clear();
    const std::string code = saves::SaveCode::Encode(saves::SaveGame::Of(prefs()));
    engine().services().clipboard.SetText(code);
    Show("Copied to the clipboard (" + std::to_string(code.size()) +
             " characters): " + code.substr(0, kShownLetters) + "...",
         false);
}

void SaveCodeSystem::Import() {
    Clear();
    engine::Clipboard& clipboard = engine().services().clipboard;
    clipboard.RequestPaste();
    pasting_ = true;
    // A clipboard that answers at once is served in this call; otherwise Update takes the paste in
    // a later frame.
    if (auto pasted = clipboard.TakePasted())
        TakePaste(*pasted);
    else
        Show("Waiting for the save code to paste", false);
}

void SaveCodeSystem::TakePaste(const engine::Clipboard::Pasted& pasted) {
    // Cleared first, so polling stops whether the paste is empty, damaged or good.
    pasting_ = false;
    if (!pasted.text) {
        Show("No save code was pasted; nothing changed", false);
        return;
    }
    try {
        Ask(saves::SaveCode::Decode(*pasted.text));
    } catch (const saves::SaveCodeError& e) {
        Show("The pasted save code " + std::string(e.what()) + "; nothing changed", false);
    }
}

void SaveCodeSystem::ConfirmImport() {
    if (!pending_) return;
    auto& backUp = engine().services().backUp;
    // The backup must succeed before anything is replaced. It is skipped for an empty store and
    // where no `backUp` is set; a failure also drops the pending entries, so the player has to
    // start again.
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
    Clear();
    scene().panels().Close(view.SaveCodePanel);
}
