#include "platform/ui/Transition.h"

#include "platform/ui/UIObject.h"
#include "tests/platform/ui/UiTestSupport.h"

// Frames are 1/60 s; the test screen's "t1" moves "hand" from x 0 to 100 in 1 s and hides it at 0.5 s.
TEST_F(UiTest, ALoopingTransitionRunsItsKeysAtTheRightTimesEveryRun) {
    ui::UIComponent* screen = showScreen();
    ui::Transition* t1 = screen->getTransition("t1");
    ASSERT_NE(t1, nullptr);
    EXPECT_FLOAT_EQ(t1->getDuration(), 1.0f);
    ui::UIObject* hand = screen->getChild("hand");
    bool completed = false;
    t1->play(ui::Transition::kForever, 0.0f, [&] { completed = true; });
    frames(1);  // the schedule starts with the next frame
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        frames(15);  // 0.25 s into the run
        EXPECT_NEAR(hand->getX(), 25.0f, 2.0f);
        EXPECT_TRUE(hand->isVisible());
        frames(30);  // 0.75 s
        EXPECT_NEAR(hand->getX(), 75.0f, 2.0f);
        EXPECT_FALSE(hand->isVisible());
        frames(15);  // 1.0 s: wrapped into the next run
    }
    EXPECT_TRUE(t1->isPlaying());
    EXPECT_FALSE(completed);
    t1->stop();
    EXPECT_FALSE(t1->isPlaying());
    EXPECT_FLOAT_EQ(hand->getX(), 100.0f) << "stop sets the end values";
    EXPECT_FALSE(completed) << "a stop without asking calls no completion";
}

TEST_F(UiTest, AOnceTransitionCallsItsCompletionOnceAtTheEnd) {
    ui::UIComponent* screen = showScreen();
    ui::Transition* t1 = screen->getTransition("t1");
    ui::UIObject* hand = screen->getChild("hand");
    int completions = 0;
    t1->play([&] { ++completions; });
    frames(30);
    EXPECT_EQ(completions, 0);
    frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t1->isPlaying());
    EXPECT_FLOAT_EQ(hand->getX(), 100.0f);
    frames(60);
    EXPECT_EQ(completions, 1);

    // A delayed play holds the start until its delay has passed; two runs then one completion.
    hand->setPosition(500, 0);
    t1->play(2, 0.5f, [&] { ++completions; });
    frames(15);
    EXPECT_FLOAT_EQ(hand->getX(), 500.0f);
    frames(160);
    EXPECT_EQ(completions, 2);
}

TEST_F(UiTest, ATransitionStandsStillWhileItsComponentIsStoppedAndAutoPlayOffStopsIt) {
    ui::UIComponent* screen = showScreen();
    ui::Transition* t1 = screen->getTransition("t1");
    ui::UIObject* hand = screen->getChild("hand");
    t1->setAutoPlay(true);
    frames(16);
    float x = hand->getX();
    screen->getDisplayNode()->onExit();  // what a layer under a popup does to its UI
    frames(20);
    EXPECT_FLOAT_EQ(hand->getX(), x);
    screen->getDisplayNode()->onEnter();
    frames(5);
    EXPECT_GT(hand->getX(), x);
    t1->setAutoPlay(false);
    EXPECT_FALSE(t1->isPlaying());
    x = hand->getX();
    frames(5);
    EXPECT_FLOAT_EQ(hand->getX(), x) << "auto-play off stops it where it is";
}
