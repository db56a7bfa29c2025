// The win popup on the fixture package: the stage it unlocks and names, its opening (banner,
// particles, screen), the doubling count-up and what it pays, the tutorial, the back key and the
// reports of the next button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/EventManager.h"
#include "game/screens/WinLoseScene.h"
#include "game/screens/WinPopup.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/skeleton/SkeletonNode.h"
#include "tests/game/save/KillBetweenWrites.h"
#include "tests/support/ReportMatch.h"

namespace results {
namespace {

double g_now = 100.0;
double fakeClock() {
    return g_now;
}

class WinPopupTest : public WinLoseScene {
protected:
    void TearDown() override {
        BaseLayer::setClockForTesting(nullptr);
        WinLoseScene::TearDown();
    }

    WinPopup* open(const BattleSummary& s, bool allowInterstitial = true) {
        WinPopup* popup = WinPopup::create(allowInterstitial, s);
        EXPECT_NE(popup, nullptr);
        if (popup) layers()->pushLayer(popup);
        return popup;
    }

    // The texts "goldText" shows, each change once, over `seconds`.
    std::vector<std::string> watchText(WinPopup* popup, const std::string& name, float seconds) {
        std::vector<std::string> shown;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            frames(1);
            const std::string text = textOf(popup, name);
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        }
        return shown;
    }

    void pressBack() {
        // Well past the back key's debounce, whatever key an earlier test pressed.
        g_now += 1.0;
        BaseLayer::lastPressKeyTime = g_now - 1.0;
        BaseLayer::setClockForTesting(&fakeClock);
        engine::EventDispatcher* keys = director->getEventDispatcher();
        keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }
};

// Winning the furthest stage unlocks the next one, once; a replayed older stage unlocks nothing.
// Either way the popup names the stage just played, and replay goes back to exactly that stage.
TEST_F(WinPopupTest, UnlocksOnlyTheLatestStageAndNamesTheStageJustWon) {
    struct Case {
        int current, latest;
        int latestAfter;
    };
    for (const Case& c : {Case{4, 4, 5}, Case{2, 4, 4}, Case{0, 0, 1}}) {
        SCOPED_TRACE("stage " + std::to_string(c.current) + " of " + std::to_string(c.latest));
        playing(c.current, c.latest);
        WinPopup* popup = open(summary(10, 0));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(stages()->latestStage, c.latestAfter);
        EXPECT_EQ(SaveManager::_singleton->getInt(SaveKey::LATEST_STAGE, -1), c.latestAfter);
        EXPECT_EQ(textOf(popup, "levelText"), std::to_string(c.current + 1));
        EXPECT_PRED2(test_support::reportsMatch, reportsStarting("af_level_achieved"),
                     std::vector<std::string>{"af_level_achieved af_level=" + std::to_string(c.current) +
                                              " af_score=0 af_success=1"});
        frames(2);
        EXPECT_EQ(stages()->latestStage, c.latestAfter) << "frames later nothing more is unlocked";

        popup->onReplay();
        EXPECT_EQ(stages()->currentStage, c.current);
        layers()->popLayer();
        frames(1);
        reports.clear();
    }
}

// The opening: the banner plays with the screen shrunk to nothing, its event brings the screen in
// over 0.2 s, its end shows the congratulation; fourteen endless particle systems on the board.
TEST_F(WinPopupTest, OpeningBringsTheScreenInAtTheBannersEvent) {
    playing(3, 3);
    WinPopup* popup = open(summary(25, 2));
    ui::UIComponent* root = popup->getUIComponent();
    ASSERT_NE(root, nullptr);
    ui::UIObject* board = root->getChild("board");
    ui::UIObject* screen = root->getChild("screen");
    ASSERT_TRUE(board && screen);

    int particles = 0;
    for (engine::Node* child : board->getDisplayNode()->getChildren()) {
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) {
            ++particles;
            EXPECT_EQ(system->getConfig().duration, -1.0f);
            EXPECT_GT(system->getConfig().rate, 0.0f) << "the fixture file was read";
        }
    }
    EXPECT_EQ(particles, 14);
    EXPECT_EQ(textOf(popup, "goldText"), "25");
    EXPECT_EQ(textOf(popup, "gemText"), "2");
    EXPECT_EQ(textOf(popup, "levelLabel"), "Stage");
    EXPECT_EQ(textOf(popup, "winText"), "Well shot!");
    EXPECT_EQ(textOf(popup, "rewardText"), "Double it");

    EXPECT_EQ(screen->getScaleX(), 0.0f);
    run(0.25f);  // the fixture banner's event is 0.3 s in
    EXPECT_EQ(screen->getScaleX(), 0.0f);
    run(0.3f);
    EXPECT_FLOAT_EQ(screen->getScaleX(), 1.0f);
    EXPECT_FALSE(screenChild(popup, "winText")->isVisible());
    run(0.8f);  // past the banner's 1.2 s
    EXPECT_TRUE(screenChild(popup, "winText")->isVisible());
    EXPECT_FLOAT_EQ(screen->getScaleX(), 1.0f);

    // Advertising is off: the offer is the dimmed badge and a button that hears nothing.
    ASSERT_NE(popup->getRewardSkeleton(), nullptr);
    EXPECT_EQ(popup->getRewardSkeleton()->getCurrent(0)->getAnimation().getName(), "animation2");
    EXPECT_FALSE(screenChild(popup, "adsButton")->isTouchable());
    EXPECT_TRUE(screenChild(popup, "rewardText")->isGrayed());
    EXPECT_FLOAT_EQ(screenChild(popup, "rewardText")->getAlpha(), 0.5f);
}

// A video watched to the end doubles the gold: the text counts 27, 30, ... 50 every 0.1 s and the
// wallet gets the earned gold once more. No gems earned: no gem report, count-up or payment.
TEST_F(WinPopupTest, DoublingCountsGoldUpAndPaysItOnce) {
    playing(1, 1);
    WinPopup* popup = open(summary(25, 0));
    run(1.5f);
    const int gold = Commons::getCurrentGold();
    const int gems = Commons::getCurrentGem();
    reports.clear();

    popup->onRewardedVideo(false);
    EXPECT_FALSE(popup->isRewardClaimed()) << "a video closed early changes nothing";
    EXPECT_EQ(Commons::getCurrentGold(), gold);

    popup->onRewardedVideo(true);
    EXPECT_EQ(Commons::getCurrentGold(), gold + 25);
    EXPECT_EQ(watchText(popup, "goldText", 1.5f),
              (std::vector<std::string>{"25", "27", "30", "32", "35", "37", "40", "42", "45", "47", "50"}));
    EXPECT_EQ(watchText(popup, "gemText", 0.2f), std::vector<std::string>{"0"});
    EXPECT_EQ(Commons::getCurrentGem(), gems);
    EXPECT_PRED2(
        test_support::reportsMatch, reportsStarting("watch_video_ev"),
        std::vector<std::string>{"watch_video_ev current_currency=0 gained_currency=25 button=win_watchAds"});

    EXPECT_TRUE(popup->isRewardClaimed());
    EXPECT_FALSE(screenChild(popup, "adsButton")->isTouchable());
    EXPECT_TRUE(screenChild(popup, "rewardText")->isGrayed());
    popup->onRewardedVideo(true);
    popup->onAds();
    EXPECT_EQ(Commons::getCurrentGold(), gold + 25) << "the reward is paid once";
}

// During the tutorial (step below 14) the way on is the menu only, the step moves on and no
// interstitial interrupts; after it the interstitial is shown when the battle allows it.
TEST_F(WinPopupTest, TutorialStepDecidesButtonsStepAndInterstitial) {
    struct Case {
        int step;
        bool allowInterstitial;
        bool tutorial;
        int stepAfter;
        bool interstitial;
    };
    for (const Case& c : {Case{13, true, true, 14, false}, Case{14, true, false, 14, true},
                          Case{14, false, false, 14, false}, Case{17, true, false, 17, true}}) {
        SCOPED_TRACE("step " + std::to_string(c.step) + (c.allowInterstitial ? " allowed" : " not allowed"));
        setTutorialStep(c.step);
        playing(0, 5);
        WinPopup* popup = open(summary(10, 1), c.allowInterstitial);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isTutorialMode(), c.tutorial);
        EXPECT_EQ(tutorialStep(), c.stepAfter);
        EXPECT_EQ(popup->hasShownInterstitial(), c.interstitial);
        for (const char* name : {"nextButton", "replayButton"}) {
            EXPECT_EQ(screenChild(popup, name)->isTouchable(), !c.tutorial) << name;
            EXPECT_EQ(screenChild(popup, name)->isGrayed(), c.tutorial) << name;
        }
        EXPECT_TRUE(screenChild(popup, "menuButton")->isTouchable()) << "the menu is always a way out";
        EXPECT_EQ(screenChild(popup, "tutorial")->isVisible(), c.tutorial);
        ASSERT_NE(popup->getSkipTutorialButton(), nullptr);
        EXPECT_EQ(popup->getSkipTutorialButton()->isVisible(), c.tutorial);
        if (c.tutorial) {
            reports.clear();
            popup->onNext();
            popup->onReplay();
            EXPECT_TRUE(reports.empty()) << "disabled buttons do nothing";
            EXPECT_FALSE(popup->isLeaving());
        }
        layers()->popLayer();
        frames(1);
    }
}

// The back key during the tutorial is consumed and does nothing; once the tutorial is skipped the
// disabled buttons come back and the back key leaves for the menu, reported as the menu's way out.
TEST_F(WinPopupTest, BackKeyWaitsForTheTutorialToEnd) {
    setTutorialStep(13);
    playing(2, 2);
    WinPopup* popup = open(summary(10, 0));
    run(1.5f);
    reports.clear();

    EXPECT_TRUE(popup->onBackPressed());
    pressBack();
    frames(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(layers()->getTopLayer(), popup);

    // The skip button is the tutorial's way out: a tap opens the confirmation over the popup.
    engine::Button* skip = popup->getSkipTutorialButton();
    ASSERT_NE(skip, nullptr);
    const engine::Vec2 centre = skip->convertToWorldSpace(
        engine::Vec2(skip->getContentSize().width / 2.0f, skip->getContentSize().height / 2.0f));
    director->getEventDispatcher()->dispatchTouchBegan(1, centre);
    director->getEventDispatcher()->dispatchTouchEnded(1, centre);
    frames(1);
    ASSERT_NE(layers()->getTopLayer(), nullptr);
    EXPECT_EQ(layers()->getTopLayer()->getSceneName(), "SkipPopup");
    layers()->popLayer();
    reports.clear();

    sendEvent(EventId::TUTORIAL_SKIPPED, nullptr);
    EXPECT_FALSE(popup->isTutorialMode());
    EXPECT_TRUE(screenChild(popup, "nextButton")->isTouchable());
    EXPECT_FALSE(screenChild(popup, "replayButton")->isGrayed());
    EXPECT_FALSE(screenChild(popup, "tutorial")->isVisible());
    EXPECT_FALSE(popup->getSkipTutorialButton()->isVisible());
    EXPECT_EQ(popup->getRewardSkeleton()->getCurrent(0)->getAnimation().getName(), "animation2");
    EXPECT_TRUE(popup->getRewardSkeleton()->getCurrent(0)->getLoop()) << "the dimmed badge now loops";

    pressBack();
    ASSERT_EQ(reports.size(), 2u) << ::testing::PrintToString(reports);
    EXPECT_TRUE(test_support::isBattleFinish(reports[0])) << reports[0];
    EXPECT_PRED2(test_support::reportHas, reports[0], "level_up action=1");
    EXPECT_FALSE(test_support::isBattleFinish(reports[1])) << reports[1];
    EXPECT_PRED2(test_support::reportHas, reports[1], "level_up action=menu");
    frames(1);
    ASSERT_NE(layers()->getTopLayer(), nullptr);
    EXPECT_EQ(layers()->getTopLayer()->getSceneName(), "LoadScene");
    EXPECT_FALSE(layers()->isLayerInStack(popup));
}

// Next reports its click, the level and the battle's finish, in that order, makes the furthest
// stage current and leaves through the loading screen on the next frame; a second press does
// nothing.
TEST_F(WinPopupTest, NextReportsInOrderAndLeavesOnce) {
    playing(6, 9);
    Analytics::setCurrentLevel(7);
    WinPopup* popup = open(summary(25, 3));
    run(1.5f);
    reports.clear();

    popup->onNext();
    popup->onNext();
    popup->onMenu();
    EXPECT_PRED2(
        test_support::reportsMatch, reports,
        (std::vector<std::string>{
            "click_button_ev name=win_nextClick",
            "level_up level=7 value=1 play_time=4 action=next",
            "level_up level=7 gold_start=100 gem_start=5 gold_earn=25 gem_earn=3 value=1 play_time=4 "
            "action=2 total_arrow=30 arrow_remain=12 watch_x2_ads=0 heal_use=1 shield_use=0 "
            "attackup_use=2 guideline_use=0 holywater_use=0 barier_use=0 holystrength_use=0 "
            "hawkeyeattackup_use=3",
        }));
    EXPECT_EQ(stages()->currentStage, 9);
    EXPECT_EQ(layers()->getTopLayer(), popup) << "the way out waits for the next frame";
    frames(1);
    ASSERT_NE(layers()->getTopLayer(), nullptr);
    EXPECT_EQ(layers()->getTopLayer()->getSceneName(), "LoadScene");
    EXPECT_EQ(layers()->getLayers().size(), 1u);
}

// The video's doubled gems and gold are one payment: a kill between the two writes pays neither.
TEST_F(WinPopupTest, TheVideosPaymentIsKeptWholeOrNotAtAll) {
    playing(1, 1);
    WinPopup* popup = open(summary(25, 3));
    run(1.5f);
    const save_kill::Outcome outcome =
        save_kill::killAfterEachWrite([popup] { popup->onRewardedVideo(true); });
    ASSERT_EQ(outcome.killed.size(), 2u);
    for (const save_kill::Snapshot& killed : outcome.killed)
        EXPECT_EQ(save_kill::differences(outcome.before, killed), "");
    const auto plus = [](const std::string& stored, int n) {
        return stored + " -> " + std::to_string(std::stoi(stored) + n) + ".0\n";
    };
    EXPECT_EQ(save_kill::differences(outcome.before, outcome.finished),
              "slot 0 (GOLD): " + plus(outcome.before.at(0), 25) +
                  "slot 1 (GEM): " + plus(outcome.before.at(1), 3));
}

}  // namespace
}  // namespace results
