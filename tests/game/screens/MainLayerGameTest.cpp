// The main menu on the game's own files, reached the game's way from a returning player's save:
// through the menu's loading screen to the real screen with the save's numbers, then next into the
// latest stage's real battle, won, and the win popup's home back to the menu with the new totals;
// each of its buttons and the back key opening its own screen, and the menu usable again when that
// closes; a due daily reward opening by itself; the guide screens leading into the armory and the
// skill tree.
#include "game/screens/ShopWidgets.h"
#include "game/screens/Toast.h"
#include "game/screens/TutorialScene.h"
#include "game/screens/WinPopup.h"
#include "platform/ui/UIProgressBar.h"
#include "tests/game/screens/MenuGameScene.h"

namespace menu_screens {
namespace {

using MainLayerGameTest = MenuGameScene;

// The menu tapped here does not outlive the battle: next replaces the whole stack, so the pointer
// must not be used after the tap, and the menu reached at the end is fetched again.
TEST_F(MainLayerGameTest, NextFromTheMenuWinsTheLatestStageAndHomeShowsTheNewTotals) {
    MainLayer* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getUIComponent(), nullptr) << "the game's own menu screen";
    EXPECT_EQ(textOf(menu->child("lvlLabel")), "5");
    auto* bar = dynamic_cast<ui::UIProgressBar*>(menu->child("levelBar"));
    ASSERT_NE(bar, nullptr);
    // The maximum comes from the game's own level table instead of a literal, so rebalancing the
    // levels does not break the test; 42 is the save's experience.
    EXPECT_DOUBLE_EQ(bar->getMax(), LevelManager::getInstance()->GetExpCurrentLevel(5));
    EXPECT_DOUBLE_EQ(bar->getValue(), 42.0);
    EXPECT_EQ(wallet(menu, "goldButton"), "1234");
    EXPECT_EQ(wallet(menu, "gemButton"), "56");
    EXPECT_EQ(textOf(part(menu->child("skillButton"), "skillPoint")), "3");
    // The title shows the stage before the latest, counted from one: latest index 5 makes replay
    // play index 4, shown as "5".
    EXPECT_EQ(textOf(part(menu->child("replayButton"), "title")), "5");
    EXPECT_EQ(textOf(menu->child("nextLabel")), "Next");
    EXPECT_EQ(menu->getPromoNames().size(), ShopManager::getInstance()->GetListPackPromo(false).size());

    tap(menu->child("nextButton"));
    // The battle's loading screen comes in between, so the wait is for the battle layer itself, up
    // to five seconds.
    ASSERT_TRUE(runUntil([] { return topAs<GameLayer>() != nullptr; }, 5.0f));
    auto* battle = topAs<GameLayer>();
    EXPECT_EQ(StageManager::_singleton->currentStage, 5) << "the latest stage";
    ASSERT_NE(battle->getPlayer(), nullptr);
    ASSERT_TRUE(winBattle(battle));
    // Totals are read after the win has been paid and before going home, to be compared with the
    // new menu's wallet below.
    const int gold = Commons::getCurrentGold();
    const int gems = Commons::getCurrentGem();
    EXPECT_GT(gems, 56) << "a win gives a gem at least";
    EXPECT_EQ(StageManager::_singleton->latestStage, 6) << "the next stage unlocked";

    auto* win = topAs<WinPopup>();
    ASSERT_NE(win, nullptr);
    run(1.0f);
    // The button lives in the popup's nested "screen" component, so it takes two lookups to reach
    // it.
    ui::UIComponent* screen = win->getUIComponent()->getChild<ui::UIComponent>("screen");
    ASSERT_NE(screen, nullptr);
    tap(screen->getChild("menuButton"));
    ASSERT_TRUE(runUntil([] { return top() == "MainScene"; }, 5.0f));
    MainLayer* after = topAs<MainLayer>();
    EXPECT_EQ(stack(), std::vector<std::string>{"MainScene"});
    EXPECT_EQ(wallet(after, "goldButton"), std::to_string(gold));
    EXPECT_EQ(wallet(after, "gemButton"), std::to_string(gems));
    SaveManager* save = SaveManager::_singleton;
    // Level, experience and points are compared with the save, not with fixed numbers, because the
    // win may have changed them.
    EXPECT_EQ(textOf(after->child("lvlLabel")), std::to_string(save->getInt(SaveKey::PLAYER_LEVEL, 0)));
    auto* newBar = dynamic_cast<ui::UIProgressBar*>(after->child("levelBar"));
    ASSERT_NE(newBar, nullptr);
    // With -1 as the default, a missing key fails the comparison instead of matching an empty bar.
    EXPECT_DOUBLE_EQ(newBar->getValue(), save->getInt(SaveKey::PLAYER_EXP, -1));
    EXPECT_EQ(textOf(part(after->child("skillButton"), "skillPoint")),
              std::to_string(save->getInt(SaveKey::SKILL_POINTS, -1)));
    EXPECT_EQ(textOf(part(after->child("replayButton"), "title")), "6") << "the stage just won";
}

TEST_F(MainLayerGameTest, ALanguageChosenInTheSettingsRewritesTheMenuWithoutARestart) {
    MainLayer* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textOf(menu->child("nextLabel")), "Next");
    tap(menu->child("settingButton"));
    ASSERT_TRUE(runUntil([] { return top() == "SettingScene"; }, 2.0f));
    // Settings opens over the menu, which stays in the stack, so the same menu pointer is good
    // after the exit.
    BaseLayer* settings = LayerManager::getInstance()->getTopLayer();
    tap(child(settings, "rightArrow"));
    tap(child(settings, "exitButton"));
    ASSERT_TRUE(runUntil([] { return top() == "MainScene"; }, 2.0f));
    EXPECT_EQ(textOf(menu->child("nextLabel")), "Tiếp theo") << "the menu's own texts, in the new language";
    EXPECT_EQ(textOf(menu->child("armoryTitle")), ShopWidgets::language("armory"));
    // The line above looks up its expected text in the current language, so it would also pass if
    // nothing had changed; this one rules that out.
    EXPECT_NE(textOf(menu->child("armoryTitle")), "Armory");
}

TEST_F(MainLayerGameTest, EachButtonOpensItsScreenAndTheMenuAnswersAgainOnceItCloses) {
    const struct {
        const char* button;  // empty: the back key
        const char* report;
        // The whole expected stack, bottom first. A single entry means that the screen took the
        // menu's place.
        std::vector<std::string> stack;
    } ways[] = {
        {"armoryButton", "main_armoryButton", {"ArmoryScene2"}},
        {"skillButton", "main_skillButton", {"MainScene", "SkillScene"}},
        {"arenaButton", "main_arenaButton", {"MainScene", "ArenaScene"}},
        {"survivalButton", "main_survivalButton", {"MainScene", "ArenaScene"}},
        {"dailyButton", "main_dailyButton", {"MainScene", "DailyScene"}},
        {"rateButton", "main_rateButton", {"MainScene", "RatePopup"}},
        {"settingButton", "main_settingButton", {"MainScene", "SettingScene"}},
        {"", "", {"MainScene", "QuitPopup"}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(*way.button ? way.button : "back key");
        // Each way starts with no reports, since the counts below are exact: without this the
        // second way's replay tap would count 2, not 1.
        reports.clear();
        MainLayer* menu = enterMenu();
        ASSERT_NE(menu, nullptr);
        if (*way.button) {
            tap(menu->child(way.button));
        } else {
            backKey();
        }
        // Up to two seconds, as a main button plays its press effect before its screen opens.
        ASSERT_TRUE(runUntil([&way] { return stack() == way.stack; }, 2.0f))
            << ::testing::PrintToString(stack()) << ::testing::PrintToString(reports)
            << ::testing::PrintToString(warnings);
        if (*way.report) {
            EXPECT_EQ(reportsWith(std::string("click_button_ev name=") + way.report), 1);
        }
        // The armory replaced the menu, so there is nothing beneath to go back to and the menu
        // pointer must not be used.
        if (way.stack.size() == 1) continue;
        // The popup's own way back; the menu takes touches and answers again.
        backKey();
        ASSERT_TRUE(runUntil([] { return stack() == std::vector<std::string>{"MainScene"}; }, 2.0f))
            << ::testing::PrintToString(stack());
        run(0.1f);
        EXPECT_TRUE(menu->isClickable());
        EXPECT_FALSE(shown(menu->child("blockTouch")));
        // This tap also starts a replay; that does no harm because the next pass enters a fresh
        // menu.
        tap(menu->child("replayButton"));
        EXPECT_EQ(reportsWith("click_button_ev name=main_replayButton"), 1);
    }
    // More games: a notice on the desktop, and the menu stays.
    MainLayer* menu = enterMenu();
    tap(menu->child("moreButton"));
    run(0.2f);
    EXPECT_EQ(Toast::currentText(), ShopWidgets::language("more_games_desktop"));
    EXPECT_EQ(stack(), std::vector<std::string>{"MainScene"});
}

TEST_F(MainLayerGameTest, ADueDailyRewardOpensByItselfAndItsClaimFliesToTheWallet) {
    // One day, 86400 seconds, before the test's clock. It has to be saved before the menu opens,
    // which checks for a due reward on its first frames.
    SaveManager::_singleton->setString(SaveKey::LAST_DAILY_REWARD_TIME,
                                       std::to_string(static_cast<long long>(clock - 86400)));
    MainLayer* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(runUntil([] { return top() == "DailyScene"; }, 0.5f)) << "on the menu's first frames";
    const int gold = Commons::getCurrentGold();
    const int gems = Commons::getCurrentGem();
    tap(child(layers()->getTopLayer(), "claimButton"));
    ASSERT_TRUE(runUntil([] { return top() == "MainScene"; }, 1.0f));
    // Either currency may be the day's reward, so one of the two growing is enough.
    EXPECT_TRUE(Commons::getCurrentGold() > gold || Commons::getCurrentGem() > gems) << "the day's reward";
    // The wallet's texts are written only when the flights land, so comparing them earlier could
    // still find the old amounts.
    ASSERT_TRUE(runUntil([menu] { return menu->getFlightCount() == 0 && menu->isClickable(); }, 3.0f));
    EXPECT_EQ(wallet(menu, "goldButton"), std::to_string(Commons::getCurrentGold()));
    EXPECT_EQ(wallet(menu, "gemButton"), std::to_string(Commons::getCurrentGem()));
    // Three times the half second within which the reward opened by itself above, so a second
    // opening would show.
    run(1.5f);
    EXPECT_EQ(stack(), std::vector<std::string>{"MainScene"}) << "claimed: not asked again";
}

TEST_F(MainLayerGameTest, TheGuideScreensLeadFromTheMenuIntoTheArmoryAndTheSkillTree) {
    // The saved step, the kind of guide it brings up, the screen that guide leads to, and the
    // lowest step expected on arrival.
    const struct {
        int step;
        int guide;
        std::string arrival;
        int stepAfter;
    } guides[] = {{5, 1, "ArmoryScene2", 6}, {9, 2, "SkillScene", 10}};
    for (const auto& g : guides) {
        SCOPED_TRACE(g.arrival);
        Player learner;
        learner.tutorialStep = g.step;
        // The save must hold the step before the menu is entered, since the menu picks its guide
        // from it.
        returningPlayer(learner);
        enterMenu();
        ASSERT_TRUE(runUntil([] { return topAs<TutorialScene>() != nullptr; }, 1.0f));
        auto* guide = topAs<TutorialScene>();
        EXPECT_EQ(guide->getKind(), g.guide);
        ASSERT_NE(guide->getControl(), nullptr) << "the game's own guide screen";
        tap(guide->getControl());
        // Looked up by name anywhere in the stack, so another layer lying on top of the arrival
        // does not matter.
        ASSERT_TRUE(runUntil([&g] { return layers()->getLayerByName(g.arrival) != nullptr; }, 3.0f))
            << ::testing::PrintToString(stack());
        // The front layer is the bottom of the stack: the armory (step 5) replaces the menu, while
        // the skill tree (step 9) opens over it.
        EXPECT_EQ(layers()->getLayers().front()->getSceneName(), g.step == 5 ? "ArmoryScene2" : "MainScene");
        // A lower bound, not an exact step: from 5 the tutorial must reach at least 6, and may
        // already be further on.
        EXPECT_GE(tutorialStep(), g.stepAfter);
    }
}

}  // namespace
}  // namespace menu_screens
