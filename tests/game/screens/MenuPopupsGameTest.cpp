// The menu's popups on the game's own files: the week of daily rewards the game ships.
#include "game/screens/DailyRewardLayer.h"
#include "tests/game/screens/MenuPopupScene.h"

namespace menu_popups {
namespace {

using MenuPopupsGameTest = GameMenuPopupScene;

TEST_F(MenuPopupsGameTest, TheWeekOfDailyRewardsPaysGoldAndGemsEachDayMoreThanTheDayBefore) {
    const std::vector<DailyReward> week = DailyRewardLayer::loadRewards();
    ASSERT_EQ(week.size(), static_cast<size_t>(DailyRewardLayer::kDaysInCycle));
    // A gem is worth about 200 gold (the gold-priced gem packs of the shop).
    constexpr int kGoldPerGem = 200;
    int previous = 0;
    int gold = 0;
    int gems = 0;
    for (size_t day = 0; day < week.size(); ++day) {
        SCOPED_TRACE(day + 1);
        ASSERT_TRUE(week[day].type == RewardType::GOLD || week[day].type == RewardType::GEM);
        const int worth = week[day].amount * (week[day].type == RewardType::GEM ? kGoldPerGem : 1);
        EXPECT_GT(worth, previous);
        previous = worth;
        (week[day].type == RewardType::GEM ? gems : gold) += week[day].amount;
    }
    EXPECT_GT(gold, 0);
    EXPECT_GT(gems, 0);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
}  // namespace menu_popups
