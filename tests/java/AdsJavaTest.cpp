// The advertising bridge over real JNI in both directions: the game calls the test version of
// com.kelvra.AdmobHelper (ad unit ids as a Java string and a string array), which answers from a
// Java thread of its own through the exported natives: set-up, a load, a show and its close with
// the reward, on the main thread's later frames.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/services/AdsBridge.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/JavaCall.h"
#include "tests/java/JavaTestVm.h"

namespace {

namespace admob = kelvra::admob;
using java::JavaValue;
constexpr const char* kHelper = "com/kelvra/AdmobHelper";

bool switchOn() {
    return true;
}

class AdsJavaTest : public ::testing::Test {
protected:
    void SetUp() override {
        takeCalls();
        java::callStaticVoid(kHelper, "setMemoryInMb", "(I)V", {JavaValue::ofInt(2048)});
        admob::setSwitchForTesting(&switchOn);
    }
    void TearDown() override {
        engine::MainThreadQueue::getInstance().drain();
        admob::resetForTesting();
        EXPECT_EQ(java_test::jniWarnings(), std::vector<std::string>{}) << "the checked VM saw misused JNI";
    }
    static std::string takeCalls() {
        return java::callStaticString(kHelper, "takeCalls", "()Ljava/lang/String;");
    }
    static void nextFrame() { engine::MainThreadQueue::getInstance().drain(); }
    static void answer(const char* method, const char* signature, java::JavaArgs args = {}) {
        java::callStaticVoid(kHelper, method, signature, args);
    }
};

TEST_F(AdsJavaTest, SetUpLoadShowAndCloseWithItsReward) {
    admob::init();
    EXPECT_EQ(takeCalls(), "init");
    answer("answerInitialized", "()V");
    EXPECT_FALSE(admob::isInitialized()) << "handled on the main thread's next frame";
    nextFrame();
    ASSERT_TRUE(admob::isInitialized());

    // The set-up, with the build's unit ids as Java saw them: one string each, four and two in arrays.
    std::vector<std::string> calls;
    std::istringstream in(takeCalls());
    for (std::string call; std::getline(in, call, ';');)
        calls.push_back(call.substr(call.find_first_not_of(' ')));
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "getMemoryInMb");
    const std::string unit = "ca-app-pub-[0-9]{16}/[0-9]{10}";
    EXPECT_TRUE(std::regex_match(calls[1], std::regex("initInterstitials " + unit + "(," + unit + "){3}")))
        << calls[1];
    EXPECT_TRUE(std::regex_match(calls[2], std::regex("initBanner " + unit))) << calls[2];
    EXPECT_TRUE(std::regex_match(calls[3], std::regex("initQuitBanner " + unit))) << calls[3];
    EXPECT_TRUE(std::regex_match(calls[4], std::regex("initRewardeds " + unit + "," + unit))) << calls[4];

    admob::CheckAndReloadAll();
    EXPECT_EQ(takeCalls(),
              "loadBanner; loadInterstitial 2; loadInterstitial 3; loadRewarded 0; loadRewarded 1");
    answer("answerRewardedLoaded", "(II)V", {JavaValue::ofInt(0), JavaValue::ofInt(1)});
    answer("answerRewardedLoaded", "(II)V", {JavaValue::ofInt(1), JavaValue::ofInt(0)});
    nextFrame();
    EXPECT_TRUE(admob::hasRewarded(0));
    EXPECT_FALSE(admob::hasRewarded(1)) << "its load failed";

    std::vector<bool> earned;
    admob::showRewarded(0, [&earned](bool e) { earned.push_back(e); });
    EXPECT_EQ(takeCalls(), "showRewarded 0");
    answer("answerRewardedClosed", "(II)V", {JavaValue::ofInt(0), JavaValue::ofInt(1)});
    nextFrame();
    EXPECT_TRUE(earned.empty()) << "a frame after the close";
    EXPECT_EQ(takeCalls(), "loadRewarded 0");
    nextFrame();
    EXPECT_EQ(earned, std::vector<bool>{true});

    // An interstitial of the pair: slot 3 stands in for slot 2 (still loading), and its close asks
    // for slot 3 again (slot 2's load is under way).
    answer("answerInterstitialLoaded", "(II)V", {JavaValue::ofInt(3), JavaValue::ofInt(1)});
    nextFrame();
    bool done = false;
    admob::showInterstitial(2, [&done] { done = true; });
    EXPECT_EQ(takeCalls(), "showInterstitial 3");
    answer("answerInterstitialClosed", "(I)V", {JavaValue::ofInt(3)});
    nextFrame();
    nextFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(takeCalls(), "loadInterstitial 3");
}

}  // namespace
