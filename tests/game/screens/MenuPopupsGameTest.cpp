// The menu's popups on the game's own files: the week of daily rewards the game ships, and each
// popup on the game's own package, every child it looks for there, closed the player's way.
#include "game/screens/ArenaScene.h"
#include "game/screens/DailyRewardLayer.h"
#include "game/screens/QuitPopup.h"
#include "game/screens/RatePopup1.h"
#include "game/screens/SettingScreen.h"
#include "tests/game/screens/MenuPopupScene.h"
#include "tests/support/ReportMatch.h"

namespace menu_popups {
namespace {

using MenuPopupsGameTest = GameMenuPopupScene;

// Loads the shipped week and walks it in order, turning each reward into a gold value so that gold
// days and gem days can be compared on one scale.
TEST_F(MenuPopupsGameTest, TheWeekOfDailyRewardsPaysGoldAndGemsEachDayMoreThanTheDayBefore) {
    const std::vector<DailyReward> week = DailyRewardLayer::loadRewards();
    // Fatal on a wrong length, since the loop below takes its day count from the vector and would
    // pass over missing days.
    ASSERT_EQ(week.size(), static_cast<size_t>(DailyRewardLayer::kDaysInCycle));
    // A gem is worth about 200 gold (the gold-priced gem packs of the shop).
    constexpr int kGoldPerGem = 200;
    // Starting from zero makes the first day pay something too.
    int previous = 0;
    int gold = 0;
    int gems = 0;
    for (size_t day = 0; day < week.size(); ++day) {
        SCOPED_TRACE(day + 1);
        // The conversion below counts whatever is not GEM as gold one for one, so another type has
        // to stop the test here.
        ASSERT_TRUE(week[day].type == RewardType::GOLD || week[day].type == RewardType::GEM);
        // 3 gems count as 600, so they pass after a 500 gold day but not after a 600 gold one.
        const int worth = week[day].amount * (week[day].type == RewardType::GEM ? kGoldPerGem : 1);
        EXPECT_GT(worth, previous);
        previous = worth;
        (week[day].type == RewardType::GEM ? gems : gold) += week[day].amount;
    }
    // The totals are raw amounts, so each currency has to appear at least once in the week.
    EXPECT_GT(gold, 0);
    EXPECT_GT(gems, 0);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(MenuPopupsGameTest, EveryPopupFindsItsChildrenInTheGamesPackageAndClosesByTouch) {
    wallet(100, 5);
    DailyRewardLayer* daily = open(DailyRewardLayer::create());
    ASSERT_EQ(daily->getCellCount(), DailyRewardLayer::kDaysInCycle);
    tap(child(daily, "claimButton"));
    run(0.2f);
    // This sum holds only while the first day's reward is gold; a gem reward there would leave the
    // gold at 100.
    EXPECT_EQ(Commons::getCurrentGold(), 100 + DailyRewardLayer::loadRewards().front().amount);

    SettingScreen* settings = open(SettingScreen::create());
    // Right goes first: at language 0 the left arrow is hidden.
    tap(child(settings, "rightArrow"));
    EXPECT_EQ(LanguageManager::_singleton->getCurrent(), 1);
    tap(child(settings, "leftArrow"));
    EXPECT_EQ(LanguageManager::_singleton->getCurrent(), 0);
    tap(child(settings, "musicButton"));
    EXPECT_FALSE(SoundUtils::isMusicOn());
    tap(child(settings, "exitButton"));

    RatePopup1* rate = open(RatePopup1::create(RatePopup1::kFromMenu));
    tap(child(rate, "noButton"));
    frames(2);
    QuitPopup* quit = open(QuitPopup::create("quit_game"));
    tap(child(quit, "noButton"));
    ArenaScene* arena = open(ArenaScene::create());
    tap(child(arena, "okButton"));
    // The one empty name left is the screen underneath, so every popup has gone.
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    // The single tap on claimButton accounts for both daily lines, exit first, and the rating
    // prompt's noButton adds none.
    EXPECT_PRED2(
        test_support::reportsMatch, reported("click_button_ev"),
        (std::vector<std::string>{
            "click_button_ev name=daily_exitButton", "click_button_ev name=daily_getDailyReward",
            "click_button_ev name=setting_rightLanguage", "click_button_ev name=setting_leftLanguage",
            "click_button_ev name=setting_musicButton", "click_button_ev name=setting_exitButton",
            "click_button_ev name=quit_noButton", "click_button_ev name=arena_exitArena"}));
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace menu_popups
