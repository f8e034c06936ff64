#pragma once
// A fresh game-wide state and a real preferences file in a temporary folder for every test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/DigitGroups.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "platform/PreferencesStore.h"
#include "platform/Services.h"
#include "platform/desktop/DataDir.h"
#include "progress/LevelSystem.h"
#include "support/TestSupport.h"

namespace economy_test {

inline void ResetEconomyStatics() {
    GameData::ResetStatics();
    LevelSystem::ResetStatics();
    MoneyManager::ResetStatics();
}

class EconomyTest : public ::testing::Test {
  protected:
    EconomyTest() {
        ResetEconomyStatics();
        log.sink = [this](const std::string& line) { logLines.push_back(line); };
        store = engine::OpenPreferences(dir.path(), log);
    }
    ~EconomyTest() override { ResetEconomyStatics(); }

    // Closes the file and opens it again, as the next run of the app would.
    void Reopen() {
        store->Commit();
        store.reset();
        store = engine::OpenPreferences(dir.path(), log);
    }

    // Cash (or experience) groups from the lowest up.
    void SetGroups(const std::vector<int>& groups,
                   DigitGroups::Family family = DigitGroups::Family::Money) {
        for (size_t g = 0; g < groups.size(); ++g)
            store->SetInt(DigitGroups::Key(family, static_cast<int>(g)), groups[g]);
    }
    std::vector<int> Groups(int count, DigitGroups::Family family = DigitGroups::Family::Money) {
        std::vector<int> out;
        for (int g = 0; g < count; ++g)
            out.push_back(store->GetInt(DigitGroups::Key(family, g), 0));
        return out;
    }

    // The state a first start loads: one line of one train and one station everywhere.
    void FreshCities(int city = 0, float profit = 1) {
        GameData::Load(*store, city);
        GameData::TotalProfitCoefficient = profit;
    }

    testing_support::TempDir dir;
    engine::Log log;
    std::vector<std::string> logLines;
    std::unique_ptr<engine::PreferencesStore> store;
};

}  // namespace economy_test
