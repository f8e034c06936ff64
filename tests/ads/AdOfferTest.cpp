// The one layout of every bonus panel's take and advertisement buttons: offered, kept or given
// back as the panel opens, and the tints of buttons that only follow the ad's readiness.
#include "ads/AdOffer.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "scenes/BonusCard.h"
#include "scenes/GameScenes.h"
#include "scenes/UiBuild.h"
#include "support/TestWorld.h"

namespace {

using NoAd = AdOffer::NoAd;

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
            bonus = AddBonusButtons(card, amount, "TakeBut", "AdBut", "AdAmount");
            auto& take = ui::ButtonNode(canvas, "OwnTake", {0.5f, 1}, {-240, -100}, {440, 150},
                                        "Button", "");
            take.GetComponent<engine::Image>()->color = kOwnTake;
            auto& ad =
                ui::ButtonNode(canvas, "OwnAd", {0.5f, 1}, {240, -100}, {440, 150}, "Button", "");
            ad.GetComponent<engine::Image>()->color = kOwnAd;
            tints = AdOffer::Of(&take, &ad, nullptr, nullptr);
        });
    }
    void TearDown() override { ResetGameWideState(); }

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
    w.RunSeconds(ads().loadSeconds + 0.1);
    EXPECT_TRUE(AdOffer::AdReady());
    AdsManager::instance->ShowRewarded("Test");
    EXPECT_FALSE(AdOffer::AdReady()) << "the one loaded ad is on the screen";
}

struct LayCase {
    const char* name;
    bool offeredBefore;  // an earlier opening laid the ad out
    bool adReady;
    NoAd noAd;
    bool offered;  // the ad's layout afterwards
};

TEST_F(AdOfferTest, EachOpeningLaysTheAdOutOrNotAsItsRuleSays) {
    const LayCase cases[] = {
        {"first opening, ad ready", false, true, NoAd::kKeepLayout, true},
        {"first opening, no ad", false, false, NoAd::kKeepLayout, false},
        {"first opening, no ad, restoring", false, false, NoAd::kRestorePlain, false},
        {"no ad after an offer: the layout kept", true, false, NoAd::kKeepLayout, true},
        {"no ad after an offer: the layout given back", true, false, NoAd::kRestorePlain, false},
        {"ad again after an offer, restoring first", true, true, NoAd::kRestorePlain, true},
    };
    for (const LayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        const float adX = X(bonus.ad);
        ASSERT_NE(adX, 0) << "the ad button sits beside the plain take";
        if (c.offeredBefore) bonus.ShowAdReady("200.00");
        bonus.Lay(c.adReady, "300.00", c.noAd);
        if (c.offered) {
            EXPECT_EQ(X(bonus.take), -adX);
            EXPECT_EQ(Face(bonus.take).sprite, "GreyUpdButton");
            EXPECT_EQ(bonus.amount->color, engine::Color::Rgba8(229, 229, 229));
            EXPECT_TRUE(bonus.ad->activeSelf());
            EXPECT_EQ(bonus.adAmount->text, c.adReady ? "300.00" : "200.00");
        } else {
            EXPECT_EQ(X(bonus.take), 0) << "where the card built it";
            EXPECT_EQ(Face(bonus.take).sprite, "YellowButton");
            EXPECT_EQ(bonus.amount->color, ui::kWhite);
            EXPECT_FALSE(bonus.ad->activeSelf());
        }
        EXPECT_EQ(bonus.amount->text, "150") << "the plain amount is the panel's to write";
    }
}

TEST_F(AdOfferTest, TintsGreyWhatCannotActAndGiveTheOwnColoursBack) {
    Open();
    struct {
        bool adReady, canTake;
    } steps[] = {{false, false}, {true, true}, {false, true}, {true, false}, {true, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "ad ready " << s.adReady << ", can take " << s.canTake);
        tints.TintAd(s.adReady);
        tints.TintTake(s.canTake);
        EXPECT_EQ(Face(tints.ad).color, s.adReady ? kOwnAd : AdOffer::kGrey);
        EXPECT_EQ(Face(tints.take).color, s.canTake ? kOwnTake : AdOffer::kGrey);
    }
}

TEST_F(AdOfferTest, TheAdsAmountIsTheBonusTimesTheFactor) {
    struct {
        RankedAmount amount;
        int times;
        const char* text;
    } cases[] = {
        {{150, 0}, 2, "300.00"},
        {{600, 0}, 2, "1.20K"},
        {{25, 0}, 3, "75.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AdOffer::MoneyTimes(c.amount, c.times), c.text);
    }
}

}  // namespace
