// The one layout of every bonus panel's take and advertisement buttons as the ad loads, is
// ready and is used up, and the tints of buttons that only follow the ad's readiness.
#include "ads/AdOffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "scenes/BonusCard.h"
#include "scenes/GameScenes.h"
#include "scenes/UiBuild.h"
#include "support/TestWorld.h"

namespace {

// Two different colours, so a tint that gave one button the other's colour back would show in the
// comparisons below.
const engine::Color kOwnTake{1, 0.8f, 0.1f, 1}, kOwnAd{0.2f, 0.7f, 0.3f, 1};

class AdOfferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameWideState();
        // A bonus card as the panels build it, and a pair of buttons in colours of their own.
        w.engine().RegisterScene("Offer", [this](engine::Scene& s) {
            auto& canvas = s.Create("Canvas");
            canvas.AddComponent<engine::UiCanvas>();
            s.Create("Managers").AddComponent<AdsManager>();
            auto& card = BonusCard(canvas, "Card", 760);
            auto& amount = ui::AddText(ui::Node(card, "Amount", {0.5f, 0}, {0, 500}, {300, 96}),
                                       "150", 76, ui::kWhite);
            // The scene's builder fills the fixture's offers on each load, so they point at the
            // controls of the scene opened last.
            bonus = AddBonusButtons(card, amount, "TakeBut", "AdBut", "AdAmount");
            auto& take = ui::ButtonNode(canvas, "OwnTake", {0.5f, 1}, {-240, -100}, {440, 150},
                                        "Button", "");
            take.GetComponent<engine::Image>()->color = kOwnTake;
            auto& ad =
                ui::ButtonNode(canvas, "OwnAd", {0.5f, 1}, {240, -100}, {440, 150}, "Button", "");
            ad.GetComponent<engine::Image>()->color = kOwnAd;
            // Taken only after both colours are set: the offer gives back the look it found on the
            // buttons, and an earlier call would remember the builder's colours instead. The two
            // nulls stand for the amount labels this pair does not have.
            tints = AdOffer::Of(&take, &ad, nullptr, nullptr);
        });
    }
    void TearDown() override { ResetGameWideState(); }

    // To be called before a test touches `bonus` or `tints`, which hold no controls until the
    // scene is built; the frame lets the requested load happen.
    void Open() {
        w.engine().LoadScene("Offer");
        w.RunFrames(1);
    }
    engine::StandInAds& ads() {
        return static_cast<engine::StandInAds&>(*w.engine().services().ads);
    }
    static float X(const engine::GameObject* o) {
        return o->GetComponent<engine::UiRect>()->anchoredPosition.x;
    }
    static const engine::Image& Face(const engine::GameObject* o) {
        return *o->GetComponent<engine::Image>();
    }

    testing_support::TestWorld w;
    AdOffer bonus, tints;
};

TEST_F(AdOfferTest, AnAdIsReadyOnlyWhileOneIsLoadedAndNotShowing) {
    EXPECT_FALSE(AdOffer::AdReady()) << "no advertisement placements in the scene";
    Open();
    EXPECT_FALSE(AdOffer::AdReady()) << "still loading";
    // The extra tenth of a second carries the clock past the end of the load.
    w.RunSeconds(ads().loadSeconds + 0.1);
    EXPECT_TRUE(AdOffer::AdReady());
    AdsManager::instance->ShowRewarded("Test");
    EXPECT_FALSE(AdOffer::AdReady()) << "the one loaded ad is on the screen";
}

// Each row: the ad's readiness at each frame the panel is open; the first is its opening.
struct OfferCase {
    const char* name;
    // Needs at least one entry, since the test opens the panel with the first.
    std::vector<bool> readyByFrame;
};

TEST_F(AdOfferTest, TheAdButtonKeepsItsPlaceAndTakesPressesExactlyWhileAnAdIsReady) {
    const OfferCase cases[] = {
        {"ready from the start", {true, true}},
        {"loading, then ready", {false, false, true}},
        {"ready, then used up", {true, false}},
        {"never ready", {false, false, false}},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so no layout left by the case before can hide a missing
        // change.
        Open();
        const float adX = X(bonus.ad);
        // At 0 the mirrored position would be 0 too, and the check of the take's place would prove
        // nothing.
        ASSERT_NE(adX, 0) << "the ad button sits beside the plain take";
        bonus.Offer(c.readyByFrame.front(), "300");
        // Readiness is passed in by hand and no ad has to load. The first pass repeats the value
        // the panel opened with, so a refresh without a change must leave the layout as it is.
        for (bool ready : c.readyByFrame) {
            bonus.Refresh(ready);
            EXPECT_EQ(X(bonus.take), -adX) << "nothing moves as the ad comes and goes";
            EXPECT_TRUE(bonus.ad->activeSelf());
            EXPECT_EQ(bonus.adAmount->text, "300") << "the current offer's amount";
            EXPECT_EQ(bonus.ad->GetComponent<engine::Button>()->interactable, ready);
            EXPECT_EQ(Face(bonus.ad).color == AdOffer::kGrey, !ready);
            // The plain take goes grey while the ad can be had and turns yellow again once it is
            // used up; for {true, false} that is grey, then yellow.
            EXPECT_EQ(Face(bonus.take).sprite, ready ? "GreyUpdButton" : "YellowButton");
            EXPECT_EQ(bonus.amount->color,
                      ready ? engine::Color::Rgba8(229, 229, 229) : ui::kWhite);
        }
        EXPECT_EQ(bonus.amount->text, "150") << "the plain amount is the panel's to write";
    }
}

TEST_F(AdOfferTest, TintsGreyWhatCannotActAndGiveTheOwnColoursBack) {
    Open();
    struct {
        bool adReady, canTake;
    } steps[] = {{false, false}, {true, true}, {false, true}, {true, false}, {true, true}};
    // The steps cover all four pairs of flags, and each button goes from grey to its own colour
    // twice, so a colour lost on the way to grey would be noticed.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "ad ready " << s.adReady << ", can take " << s.canTake);
        tints.TintAd(s.adReady);
        tints.TintTake(s.canTake);
        EXPECT_EQ(Face(tints.ad).color, s.adReady ? kOwnAd : AdOffer::kGrey);
        EXPECT_EQ(tints.ad->GetComponent<engine::Button>()->interactable, s.adReady);
        EXPECT_EQ(Face(tints.take).color, s.canTake ? kOwnTake : AdOffer::kGrey);
    }
}

TEST_F(AdOfferTest, TheAdsAmountIsTheBonusTimesTheFactor) {
    struct {
        RankedAmount amount;
        int times;
        const char* text;
    } cases[] = {
        // Written as the plain amounts beside them are: no ".00" on whole coins.
        {{150, 0}, 2, "300"},
        {{600, 0}, 2, "1.2K"},
        {{25, 0}, 3, "75"},
        {{7, 1}, 2, "14K"},
        {{1234, 0}, 2, "2.47K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AdOffer::MoneyTimes(c.amount, c.times), c.text);
    }
}

}  // namespace
