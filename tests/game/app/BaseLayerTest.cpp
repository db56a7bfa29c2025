/*
 * Feeds back keys and touches through the engine's dispatcher into a stack of test layers and
 * checks which layer hears them. The back key tests count presses per layer and watch the static
 * lastPressKeyTime, which a key moves when it is accepted and leaves alone when it is dropped.
 * Their fixture replaces the clock with a number the tests advance by hand, and one test puts the
 * default clock back to check that time comes from frames. The popup test needs no clock, so it
 * runs on the plain stack fixture.
 */
#include "game/app/BaseLayer.h"

#include <chrono>
#include <thread>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "tests/game/app/LayerTestSupport.h"

namespace {
// Seconds, read by BaseLayer through fakeClock. It outlives a single test, so SetUp puts it back
// to 100.
double g_now = 100.0;
double fakeClock() {
    return g_now;
}

// Sends the key down and then up, so one call is one whole tap and adds at most one to a layer's
// backPresses.
void pressBack() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
}
}  // namespace

class BackKeyTest : public LayerStackTest {
protected:
    void SetUp() override {
        LayerStackTest::SetUp();
        g_now = 100.0;
        // The time is static and survives from test to test. A value far in the past puts the
        // first press, at 100.0, well outside the window.
        BaseLayer::lastPressKeyTime = -1.0e9;
        BaseLayer::setClockForTesting(&fakeClock);
    }
    void TearDown() override {
        BaseLayer::setClockForTesting(nullptr);
        LayerStackTest::TearDown();
    }
};

TEST_F(BackKeyTest, KeysWithinAThirdOfASecondReachTheLayerOnce) {
    TestLayer* screen = layer("Menu");
    manager()->setLayer(screen);
    pressBack();
    g_now += 0.29;
    pressBack();
    EXPECT_EQ(screen->backPresses, 1);
    // Had the drop at 100.29 restarted the timer, the press at 100.31 would come 0.02 s after it
    // and be dropped too.
    EXPECT_DOUBLE_EQ(BaseLayer::lastPressKeyTime, 100.0) << "a dropped key leaves the timer alone";
    g_now += 0.02;  // 0.31 s after the accepted key
    pressBack();
    EXPECT_EQ(screen->backPresses, 2);
}

TEST_F(BackKeyTest, TheTopLayerConsumesTheKeySoTheOnesBelowDoNotHearIt) {
    TestLayer* below = layer("Menu");
    manager()->setLayer(below);
    TestLayer::Answers answers;
    answers.name = "Quit";
    TestLayer* top = TestLayer::create(answers);
    manager()->pushLayer(top, false);  // both running: only propagation can protect the lower one
    pressBack();
    EXPECT_EQ(top->backPresses, 1);
    EXPECT_EQ(below->backPresses, 0);
}

TEST_F(BackKeyTest, AStoppedLayerDoesNotHearTheKey) {
    TestLayer* below = layer("Menu");
    manager()->setLayer(below);
    TestLayer::Answers answers;
    answers.name = "Settings";
    // The top layer lets the key through, so the zero below comes from the lower layer being
    // stopped by the push, not from the key being consumed.
    answers.consumesBack = false;
    TestLayer* top = TestLayer::create(answers);
    manager()->pushLayer(top, true);
    pressBack();
    EXPECT_EQ(top->backPresses, 1);
    EXPECT_EQ(below->backPresses, 0);
}

TEST_F(BackKeyTest, DuringAUiTouchTheKeyIsAcceptedButNoLayerHearsIt) {
    TestLayer* screen = layer("Menu");
    manager()->setLayer(screen);
    bool touching = true;
    manager()->setUiTouchQuery([&] { return touching; });
    pressBack();
    EXPECT_EQ(screen->backPresses, 0);
    EXPECT_DOUBLE_EQ(BaseLayer::lastPressKeyTime, 100.0) << "the timer restarts";
    touching = false;
    // The keys fall at 100.0 (accepted, unheard), 100.1 (dropped) and 100.4 (heard).
    g_now += 0.1;
    pressBack();
    EXPECT_EQ(screen->backPresses, 0) << "still inside the window of the accepted key";
    g_now += 0.3;
    pressBack();
    EXPECT_EQ(screen->backPresses, 1);
}

// The window is game time: however long the machine takes between two frames, a key a frame after
// the last one is dropped, and one 0.3 s of frames later is heard, however quickly those ran.
TEST_F(BackKeyTest, TheWindowIsMeasuredOnTheFrameClockNotTheWallClock) {
    BaseLayer::setClockForTesting(nullptr);
    BaseLayer::lastPressKeyTime = -1.0e9;
    TestLayer* screen = layer("Menu");
    manager()->setLayer(screen);
    auto* director = engine::Director::getInstance();
    pressBack();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // a busy machine
    director->runFrames(1);
    pressBack();
    EXPECT_EQ(screen->backPresses, 1) << "one frame later is inside the window";
    // The frame run above counts as well: 19 frames at 60 a second put this key about 0.317 s
    // after the accepted one.
    director->runFrames(18);  // 0.3 s of frames, run as fast as the machine goes
    pressBack();
    EXPECT_EQ(screen->backPresses, 2);
}

TEST_F(LayerStackTest, APopupDimsTheScreenAndSwallowsTouchesMeantForTheLayerBelow) {
    TestLayer* below = layer("Game");
    manager()->setLayer(below);
    int touchesBelow = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touchesBelow;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, engine::Vec2(640, 360));
    dispatcher->dispatchTouchEnded(0, engine::Vec2(640, 360));
    EXPECT_EQ(touchesBelow, 1);

    TestLayer* popup = layer("Pause", nullptr, /*popup=*/true);
    EXPECT_EQ(popup->getOpacity(), BaseLayer::kPopupBackdropOpacity);
    EXPECT_EQ(below->getOpacity(), 0) << "a plain screen is transparent";
    manager()->pushLayer(popup, true);
    dispatcher->dispatchTouchBegan(1, engine::Vec2(640, 360));
    dispatcher->dispatchTouchEnded(1, engine::Vec2(640, 360));
    EXPECT_EQ(touchesBelow, 1);
    // The listener writes to a local of this test while the dispatcher lives on, so it must be
    // removed before the test returns.
    dispatcher->removeEventListener(listener);
}
