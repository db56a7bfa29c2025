// The notification planner on the shop's test scene (its catalogue, a wall clock the test sets, UTC
// days): what is planned on which day, what the next launch withdraws, and what an opened
// notification pays, once, through the natives of the Java helper class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <com_kelvra_KSDKHelper.h>
#include "game/app/EventManager.h"
#include "game/app/JSONParser.h"
#include "game/meta/PNManager.h"
#include "game/screens/ShopPopup.h"
#include "platform/java/JavaCall.h"
#include "tests/game/screens/ShopTestScene.h"

namespace {

// What the game asked of com.kelvra.KSDKHelper, in order.
struct HelperCall {
    std::string method;
    std::string text;
    int delay = 0;  // seconds; 0 for a withdrawal
    int code = 0;
    int kind = 0;
    int day = 0;
    int hour = 0;
};

class RecordingHelper : public java::DesktopClass {
public:
    java::JavaValue callStatic(const std::string& method, const std::string&,
                               const java::JavaArgs& args) override {
        HelperCall call;
        call.method = method;
        call.text = args.at(0).text;
        if (method == "showLocalNotification") {
            call.delay = args.at(1).number;
            call.code = args.at(2).number;
            call.kind = args.at(3).number;
            call.day = args.at(4).number;
            call.hour = args.at(5).number;
        } else {
            call.code = args.at(1).number;
            call.kind = args.at(2).number;
            call.day = args.at(3).number;
        }
        calls.push_back(call);
        return {};
    }
    std::vector<HelperCall> calls;
};

// Days 0 to 3 of the series; every list of one message, each with a reward of its own.
std::string configuration(int dayHour, int dailyHour) {
    return R"({"data": {
        "day0": {"message": [{"string": "day zero", "type": 1, "quantiy": 10}]},
        "day1": {"message": [{"string": "day one", "type": 2, "quantiy": 100}]},
        "day2": {"message": [{"string": "day two", "type": 3, "quantiy": 2, "name": "misc_heal"}]},
        "day3": {"message": [{"string": "day three", "type": 5, "equipType": 0, "rare": 0}]},
        "weekeend": {"message": [{"string": "weekend", "type": 1, "quantiy": 25}]},
        "daily": {"message": [{"string": "daily", "type": 2, "quantiy": 50}]},
        "update": {"message": [{"string": "update", "type": 1, "quantiy": 7}]}},
        "configHour": {"day": )" +
           std::to_string(dayHour) + R"(, "daily": )" + std::to_string(dailyHour) + R"(, "weekeend": 10}})";
}

class Notifications : public shop_screens::ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        helper = std::make_shared<RecordingHelper>();
        java::registerDesktopClass("com/kelvra/KSDKHelper", helper);
        pn().resetForTesting();
        clock = at(2026, 3, 6, 20, 0);  // a Friday evening
    }
    void TearDown() override {
        pn().resetForTesting();
        java::registerDesktopClass("com/kelvra/KSDKHelper", nullptr);
        ShopScene::TearDown();
    }

    static PNManager& pn() { return *PNManager::getInstance(); }
    static std::time_t at(int year, int month, int day, int hour, int minute) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        return timegm(&tm);
    }
    std::vector<HelperCall> shown() const {
        std::vector<HelperCall> planned;
        for (const HelperCall& call : helper->calls)
            if (call.method == "showLocalNotification") planned.push_back(call);
        return planned;
    }
    // The launch after this one: the manager forgets everything, the save is read again.
    void restart() {
        pn().resetForTesting();
        SaveManager::_singleton->close();
        SaveManager::_singleton->init();
        helper->calls.clear();
    }

    std::shared_ptr<RecordingHelper> helper;
};

TEST_F(Notifications, AFridayPlansTheSeriesAroundTheWeekend) {
    pn().init(configuration(19, 19));
    const std::vector<HelperCall> planned = shown();
    // (text, code, kind, day, hour) by offset; the delay is always the offset in days.
    struct Expected {
        const char* text;
        int kind;
        int day;
        int hour;
    };
    const Expected week[] = {{"day zero", 2, 0, 19}, {"weekend", 1, 0, 10}, {"weekend", 1, 0, 10},
                             {"day one", 2, 1, 19},  {"day two", 2, 2, 19}, {"day three", 2, 3, 19},
                             {"daily", 3, 0, 19},    {"daily", 3, 0, 19},   {"weekend", 1, 0, 10}};
    ASSERT_EQ(planned.size(), 31u) << "one a day, offsets 0 to 30";
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(planned[i].text, week[i].text);
        EXPECT_EQ(planned[i].code, i);
        EXPECT_EQ(planned[i].delay, i * 86400);
        EXPECT_EQ(planned[i].kind, week[i].kind);
        EXPECT_EQ(planned[i].day, week[i].day);
        EXPECT_EQ(planned[i].hour, week[i].hour);
    }
    const engine::ValueMap& schedule = pn().getNewSchedule();
    EXPECT_EQ(schedule.size(), 31u);
    for (const char* key : {"day0", "weekeend1", "weekeend2", "day1", "day2", "day3", "daily6", "daily28"})
        EXPECT_EQ(schedule.count(key), 1u) << key;
    EXPECT_EQ(schedule.at("day3").asValueMap().at("requestCode").asInt(), 5);
}

TEST_F(Notifications, ADayWithAnHourOfItsOwnBringsTheDailyMessageOnTheSameDay) {
    pn().init(configuration(19, 12));
    const std::vector<HelperCall> planned = shown();
    ASSERT_GE(planned.size(), 6u);
    // Offset 0: day 0, then the daily one under code 0; the weekend pushes day 1 to offset 3, whose
    // daily one is code 300, still three days away; the shift is gone, so days 2 and 3 never come.
    EXPECT_EQ(planned[0].text, "day zero");
    EXPECT_EQ(planned[1].text, "daily");
    EXPECT_EQ(planned[1].code, 0);
    EXPECT_EQ(planned[1].hour, 12);
    EXPECT_EQ(planned[4].text, "day one");
    EXPECT_EQ(planned[5].text, "daily");
    EXPECT_EQ(planned[5].code, 300);
    EXPECT_EQ(planned[5].delay, 3 * 86400);
    EXPECT_EQ(pn().getNewSchedule().count("daily300"), 1u);
    EXPECT_EQ(pn().getNewSchedule().count("day2"), 0u);
    EXPECT_EQ(planned[6].text, "daily");
    EXPECT_EQ(planned[6].code, 4);
}

TEST_F(Notifications, TheScheduleIsSavedSoTheNextLaunchWithdrawsItAndPaysTheOpenedOne) {
    pn().init(configuration(19, 19));
    const size_t planned = shown().size();
    wallet(1000, 5);
    restart();

    pn().LoadSavePN();
    ASSERT_EQ(pn().getSavedSchedule().size(), planned);
    pn().CancelPNData();
    ASSERT_EQ(helper->calls.size(), planned);
    int days = 0, weekends = 0, dailies = 0;
    for (const HelperCall& call : helper->calls) {
        EXPECT_EQ(call.method, "cancelLocalNotification");
        days += call.kind == 2;
        weekends += call.kind == 1;
        dailies += call.kind == 3;
        if (call.text == "day three") {
            EXPECT_EQ(call.day, 3);
        }
        if (call.kind != 2) {
            EXPECT_EQ(call.day, 0);
        }
    }
    EXPECT_EQ(days, 4);
    EXPECT_EQ(weekends, 10);
    EXPECT_EQ(dailies, 17);

    // The Saturday message the last launch planned, opened now: 25 gems.
    pn().GetRewardPNWeekend(1);
    EXPECT_EQ(gems(), 30);
    EXPECT_EQ(SaveManager::_singleton->getInt(SaveKey::GEM, 0), 30);
}

TEST_F(Notifications, AnOpenedNotificationPaysOnceAndAnUnknownOneNothing) {
    pn().init(configuration(19, 19));
    wallet(1000, 5);
    clock = at(2026, 3, 7, 11, 0);  // the Saturday morning: its weekend message has shown
    pn().GetRewardPNWeekend(1);
    pn().GetRewardPNWeekend(1);
    EXPECT_EQ(gems(), 30) << "25 gems, once";

    pn().GetRewardPNWeekend(99);
    pn().GetRewardPNHour(1);     // offset 1 is a weekend day: no daily message there
    pn().GetRewardPNDay(0, 42);  // no such day in the series
    EXPECT_EQ(gems(), 30);
    EXPECT_EQ(gold(), 1000);

    // Taken out of the save too: a later launch cannot pay it again.
    restart();
    pn().LoadSavePN();
    EXPECT_EQ(pn().getSavedSchedule().count("weekeend1"), 0u);
    EXPECT_EQ(pn().getSavedSchedule().count("weekeend2"), 1u);
}

TEST_F(Notifications, TheLastLaunchsMessagePaysUntilThisLaunchsOfTheSameKeyHasShown) {
    // Last launch planned a gold daily message for offset 6; this launch plans its own, later.
    SaveManager::_singleton->setString(
        SaveKey::NOTIFICATION_REWARDS,
        R"({"daily6": {"string": "old", "type": 2, "quantiy": 7, "requestCode": 6},
                                           "daily7": {"string": "old", "type": 2, "quantiy": 9, "requestCode": 7}})");
    wallet(1000, 5);
    pn().LoadSavePN();
    pn().CancelPNData();
    pn().init(configuration(19, 19));
    pn().GetRewardPNHour(6);
    EXPECT_EQ(gold(), 1007) << "the notification that started the game came from the last launch";

    clock = at(2026, 3, 13, 20, 0);  // a week on: this launch's offset-7 message has shown
    pn().GetRewardPNHour(7);
    EXPECT_EQ(gold(), 1057);
    pn().GetRewardPNHour(7);
    EXPECT_EQ(gold(), 1057);
}

TEST_F(Notifications, TodaysMessageHasNotShownBeforeItsHour) {
    // Yesterday's day-zero message still sits in the tray; this morning's launch plans its own
    // day zero for this evening. The morning tap is yesterday's, the evening one today's.
    SaveManager::_singleton->setString(
        SaveKey::NOTIFICATION_REWARDS,
        R"({"day0": {"string": "old", "type": 2, "quantiy": 7, "requestCode": 0}})");
    wallet(1000, 5);
    clock = at(2026, 3, 6, 9, 0);
    pn().LoadSavePN();
    pn().CancelPNData();
    pn().init(configuration(19, 19));
    clock = at(2026, 3, 6, 9, 5);
    pn().GetRewardPNDay(0, 0);
    EXPECT_EQ(gold(), 1007) << "this launch's day zero shows at 19:00, not yet";
    EXPECT_EQ(gems(), 5);

    clock = at(2026, 3, 6, 19, 30);
    pn().GetRewardPNDay(0, 0);
    EXPECT_EQ(gems(), 15) << "this evening's tap pays this launch's message";
    EXPECT_EQ(gold(), 1007);
}

TEST_F(Notifications, EveryKindOfRewardIsPaidAndShown) {
    wallet(1000, 5);
    struct Case {
        const char* message;
        int gold;
        int gems;
        int heal;
        const char* popup;  // the top layer after it; "" for none
    };
    const Case cases[] = {
        {R"({"type": 1, "quantiy": 12})", 1000, 17, 0, ""},
        {R"({"type": 2, "quantiy": 300})", 1300, 17, 0, ""},
        {R"({"type": 3, "quantiy": 2, "name": "misc_heal"})", 1300, 17, 2, "ShopPopUp"},
        {R"({"type": 3, "quantiy": 2, "name": "no_such_item"})", 1300, 17, 2, ""},
        {R"({"type": 4, "quantiy": 1, "name": "bow_chest"})", 1300, 17, 2, "ShopPopUp"},
        {R"({"type": 5, "equipType": 0, "rare": 0})", 1300, 17, 2, "ShopPopUp"},
        {R"({"type": 5, "equipType": 0, "rare": 4})", 1300, 17, 2, ""},
        {R"({"type": 1, "quantiy": -50})", 1300, 17, 2, ""},
        {R"({"type": 9, "quantiy": 50})", 1300, 17, 2, ""},
        {R"({"quantiy": 50})", 1300, 17, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        layers()->popToLayer(below);
        frames(1);
        pn().AddReward(JSONParser::valueFromString(c.message).asValueMap());
        frames(1);
        EXPECT_EQ(gold(), c.gold);
        EXPECT_EQ(gems(), c.gems);
        EXPECT_EQ(inventory()->getItemQuantity(SupportItem::HEAL), c.heal);
        EXPECT_EQ(top(), c.popup);
    }
    // The chest was opened, not kept; the drawn bow is owned.
    EXPECT_EQ(inventory()->getChestQuantity("bow_chest"), 0);
    EXPECT_EQ(pn().getWaitingRewardCount(), 0);
}

// A screen without the coin and gem effect refreshes its wallet instead; the start screen shows
// nothing, and the popup waits for the menu.
TEST_F(Notifications, ARewardOpenedOnTheStartScreenWaitsForTheMenu) {
    wallet(1000, 5);
    pn().AddReward(JSONParser::valueFromString(R"({"type": 2, "quantiy": 40})").asValueMap());
    EXPECT_EQ(std::count(events.posts.begin(), events.posts.end(), EventId::WALLET_REFRESH), 1);

    class StartStandIn : public BaseLayer {
    public:
        std::string getSceneName() const override { return "Loading"; }
    };
    layers()->pushLayer(engine::createInitialised(new StartStandIn()), true);
    pn().AddReward(
        JSONParser::valueFromString(R"({"type": 3, "quantiy": 1, "name": "misc_heal"})").asValueMap());
    EXPECT_EQ(inventory()->getItemQuantity(SupportItem::HEAL), 1) << "paid at once";
    EXPECT_EQ(top(), "Loading");
    EXPECT_EQ(pn().getWaitingRewardCount(), 1);

    layers()->popToLayer(below);
    pn().showWaitingRewards();
    EXPECT_EQ(top(), "ShopPopUp");
    EXPECT_EQ(pn().getWaitingRewardCount(), 0);
    EXPECT_EQ(gold(), 1040);
}

TEST_F(Notifications, TheNativesPayOnTheMainThread) {
    pn().init(configuration(19, 19));
    wallet(1000, 5);
    clock = at(2026, 3, 11, 20, 0);  // day 3 (offset 5) has shown
    // The Java side calls on a thread of its own.
    std::thread javaThread([] {
        Java_com_kelvra_KSDKHelper_nativeAddRewardPNDay(nullptr, nullptr, 5, 3);
        Java_com_kelvra_KSDKHelper_nativeAddRewardPNWeekend(nullptr, nullptr, 1);
        Java_com_kelvra_KSDKHelper_nativeAddRewardPN(nullptr, nullptr, 0);
    });
    javaThread.join();
    EXPECT_EQ(gems(), 5) << "nothing before the main thread runs the work";
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(gems(), 5 + 25 + 7) << "the weekend message and one update reward";
    EXPECT_EQ(top(), "ShopPopUp") << "day 3's bow";
}

class DayChanges : public EventHandler {
public:
    DayChanges() { attachEvent(EventId::DAILY_RESET, *this); }
    ~DayChanges() override { detachEvent(EventId::DAILY_RESET, *this); }
    void handleEvent(kel::Event*) override { ++count; }
    int count = 0;
};

TEST_F(Notifications, TheChangeOfDayIsOneDailyResetOnTheMainThread) {
    DayChanges changes;
    std::thread([] { Java_com_kelvra_KSDKHelper_nativeResetTime(nullptr, nullptr); }).join();
    EXPECT_EQ(changes.count, 0);
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(changes.count, 1);
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(changes.count, 1);
}

}  // namespace
