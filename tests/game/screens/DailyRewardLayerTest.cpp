#include "game/screens/DailyRewardLayer.h"

#include "platform/engine/EventKeyboard.h"
#include "tests/game/save/KillBetweenWrites.h"
#include "tests/game/screens/MenuPopupScene.h"
#include "tests/support/ReportMatch.h"

namespace menu_popups {
namespace {

constexpr std::time_t kHour = 3600;
constexpr std::time_t kMinute = 60;
constexpr std::time_t kDay = 24 * kHour;
// Midnight (UTC) at the start of 5 March 2026, the scene's "today".
constexpr std::time_t kMarch5 = MenuPopupScene::kMarch5At20 - 20 * kHour;

class DailyRewardLayerTest : public MenuPopupScene {
protected:
    // The save as a player's past claims left it: `day` claims in the cycle, the last at `claimedAt`
    // (none when 0).
    static void claimedBefore(int day, std::time_t claimedAt) {
        SaveManager::_singleton->setInt(SaveKey::DAILY_REWARD_DAY, day);
        SaveManager::_singleton->setString(
            SaveKey::LAST_DAILY_REWARD_TIME,
            claimedAt ? std::to_string(static_cast<long long>(claimedAt)) : "");
    }
    static int savedDay() { return SaveManager::_singleton->getInt(SaveKey::DAILY_REWARD_DAY, -1); }
    static std::string savedClaim() {
        return SaveManager::_singleton->getString(SaveKey::LAST_DAILY_REWARD_TIME, "");
    }

    // The cells' pages in order: i inactive, a active (due), d disabled (claimed).
    static std::string pages(DailyRewardLayer* daily) {
        std::string letters;
        for (int i = 0; i < daily->getCellCount(); ++i) {
            const std::string name = page(daily->getCell(i), "button");
            letters += name == "inactive" ? 'i' : name == "active" ? 'a' : name == "disabled" ? 'd' : '?';
        }
        return letters;
    }
};

// The calendar from each past of claims, at the clock of the case, and what its claim pays.
TEST_F(DailyRewardLayerTest, TheStreakKeepsTheCountForADayAndStartsAgainAfterAGapOrAFullCycle) {
    const struct Case {
        const char* what;
        int day;                // claims saved
        std::time_t claimedAt;  // 0: never
        std::time_t now;
        bool due;
        int dayCount;       // the count the opening starts from
        const char* pages;  // what the cells show
        int gold, gems;     // what the claim pays (nothing when not due)
    } cases[] = {
        {"never claimed", 0, 0, kMarch5At20, true, 0, "aiiiiii", 100, 0},
        {"yesterday at 23:50", 3, kMarch5 - 10 * kMinute, kMarch5At20, true, 3, "dddaiii", 400, 0},
        {"on the 4th at 23:50, opened 5 s into the 6th (within the grace)", 1, kMarch5 - 10 * kMinute,
         kMarch5 + kDay + 5, true, 1, "daiiiii", 0, 2},
        {"on the 4th at 23:50, opened 11 s into the 6th", 1, kMarch5 - 10 * kMinute, kMarch5 + kDay + 11,
         true, 0, "aiiiiii", 100, 0},
        {"two days ago", 3, kMarch5At20 - 2 * kDay, kMarch5At20, true, 0, "aiiiiii", 100, 0},
        {"after the seventh claim, yesterday", 7, kMarch5At20 - kDay, kMarch5At20, true, 0, "aiiiiii", 100,
         0},
        {"today: the second day was claimed", 2, kMarch5 + 8 * kHour, kMarch5At20, false, 2, "ddiiiii", 0, 0},
        {"today: the seventh day was claimed", 7, kMarch5 + kMinute, kMarch5At20, false, 7, "ddddddd", 0, 0},
        {"on the last day of the year, looked at on new year's day", 4, 1767225000, 1767225000 + 20 * kMinute,
         true, 4, "ddddaii", 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wallet(1000, 10);
        claimedBefore(c.day, c.claimedAt);
        const std::string claimBefore = savedClaim();
        clock = c.now;
        DailyRewardLayer* daily = open(DailyRewardLayer::create());
        ASSERT_EQ(daily->getCellCount(), 7);
        EXPECT_EQ(daily->isDue(), c.due);
        EXPECT_EQ(daily->getDayCount(), c.dayCount);
        EXPECT_EQ(pages(daily), c.pages);
        ui::UIObject* claim = child(daily, "claimButton");
        EXPECT_EQ(claim->isTouchable(), c.due);
        EXPECT_EQ(claim->isGrayed(), !c.due);
        EXPECT_EQ(textOf(claim), "Claim");

        // The exit button closes the same way as the claim: when a reward is due, it pays it.
        tap(child(daily, "exitButton"));
        EXPECT_EQ(Commons::getCurrentGold(), 1000) << "the claim comes 0.1 s after the tap";
        run(0.15f);
        EXPECT_EQ(stack(), std::vector<std::string>{""});
        EXPECT_EQ(Commons::getCurrentGold(), 1000 + c.gold);
        EXPECT_EQ(Commons::getCurrentGem(), 10 + c.gems);
        EXPECT_EQ(savedDay(), c.due ? c.dayCount + 1 : c.day);
        EXPECT_EQ(savedClaim(), c.due ? std::to_string(static_cast<long long>(c.now)) : claimBefore);
    }
}

// The streak is a matter of calendar days where the player lives: a day of 25 or 23 hours (the
// clocks going back or on) neither breaks it nor stretches it.
TEST_F(DailyRewardLayerTest, TheStreakFollowsCalendarDaysAcrossAChangeOfTheClocks) {
    // Central European time: summer time from the last Sunday of March to the last of October.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const struct Case {
        const char* what;
        std::time_t claimedAt;
        std::time_t now;
        int dayCount;  // the count the opening starts from, three claims saved
        const char* pages;
    } cases[] = {
        // Saturday 24 October 2026 at 23:50 summer time; Sunday has 25 hours.
        {"claimed the night before the clocks go back, opened on Sunday at 23:30", 1792878600, 1792967400, 3,
         "dddaiii"},
        {"the same claim, opened on Monday at 00:05", 1792878600, 1792969500, 0, "aiiiiii"},
        // Saturday 28 March 2026 at 23:50 winter time; Sunday has 23 hours.
        {"claimed the night before the clocks go on, opened on Sunday at 23:30", 1774738200, 1774819800, 3,
         "dddaiii"},
        {"the same claim, opened on Monday at 00:30 (Sunday was missed)", 1774738200, 1774823400, 0,
         "aiiiiii"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        claimedBefore(3, c.claimedAt);
        clock = c.now;
        DailyRewardLayer* daily = open(DailyRewardLayer::create());
        EXPECT_TRUE(daily->isDue());
        EXPECT_EQ(daily->getDayCount(), c.dayCount);
        EXPECT_EQ(pages(daily), c.pages);
        layers()->popLayer();
    }
}

TEST_F(DailyRewardLayerTest, AClaimPaysOnceTellsTheMenuAndLeavesTheCalendarNotDue) {
    wallet(1000, 10);
    claimedBefore(1, kMarch5At20 - kDay);
    DailyRewardLayer* daily = open(DailyRewardLayer::create());
    EXPECT_EQ(textOf(part(daily->getCell(1), "title")), "Day 2");
    EXPECT_EQ(textOf(part(daily->getCell(1), "rewardText")), "2");
    EXPECT_TRUE(shown(part(daily->getCell(1), "gem")));
    EXPECT_FALSE(shown(part(daily->getCell(1), "gold")));
    EXPECT_TRUE(shown(part(daily->getCell(0), "gold")));
    EXPECT_FALSE(shown(part(daily->getCell(0), "gem")));

    // A second tap, the exit button and the back key while the claim is on its way add nothing.
    tap(child(daily, "claimButton"));
    tap(child(daily, "claimButton"));
    tap(child(daily, "exitButton"));
    EXPECT_TRUE(daily->onBackPressed());
    EXPECT_EQ(clicks(), 1);
    run(0.15f);
    EXPECT_EQ(Commons::getCurrentGem(), 12);
    EXPECT_EQ(Commons::getCurrentGold(), 1000);
    EXPECT_EQ(savedDay(), 2);
    EXPECT_EQ(events.posts, std::vector<EventId>{EventId::GEMS_GAINED});
    EXPECT_EQ(events.withData, std::vector<bool>{false}) << "the menu reads the wallet itself";
    EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                 (std::vector<std::string>{"click_button_ev name=daily_exitButton",
                                           "click_button_ev name=daily_getDailyReward"}));
    EXPECT_EQ(stack(), std::vector<std::string>{""});

    // Opened again the same day: the claimed day and those before it are done, nothing pays.
    daily = open(DailyRewardLayer::create());
    EXPECT_FALSE(daily->isDue());
    EXPECT_EQ(pages(daily), "ddiiiii");
    tap(child(daily, "claimButton"));
    EXPECT_EQ(clicks(), 1) << "the grey claim button does not answer";
    EXPECT_TRUE(daily->onBackPressed());
    run(0.15f);
    EXPECT_EQ(clicks(), 1) << "the back key closes without a click";
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    EXPECT_EQ(Commons::getCurrentGem(), 12);
    EXPECT_EQ(savedDay(), 2);
    EXPECT_EQ(events.posts.size(), 1u);
}

// Opened before midnight, claimed just after: the claim is the day's that was shown due, and the new
// day's reward is there to claim next.
TEST_F(DailyRewardLayerTest, AClaimTakenAcrossMidnightLeavesTheNewDaysRewardDue) {
    wallet(1000, 10);
    claimedBefore(3, kMarch5 - 10 * kMinute);
    clock = kMarch5 + kDay - 1;  // 23:59:59
    DailyRewardLayer* daily = open(DailyRewardLayer::create());
    ASSERT_EQ(pages(daily), "dddaiii");
    tap(child(daily, "claimButton"));
    clock = kMarch5 + kDay + 1;  // the claim lands at 00:00:01
    run(0.15f);
    EXPECT_EQ(Commons::getCurrentGold(), 1400) << "the fourth day's reward";
    EXPECT_EQ(savedDay(), 4);

    clock = kMarch5 + kDay + 10 * kMinute;
    daily = open(DailyRewardLayer::create());
    EXPECT_TRUE(daily->isDue()) << "the sixth of March has its own reward";
    EXPECT_EQ(pages(daily), "ddddaii");
    tap(child(daily, "claimButton"));
    run(0.15f);
    EXPECT_EQ(Commons::getCurrentGem(), 15);
    EXPECT_EQ(savedDay(), 5);
    EXPECT_EQ(savedClaim(), std::to_string(static_cast<long long>(clock)));

    daily = open(DailyRewardLayer::create());
    EXPECT_FALSE(daily->isDue()) << "and only one";
}

TEST_F(DailyRewardLayerTest, DaysPastTheEndOfTheListShowNothingAndPayNothingButCount) {
    // The fixture's list has five days for seven cells.
    wallet(1000, 10);
    claimedBefore(5, kMarch5At20 - kDay);
    DailyRewardLayer* daily = open(DailyRewardLayer::create());
    EXPECT_EQ(pages(daily), "dddddai");
    for (int i : {5, 6}) {
        EXPECT_EQ(textOf(part(daily->getCell(i), "rewardText")), "");
        EXPECT_FALSE(shown(part(daily->getCell(i), "gold")));
        EXPECT_FALSE(shown(part(daily->getCell(i), "gem")));
    }
    EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                           [](const std::string& line) {
                               return line.find("5 days for 7 cells") != std::string::npos;
                           }),
              warnings.end());
    tap(child(daily, "claimButton"));
    run(0.15f);
    EXPECT_EQ(Commons::getCurrentGold(), 1000);
    EXPECT_EQ(Commons::getCurrentGem(), 10);
    EXPECT_EQ(savedDay(), 6);
    EXPECT_EQ(savedClaim(), std::to_string(static_cast<long long>(kMarch5At20)));
    EXPECT_EQ(events.posts, std::vector<EventId>{EventId::GOLD_GAINED});
}

TEST_F(DailyRewardLayerTest, AListThatDoesNotReadGivesCellsWithoutRewards) {
    folder->write("configs/daily_rewards.json", R"([{"rewardType": 0, "rewardValue": 50}, {"rewardType": 3},
                                                   "junk", {"rewardType": 1, "rewardValue": -4}])");
    const std::vector<DailyReward> read =
        DailyRewardLayer::loadRewards(folder->dir() + "configs/daily_rewards.json");
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].type, RewardType::GOLD);
    EXPECT_EQ(read[0].amount, 50);
    for (size_t i : {1u, 2u, 3u}) EXPECT_EQ(read[i].amount, 0) << "entry " << i;
    EXPECT_EQ(read[3].type, RewardType::GEM);
    EXPECT_TRUE(DailyRewardLayer::loadRewards("configs/none.json").empty());

    // A calendar over no list at all still opens, shows its days and closes.
    folder->write("configs/daily_rewards.json", "{ not json");
    engine::FileUtils::getInstance()->setSearchPaths({folder->dir()});
    engine::FileUtils::getInstance()->purgeCachedEntries();
    wallet(1000, 10);
    DailyRewardLayer* daily = open(DailyRewardLayer::create());
    EXPECT_EQ(pages(daily), "aiiiiii");
    EXPECT_EQ(textOf(part(daily->getCell(0), "title")), "Day 1");
    tap(child(daily, "claimButton"));
    run(0.15f);
    EXPECT_EQ(Commons::getCurrentGold(), 1000);
    EXPECT_EQ(savedDay(), 1);
    EXPECT_EQ(stack(), std::vector<std::string>{""});
}

// The day counted, the reward and the claim's time are one change: half of it would pay again.
TEST_F(DailyRewardLayerTest, AClaimIsKeptWholeOrNotAtAll) {
    wallet(1000, 10);
    claimedBefore(1, kMarch5At20 - kDay);
    DailyRewardLayer* daily = open(DailyRewardLayer::create());
    const save_kill::Outcome outcome = save_kill::killAfterEachWrite([daily] { daily->GetDailyReward(); });
    ASSERT_EQ(outcome.killed.size(), 3u);
    for (const save_kill::Snapshot& killed : outcome.killed)
        EXPECT_EQ(save_kill::differences(outcome.before, killed), "");
    EXPECT_EQ(save_kill::differences(outcome.before, outcome.finished),
              "slot 1 (GEM): 10.0 -> 12.0\n"
              "slot 7 (LAST_DAILY_REWARD_TIME): " +
                  outcome.before.at(7) + " -> " + std::to_string(static_cast<long long>(kMarch5At20)) +
                  "\n"
                  "slot 8 (DAILY_REWARD_DAY): 1.0 -> 2.0\n");
}

}  // namespace
}  // namespace menu_popups
