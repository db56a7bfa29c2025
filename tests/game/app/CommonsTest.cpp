/*
 * Checks the gold and gem balances and the daily reward in Commons against a save store opened in
 * a temporary folder. A test writes starting balances to the store, has Commons load them, makes a
 * change, and then compares the returned balance, the stored value and the analytics lines caught
 * by the recorder. The daily reward tests also set the clock, since whether a reward can be
 * claimed depends on the stored claim time and the current local date.
 */
#include "game/app/Commons.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "TempSettingsFolder.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"

namespace {

// Seconds since the epoch of a local calendar time.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 10 June 2024 becomes 124, 5, 10.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies. With 0, a summer date
    // would come out an hour off in zones that use it.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class CommonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is one object for the whole process, so it is closed before the folder changes
        // and opened again once the new one exists.
        save().close();
        folder = std::make_unique<TempSettingsFolder>();
        save().init();
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });
        Commons::setClockForTesting([this] { return clock; });
    }
    void TearDown() override {
        // The clock and the recorder both capture this fixture, so they are cleared while it still
        // exists. The store is then closed before its folder goes away.
        Commons::setClockForTesting(nullptr);
        Analytics::setRecorder(nullptr);
        save().close();
        folder.reset();
    }
    static SaveManager& save() { return *Singleton<SaveManager>::_singleton; }
    // The order matters: init takes the balances from the store, so they are written first, and
    // the reports are cleared last so that a test sees just its own lines.
    void startWith(int gold, int gems) {
        save().setInt(SaveKey::GOLD, gold);
        save().setInt(SaveKey::GEM, gems);
        Commons::init();
        reports.clear();
    }

    std::unique_ptr<TempSettingsFolder> folder;
    std::vector<std::string> reports;
    // The lambda set in SetUp reads this at every call, so assigning it moves the time in the
    // middle of a test.
    std::time_t clock = 0;
};

TEST_F(CommonsTest, StartsFromTheSaveStore) {
    Commons::init();
    EXPECT_EQ(Commons::getCurrentGold(), 5000);  // the slot defaults of a new save
    EXPECT_EQ(Commons::getCurrentGem(), 50);
}

TEST_F(CommonsTest, SpendingUpToTheBalanceOnly) {
    startWith(100, 100);
    // A refused spend returns -1, changes nothing and reports nothing. A successful one returns
    // what is left, so the 0 below is an emptied balance, not an error.
    EXPECT_EQ(Commons::useGold(101), -1);
    EXPECT_EQ(Commons::getCurrentGold(), 100);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Commons::useGold(100), 0);
    EXPECT_EQ(save().getInt(SaveKey::GOLD, -1), 0);

    EXPECT_EQ(Commons::useGem(101), -1);
    EXPECT_EQ(Commons::useGem(40), 60);
    EXPECT_EQ(save().getInt(SaveKey::GEM, -1), 60);
    EXPECT_EQ(reports, (std::vector<std::string>{"spend_virtual_currency level=0 name=gold value=100",
                                                 "spend_virtual_currency level=0 name=gem value=40"}));

    // A negative spend adds, but never wraps the balance round past the int range.
    startWith(INT_MAX - 1, 0);
    // INT_MAX - 1 less -2 would be INT_MAX + 1, so it is refused whole, while -1 lands exactly on
    // INT_MAX.
    EXPECT_EQ(Commons::useGold(-2), -1);
    EXPECT_EQ(Commons::getCurrentGold(), INT_MAX - 1);
    EXPECT_EQ(Commons::useGold(-1), INT_MAX);
}

TEST_F(CommonsTest, AddingStopsAtTheIntRangeForGoldAndGems) {
    struct Case {
        int balance;
        int n;
        int result;
    };
    // An addition that would leave the int range is refused, not clamped: INT_MAX - 100 plus 101
    // stays at INT_MAX - 100, while plus 100 reaches INT_MAX. The lower end mirrors this with -6
    // and -5.
    const Case cases[] = {
        {INT_MAX - 100, 101, INT_MAX - 100}, {INT_MAX - 100, 100, INT_MAX}, {INT_MAX, 1, INT_MAX},
        {INT_MIN + 5, -6, INT_MIN + 5},      {INT_MIN + 5, -5, INT_MIN},    {10, -3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.n));
        const bool changes = c.result != c.balance;
        startWith(c.balance, c.balance);
        EXPECT_EQ(Commons::addGold(c.n), c.result);
        EXPECT_EQ(Commons::addGem(c.n), c.result);
        EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), c.result);
        EXPECT_EQ(save().getInt(SaveKey::GEM, 0), c.result);
        // One line for gold and one for gems when the balance moves, also for a negative amount; a
        // refused addition reports nothing.
        EXPECT_EQ(reports.size(), changes ? 2u : 0u);
    }
    startWith(0, 0);
    Commons::addGem(7);
    EXPECT_EQ(reports, std::vector<std::string>{"earn_virtual_currency level=0 name=gem value=7"});
}

TEST_F(CommonsTest, DailyRewardComesBackOnTheNextLocalCalendarDay) {
    struct Case {
        const char* name;
        std::string stored;
        std::time_t now;
        bool claimable;
    };
    const std::time_t lateEvening = localTime(2024, 6, 10, 23, 59, 0);
    // The rule is the calendar date, not 24 hours: a claim at 23:59 frees the next one a minute
    // later. Text without a leading number counts as never claimed, while digits followed by other
    // characters still count as a time.
    const Case cases[] = {
        {"never claimed", "", lateEvening, true},
        {"not a number", "soon", lateEvening, true},
        {"same minute", std::to_string(lateEvening), lateEvening, false},
        {"last second of the day", std::to_string(lateEvening), localTime(2024, 6, 10, 23, 59, 59), false},
        {"midnight", std::to_string(lateEvening), localTime(2024, 6, 11, 0, 0, 0), true},
        {"new year", std::to_string(localTime(2024, 12, 31, 12, 0, 0)), localTime(2025, 1, 1, 0, 0, 0), true},
        {"same day of a later year", std::to_string(localTime(2024, 3, 1, 9, 0, 0)),
         localTime(2025, 3, 1, 8, 0, 0), true},
        {"leading digits", std::to_string(lateEvening) + "x", lateEvening, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save().setString(SaveKey::LAST_DAILY_REWARD_TIME, c.stored);
        clock = c.now;
        EXPECT_EQ(Commons::checkDailyReward(), c.claimable);
    }
}

TEST_F(CommonsTest, ClaimingPaysReportsAndStoresTheTime) {
    startWith(10, 20);
    clock = localTime(2024, 6, 10, 8, 0, 0);
    Commons::claimReward(RewardType::GOLD, 5);
    EXPECT_EQ(Commons::getCurrentGold(), 15);
    EXPECT_EQ(save().getString(SaveKey::LAST_DAILY_REWARD_TIME, ""), std::to_string(clock));
    EXPECT_FALSE(Commons::checkDailyReward());

    // claimReward pays although checkDailyReward has just answered false, so asking first is up to
    // the caller. Gems go from 20 to 23.
    Commons::claimReward(RewardType::GEM, 3);
    EXPECT_EQ(Commons::getCurrentGem(), 23);
    Commons::claimReward(RewardType::CHEST, 1);
    EXPECT_EQ(Commons::getCurrentGold(), 15);
    EXPECT_EQ(Commons::getCurrentGem(), 23);
    // A claim writes a gold line with its amount whatever the type, and paying gold or gems adds
    // that currency's own line: 2 + 2 + 1 lines for the three claims.
    EXPECT_EQ(reports, (std::vector<std::string>{"earn_virtual_currency level=0 name=gold value=5",
                                                 "earn_virtual_currency level=0 name=gold value=5",
                                                 "earn_virtual_currency level=0 name=gold value=3",
                                                 "earn_virtual_currency level=0 name=gem value=3",
                                                 "earn_virtual_currency level=0 name=gold value=1"}));
    // Just over 16 hours after the claim, but already the next day.
    clock = localTime(2024, 6, 11, 0, 0, 1);
    EXPECT_TRUE(Commons::checkDailyReward());
}

}  // namespace
