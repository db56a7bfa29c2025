// The notification bridge over real JNI in both directions: the planner's notifications reach the
// test version of com.kelvra.KSDKHelper, which taps one (and tells of a new day) from a Java thread
// of its own through the exported natives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "game/app/Commons.h"
#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "game/meta/PNManager.h"
#include "game/save/SaveManager.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/JavaCall.h"
#include "tests/java/JavaTestVm.h"

namespace {

using java::JavaValue;
constexpr const char* kHelper = "com/kelvra/KSDKHelper";
// Friday 6 March 2026, 20:00 UTC, and the Saturday morning after it.
constexpr std::time_t kFridayEvening = 1772827200;
// 20:00 plus 14 hours is 10:00 on Saturday, the hour that configHour gives for "weekeend".
constexpr std::time_t kSaturdayMorning = kFridayEvening + 14 * 3600;

// The spellings "quantiy" and "weekeend" belong to the format the planner reads, so they must stay
// as they are. The quantities differ (10, 25, 3), so the gems paid show which message was opened.
constexpr const char* kConfiguration = R"({"data": {
    "day0": {"message": [{"string": "day zero", "type": 1, "quantiy": 10}]},
    "weekeend": {"message": [{"string": "weekend", "type": 1, "quantiy": 25}]},
    "daily": {"message": [{"string": "daily", "type": 1, "quantiy": 3}]}},
    "configHour": {"day": 19, "daily": 19, "weekeend": 10}})";

class DayChanges : public EventHandler {
public:
    // Attached for exactly the object's lifetime: the destructor detaches it, so no event can be
    // sent to a listener that has gone out of scope.
    DayChanges() { attachEvent(EventId::DAILY_RESET, *this); }
    ~DayChanges() override { detachEvent(EventId::DAILY_RESET, *this); }
    void handleEvent(kel::Event*) override { ++count; }
    int count = 0;
};

class NotificationsJavaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configured hours are local hours, so the zone is fixed to make them agree with the
        // UTC constants on any machine. tzset makes the C library take up the changed variable.
        setenv("TZ", "UTC", 1);
        tzset();
        SaveManager::_singleton->init();
        SaveManager::_singleton->setInt(SaveKey::GEM, 5);
        Commons::init();
        // The clock reads the member at each call, so a test moves time by assigning to now. It
        // captures the fixture, which is why TearDown removes it.
        Commons::setClockForTesting([this] { return now; });
        java::callStaticVoid(kHelper, "clear", "()V");
    }
    void TearDown() override {
        // Queued work runs first, while the test clock and the planner's state are still in place.
        engine::MainThreadQueue::getInstance().drain();
        PNManager::getInstance()->resetForTesting();
        Commons::setClockForTesting(nullptr);
        java::callStaticVoid(kHelper, "clear", "()V");
        unsetenv("TZ");
        tzset();
        EXPECT_EQ(java_test::jniWarnings(), std::vector<std::string>{}) << "the checked VM saw misused JNI";
    }
    static int scheduled() { return java::callStaticInt(kHelper, "scheduledCount", "()I"); }
    static std::string textOf(int code, int kind) {
        return java::callStaticString(kHelper, "scheduledText", "(II)Ljava/lang/String;",
                                      {JavaValue::ofInt(code), JavaValue::ofInt(kind)});
    }
    // The player taps it; the game pays on its next frame.
    static bool tap(int code, int kind) {
        // The result is Java's word on whether such a notification was there, not whether anything
        // was paid; a second tap still returns true.
        const bool tapped =
            java::callStaticBool(kHelper, "open", "(II)Z", {JavaValue::ofInt(code), JavaValue::ofInt(kind)});
        engine::MainThreadQueue::getInstance().drain();
        return tapped;
    }

    std::time_t now = kFridayEvening;
};

TEST_F(NotificationsJavaTest, TheScheduleReachesJavaAndATappedNotificationPaysOnce) {
    PNManager::getInstance()->init(kConfiguration);
    EXPECT_EQ(scheduled(), 31);
    EXPECT_EQ(textOf(0, 2), "day zero");
    EXPECT_EQ(textOf(1, 1), "weekend");

    // The clock moves to the weekend notification's own hour before the tap, so it is opened when
    // it is due.
    now = kSaturdayMorning;
    ASSERT_TRUE(tap(1, 1));
    // The 5 gems from SetUp plus the weekend message's 25 make 30.
    EXPECT_EQ(Commons::getCurrentGem(), 30);
    ASSERT_TRUE(tap(1, 1));
    EXPECT_EQ(Commons::getCurrentGem(), 30) << "paid once";

    // The next launch withdraws what this one planned.
    PNManager::getInstance()->resetForTesting();
    // The reset drops the planner's memory as a restart would, so the plan has to come back from
    // the save before CancelPNData can know what to withdraw: 31 scheduled less the one paid is
    // 30.
    PNManager::getInstance()->LoadSavePN();
    PNManager::getInstance()->CancelPNData();
    EXPECT_EQ(java::callStaticInt(kHelper, "withdrawnCount", "()I"), 30) << "all but the one paid";
    EXPECT_EQ(textOf(1, 1), "weekend") << "the tapped one is the Java side's to forget";
    EXPECT_EQ(textOf(2, 1), "");
}

TEST_F(NotificationsJavaTest, ANewDayIsOneDailyResetOnTheMainThread) {
    DayChanges changes;
    // Java calls in from its own thread, and the event waits in the queue until the main thread
    // drains it. The second drain shows that it was queued once only.
    java::callStaticVoid(kHelper, "resetTime", "()V");
    EXPECT_EQ(changes.count, 0) << "not on the Java thread";
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(changes.count, 1);
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(changes.count, 1);
}

}  // namespace
