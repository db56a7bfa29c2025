/*
 * Checks how the application picks its resolution policy, starts up, and goes to the background
 * and back. The policy check is a pure function call, while the other tests launch a real
 * AppDelegate against the process-wide director, layer manager, save and event bus. Because that
 * state outlives a test, the fixture resets the director before and after each one and detaches
 * what the launch connected. Frames are run by hand through the director, so frame counts are
 * exact.
 */
#include "game/app/AppDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/app/BroadcastEvent.h"
#include "game/app/Commons.h"
#include "game/app/LayerManager.h"
#include "game/save/SaveManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/View.h"
#include "tests/game/app/LayerTestSupport.h"
#include "tests/game/app/TempSettingsFolder.h"

TEST(AppDelegate, WideFramesKeepTheDesignHeightAndOthersTheDesignWidth) {
    struct Case {
        engine::Size frame;
        engine::ResolutionPolicy policy;
    };
    // The limit is a width-to-height ratio of 1.78, and only a frame above it keeps the design
    // height: 1782 / 1000 does, while 1780 / 1000 sits on the limit and keeps the width, as
    // narrower frames do.
    const Case cases[] = {
        {{2340, 1080}, engine::ResolutionPolicy::FIXED_HEIGHT},  // 2.17
        {{1280, 720}, engine::ResolutionPolicy::FIXED_WIDTH},    // 1.777...
        {{1024, 768}, engine::ResolutionPolicy::FIXED_WIDTH},
        {{1782, 1000}, engine::ResolutionPolicy::FIXED_HEIGHT},  // 1.782
        {{1780, 1000}, engine::ResolutionPolicy::FIXED_WIDTH},   // exactly 1.78
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppDelegate::policyForFrame(c.frame), c.policy) << c.frame.width << "x" << c.frame.height;
    }
}

class AppStartTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    // The factory goes first because it may hold references to locals of a test body that has
    // already returned. The layer manager then lets go of the scene before the director is reset,
    // and the save is closed while its folder still exists.
    void TearDown() override {
        AppDelegate::setFirstLayerFactory(nullptr);
        LayerManager::getInstance()->setScene(nullptr);
        engine::Director::getInstance()->reset();
        SaveManager::_singleton->close();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the save file has its
    // folder from launch to close.
    TempSettingsFolder folder;
};

TEST_F(AppStartTest, StartUpBringsTheGameUpOnOneSceneWithTheFirstScreen) {
    int made = 0;
    // The factory counts its calls, so the test can tell that launching builds the first screen
    // exactly once.
    AppDelegate::setFirstLayerFactory([&]() -> BaseLayer* {
        ++made;
        TestLayer::Answers answers;
        answers.name = "Loading";
        return TestLayer::create(answers);
    });
    AppDelegate app;
    app.initContextAttributes();
    EXPECT_EQ(app.getContextAttributes().depthBits, 24);
    EXPECT_EQ(app.getContextAttributes().stencilBits, 8);
    EXPECT_EQ(app.getContextAttributes().multisamplingCount, 0);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    auto* director = engine::Director::getInstance();
    ASSERT_NE(director->getView(), nullptr);
    EXPECT_EQ(director->getView()->getTitle(), "Quiverline");
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getVisibleSize(), engine::Size(1280, 720));
    EXPECT_EQ(LayerManager::getInstance()->getScene(), director->getRunningScene());
    EXPECT_EQ(made, 1);
    ASSERT_NE(LayerManager::getInstance()->getTopLayer(), nullptr);
    EXPECT_EQ(LayerManager::getInstance()->getTopLayer()->getSceneName(), "Loading");
    EXPECT_TRUE(engine::Device::isKeepScreenOn());

    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    const std::vector<std::string> expected = {"anims", "images", "fonts", "sounds", "shaders"};
    // Other search paths may come first, so only the tail is compared: with 7 entries, "anims" is
    // looked for in entry 2 and "shaders" in entry 6. A substring match lets an entry carry a
    // leading folder.
    ASSERT_GE(paths.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(paths[paths.size() - expected.size() + i].find(expected[i]), std::string::npos);
    }

    EXPECT_TRUE(std::filesystem::exists(folder.dir() + "data.db"));
    EXPECT_EQ(Commons::getCurrentGold(), 5000) << "the wallet starts from the fresh save";
}

TEST_F(AppStartTest, GoingToTheBackgroundAsksForPauseAndStopsTheFrames) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    int pauses = 0;
    int owner = 0;
    // The sum encodes the payload: an event with a null value adds 1 and one with any other value
    // adds 100. A total of 1 therefore means a single post without a value.
    BroadcastEvent::getInstance()->addListener(
        "show_pause",
        [&](const std::string&, const engine::Value& value) { pauses += value.isNull() ? 1 : 100; }, &owner);
    auto* director = engine::Director::getInstance();
    director->runFrames(2);
    uint64_t before = director->getTotalFrames();

    app.applicationDidEnterBackground();
    // These three frames are asked for but not counted, and they are not made up later: after the
    // return to the foreground the total is `before` + 3, not + 6.
    director->runFrames(3);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(director->getTotalFrames(), before) << "no frames run in the background";

    app.applicationWillEnterForeground();
    director->runFrames(3);
    EXPECT_EQ(director->getTotalFrames(), before + 3);
    // The listener refers to locals of this test and the bus outlives them, so it must go before
    // they do. The address of `owner` serves only as its key.
    BroadcastEvent::getInstance()->removeListener(&owner);
}
