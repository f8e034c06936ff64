// The map's city buttons and the purchase of a city: which face each button shows for the
// player's level and cash, what a purchase changes and in which order, and where a press on a
// button leads.
#include <gtest/gtest.h>

#include <string>

#include "economy/CostsData.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "missions/MissionsSystem.h"
#include "platform/Ui.h"
#include "worldmap/MapScene.h"
#include "worldmap/WorldMapController.h"

namespace {

using map_test::MapScene;

// The path of a button in the scene, or of a part under it: Button(1, "BuyCityBut") is
// "CityButton1/BuyCityBut", and without a part it is the button itself.
std::string Button(int city, const std::string& part = "") {
    return "CityButton" + std::to_string(city) + (part.empty() ? "" : "/" + part);
}

// Adds to MapScene the readings these tests share. They look at the live map, so a test opens it
// first; level, cash and ownership are mostly set before that, since the buttons are expected to
// show them once the map is open.
class CityButtonsTest : public MapScene {
  protected:
    enum class Face { Owned, ForSale, Locked };
    Face FaceOf(int city) {
        const bool owned = Shown(Button(city, "OwnedFace"));
        const bool sale = Shown(Button(city, "SaleFace"));
        const bool locked = Shown(Button(city, "LockFace"));
        // The three flags add up as 0 or 1, so a button with two faces, or with none, is reported
        // here. The test still goes on after that: with no face shown the answer is Locked.
        EXPECT_EQ(owned + sale + locked, 1) << "city " << city << " shows one face";
        return owned ? Face::Owned : sale ? Face::ForSale : Face::Locked;
    }
    bool Selected(int city) {
        // Both signs are required, the mark and its running animation, so a dot with only one of
        // them counts as not selected.
        return Map().view.CityDots[city].SelectionMark->activeSelf() &&
               Map().view.CityDots[city].animator->GetBool("Play");
    }
    // City 1's price, 830K, as the cash: exactly enough.
    void CashForCity1() { SetCash(830, 1); }
    // The missions the city scene shows, before the player goes to the map.
    void CityShowsMissions(std::vector<int> ids) {
        // The city opens first and the missions are written afterwards, so whatever its start puts
        // in these lists is overwritten. Mission 16 is set back to zero because the purchase tests
        // read its exact count.
        OpenCity();
        MissionsSystem::selectedMissions = std::move(ids);
        MissionsSystem::CurrentValues.at(16) = 0;
        MissionsSystem::MissionsCompleted.at(16) = 0;
    }
};

TEST_F(CityButtonsTest, EachCityShowsTheFaceOfTheLevelAndOwnership) {
    // The last available city is the level divided by 20, rounded down: 19 gives 0, 20 gives 1, 59
    // gives 2 and 220 gives 11, the last of the twelve.
    const struct {
        const char* name;
        int level;
        std::vector<int> owned;
        int lastAvailable;  // cities up to this one can be bought or entered
    } cases[] = {
        {"a new game", 1, {}, 0},
        {"just short of the second city", 19, {}, 0},
        {"the second city opens at level 20", 20, {}, 1},
        {"level 59 reaches the third city", 59, {1}, 2},
        {"every city from level 220", 220, {1, 2, 5}, 11},
        {"an owned city above the level stays locked", 40, {7}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the cities stored by the case before; without it city 1 from the level 59 case
        // would still be owned in those after it.
        w.prefs().DeleteAll();
        SetLevel(c.level);
        for (int city : c.owned) Own({city});
        OpenMap();
        for (int n = 0; n < 12; ++n) {
            SCOPED_TRACE("city " + std::to_string(n));
            const bool owned =
                n == 0 || std::find(c.owned.begin(), c.owned.end(), n) != c.owned.end();
            // The level is asked before ownership. In the last case city 7 is owned, but level 40
            // reaches only city 2, so it must show the lock and "Lvl 140".
            if (n > c.lastAvailable) {
                EXPECT_EQ(FaceOf(n), Face::Locked);
                EXPECT_EQ(TextOf(Button(n, "LevelText")), "Lvl " + std::to_string(20 * n));
            } else {
                EXPECT_EQ(FaceOf(n), owned ? Face::Owned : Face::ForSale);
            }
        }
        // A count, not an index, hence one more than the last available city: the first city is
        // always in it.
        EXPECT_EQ(Map().availableCities, c.lastAvailable + 1);
    }
}

TEST_F(CityButtonsTest, AStoreWithoutTheFirstCityStillOwnsIt) {
    SetLevel(20);
    OpenMap();
    // Opening the map must not write the missing key either; the ownership seen below is the map's
    // own reading of a store that says nothing.
    EXPECT_FALSE(w.prefs().HasKey(PrefKeys::Indexed(PrefKeys::UnlockedCity, 0)));
    EXPECT_EQ(FaceOf(0), Face::Owned);
    EXPECT_EQ(Map().UnlockedCity[0], 1);
    EXPECT_TRUE(Selected(0));
}

TEST_F(CityButtonsTest, ACityForSaleShowsItsPriceGreyWhenTooDear) {
    // The amount is cash times a thousand to the power of rank: 830 at rank 1 is 830K, 2 at rank 2
    // is two million, and 829'999 at rank 0 is one short of the price.
    const struct {
        const char* name;
        int cash, rank;
        bool affordable;
    } cases[] = {
        {"exactly the price", 830, 1, true},
        {"more than the price", 2, 2, true},
        {"a coin short", 829'999, 0, false},
        {"nothing", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(20);
        SetCash(c.cash, c.rank);
        OpenMap();
        EXPECT_EQ(TextOf(Button(1, "BuyCityBut/PriceText")), "830K");
        const CityButtonView& b = Map().view.CityButtons[1];
        EXPECT_EQ(b.BuyButtonImage->sprite, c.affordable ? "YellowButton" : "GreyUpdButton");
        // White belongs to the grey button only. Comparing the two truths checks both directions:
        // white when too dear, and some other colour when affordable.
        EXPECT_EQ(b.PriceText->color == (engine::Color{1, 1, 1, 1}), !c.affordable);
    }
}

TEST_F(CityButtonsTest, BuyingACityTakesThePriceOwnsSelectsAndOpensItsRoad) {
    SetLevel(20);
    CashForCity1();
    // Mission 16 must be among those shown, or the purchase would not count toward it; the next
    // test has the opposite case.
    CityShowsMissions({16, 2, 5});
    OpenMap();
    // The road has to be closed beforehand, otherwise seeing it open below would prove nothing
    // about the purchase.
    ASSERT_FALSE(Map().view.Roads[0]->activeSelf());
    Press(Button(1, "BuyCityBut"));

    EXPECT_EQ(Stored(PrefKeys::Indexed(PrefKeys::UnlockedCity, 1)), 1);
    EXPECT_EQ(CostsData::GetMoneyString(w.prefs()), "0") << "the price is taken";
    EXPECT_EQ(Stored(PrefKeys::SelectedCity), 1);
    EXPECT_EQ(FaceOf(1), Face::Owned);
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Map().view.Roads[0]->activeSelf());
    EXPECT_FALSE(Map().view.Roads[1]->activeSelf());
    // The first city is not counted among the bought ones.
    EXPECT_EQ(Map().boughtCities, 1);
    EXPECT_TRUE(Map().view.TreesParents[1]->activeSelf());
    // The gem train has its one stop.
    EXPECT_TRUE(Map().view.gemTrain.CityPanels[0].row->activeSelf());
    EXPECT_FALSE(Map().view.gemTrain.CityPanels[1].row->activeSelf());
    EXPECT_EQ(Map().view.gemTrain.TotalGemsText->text, "10");
    EXPECT_EQ(Map().view.gemTrain.TotalTimeText->text, "00:15:00");
    EXPECT_TRUE(Shown("UnlockButton"));
    // Counted toward "Unlock a new city", which the city scene shows next time.
    EXPECT_EQ(MissionsSystem::CurrentValues[16], 1);
    // The count is checked in memory and in the store, as one could be raised without the other.
    EXPECT_EQ(Stored(PrefKeys::Indexed(PrefKeys::CurrentValues, 16)), 1);
    // Comparing the whole list also rules out a second event from the same press.
    EXPECT_EQ(events, std::vector<std::string>{"Complete New City 1"});
}

TEST_F(CityButtonsTest, ACityTooDearOrAMissionNotShownChangesNothingItShouldNot) {
    SetLevel(20);
    SetCash(829'999);
    CityShowsMissions({2, 5, 9});
    OpenMap();
    Press(Button(1, "BuyCityBut"));
    EXPECT_EQ(Stored(PrefKeys::Indexed(PrefKeys::UnlockedCity, 1)), -1);
    // The amount is cut, not rounded: 829,999 reads "829.99K", never as the 830K that would look
    // like enough.
    EXPECT_EQ(CostsData::GetMoneyString(w.prefs()), "829.99K");
    EXPECT_NE(Stored(PrefKeys::SelectedCity, 0), 1);
    EXPECT_EQ(FaceOf(1), Face::ForSale);
    EXPECT_TRUE(events.empty());

    // The map stays open while the cash changes, so the second press succeeds only if the purchase
    // looks at the cash as it is then, not as it was when the map opened.
    SetCash(830, 1);
    Press(Button(1, "BuyCityBut"));
    EXPECT_EQ(Stored(PrefKeys::Indexed(PrefKeys::UnlockedCity, 1)), 1);
    EXPECT_EQ(MissionsSystem::CurrentValues[16], 0) << "mission 16 is not shown: it does not count";
}

TEST_F(CityButtonsTest, AnOwnedCityShowsItsEarningsAndThePrestigeOfEachLine) {
    SetLevel(40);
    Own({2});
    w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::PrestigeLevel, 5 * 2 + 1), 3);
    w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::PrestigeLevel, 5 * 2 + 4), 1);
    OpenCityThenMap();
    const CityButtonView& b = Map().view.CityButtons[2];
    EXPECT_EQ(b.EarningsText->text,
              CostsData::MoneyToString(CostsData::WorldSecEarnings(w.prefs(), 2)) + "/sec");
    EXPECT_EQ(b.PrestigeIcons[0]->sprite, "StarOpen") << "no prestige keeps the scene's icon";
    EXPECT_EQ(b.PrestigeIcons[1]->sprite, "Prestige3");
    EXPECT_EQ(b.PrestigeIcons[4]->sprite, "Prestige1");
}

TEST_F(CityButtonsTest, ACityButtonEntersOnlyAnOwnedAvailableCity) {
    SetLevel(40);
    Own({2, 9});
    OpenCityThenMap();
    // City 1 is available but not owned, 9 is owned but above level 40, 11 is neither, and 2 is
    // both. The one that enters comes last because it leaves the map, and the buttons go with it.
    const struct {
        int city;
        bool enters;
    } cases[] = {{1, false}, {9, false}, {11, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        Control(Button(c.city)).GetComponent<engine::Button>()->Click();
        // The click only asks for the load; the scene changes in a later frame, which is why
        // frames are run before its name is read.
        EXPECT_EQ(w.engine().loadPending(), c.enters);
        if (!c.enters) continue;
        w.RunFrames(2);
        EXPECT_EQ(w.scene().name(), "Game");
        EXPECT_EQ(Stored(PrefKeys::SelectedCity), 2);
        // The city scene runs the lines of the city entered.
        auto* city = w.scene().FindObjectOfType<LevelController>();
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city->CityID, 2);
    }
}

TEST_F(CityButtonsTest, HomeGoesBackToTheSelectedCity) {
    SetLevel(20);
    Own({1});
    w.prefs().SetInt(PrefKeys::SelectedCity, 1);
    OpenCityThenMap();
    EXPECT_EQ(Map().view.HomeCityImg->sprite, "City1");
    Press("HomeBut");
    w.RunFrames(1);
    EXPECT_EQ(w.scene().name(), "Game");
    EXPECT_EQ(w.scene().FindObjectOfType<LevelController>()->CityID, 1);
}

// Roads and tree groups are shown by the count of cities bought, not by which ones.
TEST_F(CityButtonsTest, RoadsAndTreeGroupsFollowTheCitiesOwnedByTheirPlaceOnTheMap) {
    SetLevel(220);
    // Owning 3 and 7 leaves gaps, so the place on the map can be told from the count: two cities
    // by count would open roads 0 and 1, while here roads 2 and 6 must show.
    Own({3, 7});
    OpenMap();
    const WorldMapView& v = Map().view;
    ASSERT_EQ(v.Roads.size(), 11u);
    // Road i leads to city i + 1.
    for (size_t i = 0; i < v.Roads.size(); ++i)
        EXPECT_EQ(v.Roads[i]->activeSelf(), i == 2 || i == 6) << i;
    // Tree groups carry the city's own number, without the shift by one that roads have, and group
    // 0 shows because the first city is owned from the start.
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(v.TreesParents[c]->activeSelf(), c == 0 || c == 3 || c == 7) << c;
}

}  // namespace
