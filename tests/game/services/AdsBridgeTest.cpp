// The advertising bridge against a recording stand-in of the Java helper: the answers come through
// the exported natives as the helper's own thread would send them, and each turn of the main-thread
// queue is one frame. The interstitial pair, the memory rule, completions on a later frame, rewards
// only for a video watched to the end, the banner machine, the switch turned off, natives from
// other threads.
#include "game/services/AdsBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/services/AdmobHelperNatives.h"
#include "game/services/Analytics.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/JavaCall.h"

namespace {

namespace admob = kelvra::admob;
namespace natives = kelvra::admob::natives;

// Records every static call the bridge makes ("loadInterstitial 2", "initRewardeds 2 units").
class RecordingHelper : public java::DesktopClass {
public:
    java::JavaValue callStatic(const std::string& method, const std::string& signature,
                               const java::JavaArgs& args) override {
        std::string call = method;
        for (const java::JavaValue& arg : args) {
            if (arg.kind == java::JavaValue::Kind::Int) call += " " + std::to_string(arg.number);
            if (arg.kind == java::JavaValue::Kind::StringArray)
                call += " " + std::to_string(arg.texts.size()) + " units";
            if (arg.kind == java::JavaValue::Kind::String) call += " unit";
        }
        signatures.push_back(method + signature);
        if (method == "getMemoryInMb") return java::JavaValue::ofInt(memoryMb);
        calls.push_back(call);
        return {};
    }
    // The calls since the last look, and forgets them.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    int memoryMb = 4096;
    std::vector<std::string> calls;
    std::vector<std::string> signatures;
};

bool switchOn() {
    return true;
}
bool switchOff() {
    return false;
}

class AdsBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        helper = std::make_shared<RecordingHelper>();
        java::registerDesktopClass(admob::kJavaClass, helper);
        Analytics::setRecorder([this](const std::string& line) { recordAd(line); });
    }
    void TearDown() override {
        Analytics::setRecorder(nullptr);
        engine::MainThreadQueue::getInstance().resetForTesting();
        admob::resetForTesting();
        java::registerDesktopClass(admob::kJavaClass, nullptr);
    }

    // One main-thread turn: what the natives queued runs.
    static void frame() { engine::MainThreadQueue::getInstance().drain(); }

    // The switch on, the helper ready on a device of `memoryMb`; the calls of the set-up forgotten.
    void start(int memoryMb = 4096) {
        helper->memoryMb = memoryMb;
        admob::setSwitchForTesting(&switchOn);
        admob::init();
        natives::initialized();
        frame();
        helper->take();
        ads.clear();
    }
    // Slots loaded as the helper reports them.
    void loadInterstitials(std::initializer_list<int> slots) {
        for (int slot : slots) natives::interstitialLoaded(slot, 1);
        frame();
    }
    void loadRewardeds(std::initializer_list<int> slots) {
        for (int slot : slots) natives::rewardedLoaded(slot, 1);
        frame();
    }

    // "load 2 3" for loadAd(2, 3), whatever else the line carries. (The show reports' switch
    // "show_ad_ev" is off in analytics' table, so they are never seen.)
    void recordAd(const std::string& line) {
        const bool load = line.rfind("load_ad_ev", 0) == 0;
        if (!load && line.rfind("show_ad_ev", 0) != 0) return;
        std::istringstream words(line);
        std::string word, type, action;
        while (words >> word) {
            if (word.rfind("type=", 0) == 0) type = word.substr(5);
            if (word.rfind("action=", 0) == 0) action = word.substr(7);
        }
        ads.push_back(std::string(load ? "load " : "show ") + type + " " + action);
    }

    std::shared_ptr<RecordingHelper> helper;
    std::vector<std::string> ads;
};

using Calls = std::vector<std::string>;

// The helper's readiness sets up every kind, each reported once; the set-up loads nothing. A second
// readiness changes nothing.
TEST_F(AdsBridgeTest, ReadinessSetsUpEveryKindWithTheirUnits) {
    admob::setSwitchForTesting(&switchOn);
    admob::init();
    EXPECT_EQ(helper->take(), Calls{"init"});
    EXPECT_FALSE(admob::isInitialized()) << "not before the helper says it is ready";
    natives::initialized();
    EXPECT_FALSE(admob::isInitialized()) << "the answer waits for the main thread";
    frame();
    EXPECT_TRUE(admob::isInitialized());
    EXPECT_EQ(helper->take(), (Calls{"initInterstitials 4 units", "initBanner unit", "initQuitBanner unit",
                                     "initRewardeds 2 units"}));
    EXPECT_EQ(ads, (Calls{"load 2 1", "load 1 1", "load 1 1", "load 3 1"}));
    EXPECT_EQ(admob::getBannerStatus(), admob::IDLE);
    EXPECT_EQ(admob::getQuitBannerStatus(), admob::IDLE);
    EXPECT_EQ(admob::getInterstitialSlotCount(), 4u);
    EXPECT_EQ(admob::getRewardedSlotCount(), 2u);
    for (unsigned slot = 0; slot < 4; ++slot) EXPECT_EQ(admob::getInterstitialStatus(slot), admob::IDLE);

    // The signatures the Java declaration gives these methods.
    for (const char* expected :
         {"init()V", "getMemoryInMb()I", "initBanner(Ljava/lang/String;)V",
          "initInterstitials([Ljava/lang/String;)V", "initRewardeds([Ljava/lang/String;)V"}) {
        EXPECT_NE(std::find(helper->signatures.begin(), helper->signatures.end(), expected),
                  helper->signatures.end())
            << expected;
    }
    natives::interstitialLoaded(2, 1);
    natives::initialized();
    frame();
    EXPECT_EQ(admob::getInterstitialStatus(2), admob::LOADED) << "the tables are sized once";
    EXPECT_TRUE(helper->take().empty());
}

// Slot 2 and 3 stand in for each other: loading 2 asks for both, showing 2 while only 3 is loaded
// shows 3, and closing either asks for both again.
TEST_F(AdsBridgeTest, InterstitialSlotsTwoAndThreeArePartners) {
    start();
    admob::loadInterstitial(2);
    EXPECT_EQ(helper->take(), (Calls{"loadInterstitial 2", "loadInterstitial 3"}));
    EXPECT_EQ(ads, (Calls{"load 2 2", "load 2 2"}));
    natives::interstitialLoaded(2, 0);  // slot 2 fails, slot 3 loads
    natives::interstitialLoaded(3, 1);
    frame();
    EXPECT_EQ(admob::getInterstitialStatus(2), admob::IDLE);
    EXPECT_EQ(admob::getInterstitialStatus(3), admob::LOADED);

    int done = 0;
    ads.clear();
    admob::showInterstitial(2, [&done] { ++done; });
    EXPECT_EQ(helper->take(), Calls{"showInterstitial 3"});
    EXPECT_EQ(admob::getInterstitialStatus(3), admob::SHOWING);
    EXPECT_EQ(done, 0) << "kept until the interstitial closes";

    natives::interstitialClosed(3);
    frame();
    EXPECT_EQ(done, 0) << "the completion runs a frame after the close is handled";
    EXPECT_EQ(helper->take(), (Calls{"loadInterstitial 3", "loadInterstitial 2"}));
    frame();
    EXPECT_EQ(done, 1);
    frame();
    EXPECT_EQ(done, 1) << "once";

    // Closing slot 2 likewise asks for 2 and 3.
    loadInterstitials({2, 3});
    admob::showInterstitial(2, nullptr);
    EXPECT_EQ(helper->take(), Calls{"showInterstitial 2"});
    natives::interstitialClosed(2);
    frame();
    EXPECT_EQ(helper->take(), (Calls{"loadInterstitial 2"})) << "slot 3 is loaded and stays so";
    EXPECT_EQ(admob::getInterstitialStatus(3), admob::LOADED);
}

// A show that cannot be served runs its completion before it returns and asks for the slot (and for
// slot 2, its partner).
TEST_F(AdsBridgeTest, AnInterstitialNotLoadedCompletesAtOnceAndIsAskedFor) {
    struct Case {
        unsigned slot;
        Calls asked;
    };
    for (const Case& c : {Case{1, {"loadInterstitial 1"}},
                          Case{2, {"loadInterstitial 2", "loadInterstitial 3"}}, Case{7, {}}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        admob::resetForTesting();
        start();
        bool done = false;
        admob::showInterstitial(c.slot, [&done] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_EQ(helper->take(), c.asked);
    }
}

// A device of 1024 MB or less has no interstitials: every show completes at once and the reload
// asks for none; the banner and the rewarded videos are there all the same.
TEST_F(AdsBridgeTest, InterstitialsNeedMoreThan1024Megabytes) {
    struct Case {
        int memoryMb;
        unsigned slots;
    };
    for (const Case& c : {Case{512, 0}, Case{1024, 0}, Case{1025, 4}}) {
        SCOPED_TRACE(std::to_string(c.memoryMb) + " MB");
        admob::resetForTesting();
        start(c.memoryMb);
        EXPECT_EQ(admob::getInterstitialSlotCount(), c.slots);
        EXPECT_EQ(admob::getRewardedSlotCount(), 2u);
        EXPECT_EQ(admob::getBannerStatus(), admob::IDLE);
        admob::CheckAndReloadAll();
        const Calls asked = helper->take();
        const auto interstitialLoads = std::count_if(asked.begin(), asked.end(), [](const std::string& call) {
            return call.rfind("loadInterstitial", 0) == 0;
        });
        EXPECT_EQ(interstitialLoads, c.slots == 0 ? 0 : 2) << "slots 2 and 3 only";
        EXPECT_NE(std::find(asked.begin(), asked.end(), "loadRewarded 0"), asked.end());
        EXPECT_NE(std::find(asked.begin(), asked.end(), "loadBanner"), asked.end());
        if (c.slots == 0) {
            bool done = false;
            admob::showInterstitial(2, [&done] { done = true; });
            EXPECT_TRUE(done);
            EXPECT_TRUE(helper->take().empty());
        }
    }
}

// A rewarded video pays only when watched to the end; either way its completion runs once, on a later
// frame than the close, and by then its slot is loading again.
TEST_F(AdsBridgeTest, ARewardedVideoEarnsOnlyWhenWatchedToTheEnd) {
    struct Case {
        int reward;
        bool earned;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE("reward " + std::to_string(c.reward));
        admob::resetForTesting();
        start();
        EXPECT_FALSE(admob::hasRewarded(0));
        loadRewardeds({0, 1});
        EXPECT_TRUE(admob::hasRewarded(0));
        std::vector<bool> answers;
        admob::showRewarded(0, [&answers](bool earned) { answers.push_back(earned); });
        EXPECT_EQ(helper->take(), Calls{"showRewarded 0"});
        EXPECT_FALSE(admob::hasRewarded(0)) << "on screen";

        natives::rewardedClosed(0, c.reward);
        EXPECT_TRUE(answers.empty()) << "never inside the notification";
        frame();
        EXPECT_TRUE(answers.empty()) << "nor in the frame that handles the close";
        EXPECT_EQ(admob::getRewardedStatus(0), admob::LOADING);
        EXPECT_EQ(helper->take(), Calls{"loadRewarded 0"});
        frame();
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
        frame();
        EXPECT_EQ(answers.size(), 1u);
    }
}

// A slot that is not loaded (or not there) completes with false at once and is asked for; a
// notification of a slot outside the table changes nothing.
TEST_F(AdsBridgeTest, ARewardedSlotNotLoadedCompletesWithFalseAndIsAskedFor) {
    start();
    std::vector<bool> answers;
    admob::showRewarded(1, [&answers](bool earned) { answers.push_back(earned); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(helper->take(), Calls{"loadRewarded 1"});
    EXPECT_EQ(ads, Calls{"load 3 2"});
    admob::showRewarded(5, nullptr);
    EXPECT_TRUE(helper->take().empty());

    natives::rewardedLoaded(5, 1);
    natives::rewardedLoaded(-1, 1);
    natives::rewardedClosed(-1, 1);
    natives::interstitialClosed(9);
    frame();
    EXPECT_EQ(admob::getRewardedStatus(0), admob::IDLE);
    EXPECT_EQ(admob::getRewardedStatus(1), admob::LOADING);
    EXPECT_TRUE(helper->take().empty());
}

// A show that replaces a pending one still lets the first completion run, once, on a later frame (a
// popup waiting for it holds itself until it does).
TEST_F(AdsBridgeTest, AShowThatReplacesAPendingOneStillCompletesTheFirst) {
    start();
    loadRewardeds({0, 1});
    std::vector<std::string> answers;
    admob::showRewarded(
        0, [&answers](bool earned) { answers.push_back(earned ? "first earned" : "first not"); });
    admob::showRewarded(
        1, [&answers](bool earned) { answers.push_back(earned ? "second earned" : "second not"); });
    EXPECT_TRUE(answers.empty());
    frame();
    EXPECT_EQ(answers, std::vector<std::string>{"first not"});
    natives::rewardedClosed(1, 1);
    frame();
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"first not", "second earned"}));

    // A close handled before a new show's completion runs keeps the completions apart.
    loadRewardeds({0});
    admob::showRewarded(
        0, [&answers](bool earned) { answers.push_back(earned ? "third earned" : "third not"); });
    natives::rewardedClosed(0, 1);
    frame();
    loadRewardeds({1});
    admob::showRewarded(
        1, [&answers](bool earned) { answers.push_back(earned ? "fourth earned" : "fourth not"); });
    frame();
    EXPECT_EQ(answers.back(), "third earned");
    natives::rewardedClosed(1, 0);
    frame();
    frame();
    EXPECT_EQ(answers.back(), "fourth not");
    EXPECT_EQ(answers.size(), 4u);
}

// The banner: one Java call per change, a hidden banner shows again without a load, and a reload
// while it is on screen asks for a fresh one.
TEST_F(AdsBridgeTest, TheBannerCallsJavaOnlyWhenSomethingChanges) {
    start();
    admob::showBanner();
    admob::hideBanner();
    EXPECT_TRUE(helper->take().empty()) << "nothing loaded, nothing shown";
    admob::loadBanner();
    admob::loadBanner();
    EXPECT_EQ(helper->take(), Calls{"loadBanner"});
    EXPECT_EQ(admob::getBannerStatus(), admob::LOADING);
    natives::bannerLoaded(1);
    frame();
    EXPECT_EQ(admob::getBannerStatus(), admob::LOADED);
    admob::showBanner();
    admob::showBanner();
    EXPECT_EQ(helper->take(), Calls{"showBanner"});
    EXPECT_TRUE(admob::isBannerShown());
    admob::hideBanner();
    admob::hideBanner();
    admob::showBanner();
    EXPECT_EQ(helper->take(), (Calls{"hideBanner", "showBanner"})) << "shown again without a load";

    ads.clear();
    admob::CheckAndReloadAll();  // on screen: not loaded any more, so a fresh one is asked for
    Calls asked = helper->take();
    EXPECT_EQ(asked.front(), "loadBanner");
    natives::bannerLoaded(0);
    frame();
    EXPECT_EQ(admob::getBannerStatus(), admob::IDLE);
    EXPECT_TRUE(admob::isBannerShown()) << "until the next hide";
    EXPECT_EQ(ads.front(), "load 1 2");
    EXPECT_EQ(ads.back(), "load 1 4");

    // The quit banner is a machine of its own.
    EXPECT_EQ(admob::getQuitBannerStatus(), admob::IDLE);
    admob::loadQuitBanner();
    natives::quitBannerLoaded(1);
    frame();
    admob::showQuitBanner();
    EXPECT_EQ(helper->take(), (Calls{"loadQuitBanner", "showQuitBanner"}));
    EXPECT_TRUE(admob::isQuitBannerShown());
}

// With the remote switch off the helper is never started: no offer, every show completes at once,
// nothing reported, nothing asked of Java, whatever the helper says.
TEST_F(AdsBridgeTest, TheSwitchOffMeansNoAdvertisingAtAll) {
    admob::setSwitchForTesting(&switchOff);
    admob::init();
    natives::bannerLoaded(1);
    frame();
    EXPECT_FALSE(admob::isEnabled());
    EXPECT_FALSE(admob::hasRewarded(0));
    bool earned = true;
    admob::showRewarded(0, [&earned](bool e) { earned = e; });
    EXPECT_FALSE(earned);
    bool done = false;
    admob::showInterstitial(2, [&done] { done = true; });
    EXPECT_TRUE(done);
    admob::showBanner();
    admob::CheckAndReloadAll();
    EXPECT_TRUE(helper->take().empty());
    EXPECT_TRUE(ads.empty());
}

// The helper's threads call the natives while the main thread turns: every answer is handled there,
// in order per thread, and none is lost.
TEST_F(AdsBridgeTest, NativesFromOtherThreadsAreHandledOnTheMainThread) {
    start();
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (int slot = 0; slot < 2; ++slot) {
        threads.emplace_back([slot] {
            for (int i = 0; i < kRounds; ++i) {
                natives::rewardedLoaded(slot, i % 2);
                natives::interstitialLoaded(slot + 2, i % 2);
            }
            natives::rewardedLoaded(slot, 1);
            natives::interstitialLoaded(slot + 2, 1);
        });
    }
    for (int i = 0; i < 50; ++i) frame();
    for (std::thread& thread : threads) thread.join();
    frame();
    EXPECT_TRUE(admob::hasRewarded(0));
    EXPECT_TRUE(admob::hasRewarded(1));
    EXPECT_EQ(admob::getInterstitialStatus(2), admob::LOADED);
    EXPECT_EQ(admob::getInterstitialStatus(3), admob::LOADED);
    EXPECT_EQ(std::count(ads.begin(), ads.end(), "load 3 3"), 2 * (kRounds / 2) + 2);
}

}  // namespace
