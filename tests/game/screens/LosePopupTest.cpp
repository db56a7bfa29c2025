// The lose popup on the fixture package: its opening, the tripling count-up and what it pays, the
// tutorial with its disabled hit areas, a real touch on a hit area and the replay's reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/EventManager.h"
#include "game/screens/LosePopup.h"
#include "game/screens/WinLoseScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ParticleSystem.h"

namespace results {
namespace {

class LosePopupTest : public WinLoseScene {
protected:
    LosePopup* open(const BattleSummary& s) {
        LosePopup* popup = LosePopup::create(s);
        EXPECT_NE(popup, nullptr);
        if (popup) layers()->pushLayer(popup);
        return popup;
    }

    std::vector<std::string> watchText(LosePopup* popup, const std::string& name, float seconds) {
        std::vector<std::string> shown{textOf(popup, name)};
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            frames(1);
            const std::string text = textOf(popup, name);
            if (shown.back() != text) shown.push_back(text);
        }
        return shown;
    }

    // A tap at the centre of the engine button, through the engine's touch dispatch.
    void tap(engine::Button* button) {
        const engine::Vec2 centre = button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width / 2.0f, button->getContentSize().height / 2.0f));
        engine::EventDispatcher* touches = director->getEventDispatcher();
        touches->dispatchTouchBegan(1, centre);
        touches->dispatchTouchEnded(1, centre);
    }
};

// A loss unlocks nothing and names the stage lost; its banner's end shows "defeated"; four endless
// particle systems; the interstitial is shown after the tutorial.
TEST_F(LosePopupTest, OpeningNamesTheStageAndUnlocksNothing) {
    playing(5, 5);
    LosePopup* popup = open(summary(8, 1));
    EXPECT_EQ(stages()->latestStage, 5);
    EXPECT_EQ(stages()->currentStage, 5);
    EXPECT_EQ(textOf(popup, "levelText"), "6");
    EXPECT_EQ(textOf(popup, "goldText"), "8");
    EXPECT_EQ(textOf(popup, "rewardText1"), "Spoils");
    EXPECT_EQ(textOf(popup, "rewardText2"), "x3") << "the package's own text stays";
    EXPECT_PRED2(test_support::reportsMatch, reportsStarting("af_level_achieved"),
                 std::vector<std::string>{"af_level_achieved af_level=5 af_score=0 af_success=0"});
    EXPECT_TRUE(popup->hasShownInterstitial());

    int particles = 0;
    for (engine::Node* child : popup->getUIComponent()->getChild("board")->getDisplayNode()->getChildren()) {
        if (dynamic_cast<engine::ParticleSystem*>(child)) ++particles;
    }
    EXPECT_EQ(particles, 4);

    EXPECT_FALSE(screenChild(popup, "loseText")->isVisible());
    run(1.5f);
    EXPECT_TRUE(screenChild(popup, "loseText")->isVisible());
    EXPECT_EQ(textOf(popup, "loseText"), "Fallen");
    EXPECT_FLOAT_EQ(popup->getUIComponent()->getChild("screen")->getScaleX(), 1.0f);
}

// A video watched to the end triples the loss's rewards: 2 x the earned amounts are paid, the texts
// show the totals at once and count up from the earned amount to them (30, 35, ... 75 for 25).
TEST_F(LosePopupTest, TriplingCountsUpToThreeTimesAndPaysTwiceMore) {
    playing(1, 1);
    LosePopup* popup = open(summary(25, 4));
    run(1.5f);
    const int gold = Commons::getCurrentGold();
    const int gems = Commons::getCurrentGem();
    reports.clear();

    popup->onRewardedVideo(true);
    EXPECT_EQ(Commons::getCurrentGold(), gold + 50);
    EXPECT_EQ(Commons::getCurrentGem(), gems + 8);
    EXPECT_PRED2(
        test_support::reportsMatch, reportsStarting("watch_video_ev"),
        (std::vector<std::string>{
            "watch_video_ev click_count=1 current_currency=1 gained_currency=4 button=lose_watchAds",
            "watch_video_ev click_count=2 current_currency=0 gained_currency=25 button=lose_watchAds"}));
    EXPECT_EQ(watchText(popup, "goldText", 1.5f),
              (std::vector<std::string>{"75", "30", "35", "40", "45", "50", "55", "60", "65", "70", "75"}));
    EXPECT_EQ(textOf(popup, "gemText"), "12");

    EXPECT_TRUE(popup->isRewardClaimed());
    EXPECT_FALSE(screenChild(popup, "adsButton")->isTouchable());
    for (const char* text : {"rewardText1", "rewardText2"}) {
        EXPECT_TRUE(screenChild(popup, text)->isGrayed()) << text;
        EXPECT_FLOAT_EQ(screenChild(popup, text)->getAlpha(), 0.5f) << text;
    }
    EXPECT_TRUE(popup->getRewardSkeleton()->getCurrent(0)->getLoop());
    popup->onRewardedVideo(true);
    EXPECT_EQ(Commons::getCurrentGold(), gold + 50) << "the reward is paid once";

    // The claim is part of the battle's finish report.
    reports.clear();
    popup->onMenu();
    ASSERT_FALSE(reports.empty());
    EXPECT_PRED2(test_support::reportHas, reports[0], "level_up watch_x2_ads=1");
}

// During the tutorial the armory and replay are grayed, untouchable, and their hit areas disabled,
// so neither runs; the menu stays; the step moves on and no interstitial is shown. The skip brings
// them back.
TEST_F(LosePopupTest, TutorialDisablesArmoryAndReplayUntilSkipped) {
    setTutorialStep(13);
    playing(0, 0);
    LosePopup* popup = open(summary(5, 0));
    EXPECT_EQ(tutorialStep(), 14);
    EXPECT_FALSE(popup->hasShownInterstitial());
    ASSERT_TRUE(popup->getArmoryHitArea() && popup->getReplayHitArea() && popup->getMenuHitArea());
    EXPECT_FALSE(popup->getArmoryHitArea()->isEnabled());
    EXPECT_FALSE(popup->getReplayHitArea()->isEnabled());
    EXPECT_TRUE(popup->getMenuHitArea()->isEnabled());
    EXPECT_TRUE(screenChild(popup, "armoryButton")->isGrayed());
    EXPECT_FALSE(screenChild(popup, "replayButton")->isTouchable());
    EXPECT_TRUE(screenChild(popup, "tutorial")->isVisible());
    run(1.5f);
    reports.clear();
    popup->onArmory();
    popup->onReplay();
    EXPECT_TRUE(popup->onBackPressed()) << "consumed";
    frames(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(layers()->getTopLayer(), popup);

    sendEvent(EventId::TUTORIAL_SKIPPED, nullptr);
    EXPECT_TRUE(popup->getArmoryHitArea()->isEnabled());
    EXPECT_TRUE(popup->getReplayHitArea()->isEnabled());
    EXPECT_FALSE(screenChild(popup, "armoryButton")->isGrayed());
    EXPECT_TRUE(screenChild(popup, "replayButton")->isTouchable());
    EXPECT_FALSE(screenChild(popup, "tutorial")->isVisible());
    EXPECT_FALSE(popup->getSkipTutorialButton()->isVisible());
}

// A touch on the replay button reaches its transparent hit area, which reports the battle's finish,
// the level, the restart and the click in that order and leaves for a new battle.
TEST_F(LosePopupTest, TouchOnReplayHitAreaReplays) {
    playing(3, 7);
    Analytics::setCurrentLevel(4);
    LosePopup* popup = open(summary(12, 0));
    run(1.5f);  // the screen is in
    reports.clear();

    ASSERT_NE(popup->getReplayHitArea(), nullptr);
    EXPECT_EQ(popup->getReplayHitArea()->getContentSize().width, LosePopup::kHitAreaSize);
    tap(popup->getReplayHitArea());
    EXPECT_PRED2(
        test_support::reportsMatch, reports,
        (std::vector<std::string>{
            "level_up level=4 value=0 gold_start=100 gem_start=5 gold_earn=12 gem_earn=0 play_time=4 "
            "action=3 total_arrow=30 arrow_remain=12 watch_x2_ads=0 heal_use=1 shield_use=0 "
            "attackup_use=2 guideline_use=0 holywater_use=0 barier_use=0 holystrength_use=0 "
            "hawkeyeattackup_use=3",
            "level_up level=4 value=0 play_time=4 action=replay", "restart_level_ev level=4 life=0",
            "click_button_ev name=lose_replayClick"}));
    frames(1);
    EXPECT_EQ(stages()->currentStage, 3) << "the same stage again";
    ASSERT_NE(layers()->getTopLayer(), nullptr);
    EXPECT_EQ(layers()->getTopLayer()->getSceneName(), "LoadScene");
}

}  // namespace
}  // namespace results
