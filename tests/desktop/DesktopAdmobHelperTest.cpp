// The desktop advertising helper on its own, its answers and its screen recorded: loads that end
// after their wait in frame time, in the order asked, the card's countdown and its close (a video
// closed early earns nothing), what it answers when nothing is loaded, the banner.
#include "platform/java/desktop/DesktopAdmobHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/View.h"

namespace {

using java::DesktopAdmobHelper;
using java::JavaValue;

// What the player would see, as lines.
class RecordingScreen : public DesktopAdmobHelper::Screen {
public:
    void setBannerVisible(bool visible) override { seen.push_back(visible ? "banner up" : "banner down"); }
    void openCard(DesktopAdmobHelper::CardKind kind, float seconds,
                  std::function<void()> closeButton) override {
        // The cast drops the fraction of the seconds, so the line shows whole seconds. Cards,
        // closings and banner changes share one list, which lets a test check their order as well.
        seen.push_back(
            std::string(kind == DesktopAdmobHelper::CardKind::REWARDED ? "video " : "interstitial ") +
            std::to_string(static_cast<int>(seconds)) + " s");
        // Keeps the helper's own callback, so calling close() in a test is the player's press on
        // the button. closeCard does not clear it, which makes a second press possible.
        close = std::move(closeButton);
    }
    // Kept out of the list of lines: just the latest value is stored, as the countdown changes
    // while the frames run.
    void showCountdown(float secondsLeft) override { lastCountdown = secondsLeft; }
    void closeCard() override { seen.push_back("card closed"); }

    std::vector<std::string> seen;
    std::function<void()> close;
    // -1 means no countdown has been shown yet; 0 would not do, as it is the value at the end of
    // one.
    float lastCountdown = -1.0f;
};

// Every test builds its helper with make, calls it by method name, moves time on with frames, and
// reads two records: heard for the answers the game would get, and the screen's seen for what the
// player would see.
class DesktopAdmobHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        director->setView(engine::View::create("ads", engine::Size(1280, 720)));
        director->runWithScene(engine::Scene::create());
        screen = std::make_shared<RecordingScreen>();
    }
    void TearDown() override {
        // The answers write into heard, which as the later member is destroyed before helper.
        // Dropping the helper here ends it while heard and the director are both still in place.
        helper.reset();
        director->reset();
    }

    // Call this first in a test, as helper is null until then. With true the card closes at the
    // end of its countdown, with false it waits for the button. Each answer becomes one line of
    // text: a load ends in 1 when it worked and 0 when it failed, a video's close in 1 when the
    // reward was earned.
    void make(bool closesByItself) {
        DesktopAdmobHelper::Answers answers;
        answers.initialized = [this] { heard.push_back("initialized"); };
        answers.bannerLoaded = [this](int result) { heard.push_back("banner " + std::to_string(result)); };
        answers.quitBannerLoaded = [this](int result) {
            heard.push_back("quit banner " + std::to_string(result));
        };
        answers.interstitialLoaded = [this](int slot, int result) {
            heard.push_back("interstitial " + std::to_string(slot) + " loaded " + std::to_string(result));
        };
        answers.interstitialClosed = [this](int slot) {
            heard.push_back("interstitial " + std::to_string(slot) + " closed");
        };
        answers.rewardedLoaded = [this](int slot, int result) {
            heard.push_back("video " + std::to_string(slot) + " loaded " + std::to_string(result));
        };
        answers.rewardedClosed = [this](int slot, int reward) {
            heard.push_back("video " + std::to_string(slot) + " closed " + std::to_string(reward));
        };
        helper = std::make_unique<DesktopAdmobHelper>(answers, screen, closesByItself);
    }
    JavaValue call(const std::string& method, const java::JavaArgs& args = {}) {
        // The method is found by its name at run time, so the compiler does not notice a misspelt
        // one.
        return helper->callStatic(method, "", args);
    }
    // The number of strings sets the number of slots: units(4) gives slots 0 to 3.
    static JavaValue units(int count) {
        return JavaValue::ofStrings(std::vector<std::string>(count, "unit"));
    }
    void frames(int n) { director->runFrames(n); }
    // Empties the record as it returns it, so each check sees only the answers since the last one.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(heard);
        return taken;
    }

    engine::Director* director = nullptr;
    std::shared_ptr<RecordingScreen> screen;
    std::unique_ptr<DesktopAdmobHelper> helper;
    std::vector<std::string> heard;
};

using Lines = std::vector<std::string>;

TEST_F(DesktopAdmobHelperTest, LoadsEndAfterTheirWaitInFrameTime) {
    make(true);
    helper->setMemoryMb(1024);
    EXPECT_EQ(call("getMemoryInMb").number, 1024);
    call("init");
    // No frame has run yet: this answer comes within the call itself, unlike those of the loads.
    EXPECT_EQ(take(), Lines{"initialized"});
    call("initInterstitials", {units(4)});
    call("initBanner", {JavaValue::ofString("unit")});
    call("loadInterstitial", {JavaValue::ofInt(2)});  // already loading: one answer
    call("loadInterstitial", {JavaValue::ofInt(9)});  // no such slot: none
    // The tests count 60 frames to the second, so this stops one frame short of the wait and the
    // next frame must end it.
    frames(static_cast<int>(DesktopAdmobHelper::kLoadSeconds * 60.0f) - 1);
    EXPECT_TRUE(take().empty());
    frames(1);
    // Setting up the interstitials and the banner started their loads without a further call. The
    // lines come in the order asked, with slot 2 answered once although it was asked for twice.
    EXPECT_EQ(take(), (Lines{"interstitial 0 loaded 1", "interstitial 1 loaded 1", "interstitial 2 loaded 1",
                             "interstitial 3 loaded 1", "banner 1"}));
    // A failing load still takes its wait before it answers 0.
    helper->setLoadsFail(true);
    call("initRewardeds", {units(2)});
    frames(60);
    EXPECT_EQ(take(), (Lines{"video 0 loaded 0", "video 1 loaded 0"}));
    call("showRewarded", {JavaValue::ofInt(0)});
    EXPECT_EQ(take(), Lines{"video 0 closed 0"}) << "nothing loaded: closed at once, nothing earned";
    EXPECT_FALSE(helper->isCardOpen());
}

// In a window the card waits for its close button; closed before its countdown ends a video earns
// nothing, after it the reward.
TEST_F(DesktopAdmobHelperTest, AVideoEarnsOnlyWhenClosedAfterItsCountdown) {
    make(false);
    call("initRewardeds", {units(2)});
    frames(60);
    take();
    call("showRewarded", {JavaValue::ofInt(1)});
    ASSERT_TRUE(helper->isCardOpen());
    EXPECT_EQ(screen->seen.back(), "video 6 s");
    frames(120);
    // 120 frames are 2 seconds. The tolerance of 0.02 is a little more than one frame, 1/60 or
    // about 0.017 seconds, so being a frame early or late passes.
    EXPECT_NEAR(screen->lastCountdown, DesktopAdmobHelper::kRewardedSeconds - 2.0f, 0.02f);
    screen->close();
    EXPECT_EQ(take(), Lines{"video 1 closed 0"});
    EXPECT_EQ(screen->seen.back(), "card closed");

    call("loadRewarded", {JavaValue::ofInt(1)});
    frames(60);
    take();
    call("showRewarded", {JavaValue::ofInt(1)});
    // Half a second past the end: a countdown that did not stop would stand at -0.5, but the last
    // value shown must be exactly 0.
    frames(static_cast<int>(DesktopAdmobHelper::kRewardedSeconds * 60.0f) + 30);
    EXPECT_TRUE(helper->isCardOpen()) << "waits for the player";
    EXPECT_EQ(screen->lastCountdown, 0.0f);
    // The interstitial is answered as closed at once, so a caller waiting for that answer is not
    // left hanging, and the video's card stays open.
    call("showInterstitial", {JavaValue::ofInt(0)});
    EXPECT_EQ(take(), Lines{"interstitial 0 closed"}) << "one card at a time";
    screen->close();
    // The second press must do nothing: a second answer would pay the reward twice.
    screen->close();
    EXPECT_EQ(take(), Lines{"video 1 closed 1"});
}

// Without a window the card closes by itself on the frame its countdown ends; the banner follows
// show and hide.
TEST_F(DesktopAdmobHelperTest, WithoutAWindowTheCardClosesAtTheEndOfItsCountdown) {
    make(true);
    call("initInterstitials", {units(4)});
    frames(60);
    take();
    call("showInterstitial", {JavaValue::ofInt(3)});
    // One frame before the end the card is still open, the next frame closes it, and the close
    // button is not touched.
    frames(static_cast<int>(DesktopAdmobHelper::kInterstitialSeconds * 60.0f) - 1);
    EXPECT_TRUE(helper->isCardOpen());
    frames(1);
    EXPECT_FALSE(helper->isCardOpen());
    EXPECT_EQ(take(), Lines{"interstitial 3 closed"});

    call("showBanner");
    EXPECT_TRUE(helper->isBannerVisible());
    call("hideBanner");
    // seen is not emptied between steps, so this is all the screen was told in the whole test, in
    // order.
    EXPECT_EQ(screen->seen, (Lines{"interstitial 4 s", "card closed", "banner up", "banner down"}));
}

}  // namespace
