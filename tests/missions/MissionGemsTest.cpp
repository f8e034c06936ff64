// "Spend 30 gems" hears the wallet through its hook, and only while the missions are there.
#include <gtest/gtest.h>

#include "missions/MissionsTestScene.h"

TEST_F(MissionsScene, GemsSpentAfterTheMissionsHaveGoneCountForNothing) {
    CompleteBelow(14);
    StoreMission(14, 0, 0);
    world->prefs().SetInt("Gems", 100);
    Open();
    MoneyManager& wallet = *MoneyManager::instance;
    wallet.AddOrRemoveGems(-5);
    ASSERT_EQ(MissionsSystem::CurrentValues[14], 5);

    world->scene().Remove(missions().gameObject());
    world->RunFrames(1);
    ASSERT_EQ(MissionsSystem::instance, nullptr);
    wallet.AddOrRemoveGems(-5);
    EXPECT_EQ(MoneyManager::Gems, 90);
    EXPECT_EQ(MissionsSystem::CurrentValues[14], 5);
    EXPECT_EQ(Stored(PrefKeys::CurrentValues, 14), 5);
}
