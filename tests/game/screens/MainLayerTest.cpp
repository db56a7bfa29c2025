// The main menu on the fixture's screen from a returning player's save: the numbers it shows, next
// and replay through the battle's loading screen, a main button's press effect that lets no second
// tap through, the wallet's ways to the shop, the free-gem button with advertising off, and the
// archer on the path.
#include "game/screens/MainLayer.h"
#include "game/screens/ShopLayer.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIProgressBar.h"
#include "tests/game/screens/MenuTestScene.h"

namespace menu_screens {
namespace {

using MainLayerTest = MenuScene;

TEST_F(MainLayerTest, ShowsTheReturningPlayersLevelExperienceWalletAndPointsFromTheSave) {
    MainLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textOf(menu->child("lvlLabel")), "5");
    auto* bar = dynamic_cast<ui::UIProgressBar*>(menu->child("levelBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->getMax(), 90.0) << "the experience that leaves level 5";
    EXPECT_DOUBLE_EQ(bar->getValue(), 42.0);
    EXPECT_EQ(textOf(part(menu->child("goldButton"), "title")), "1234");
    EXPECT_EQ(textOf(part(menu->child("gemButton"), "title")), "56");
    EXPECT_EQ(textOf(part(menu->child("skillButton"), "skillPoint")), "3");
    EXPECT_EQ(textOf(part(menu->child("replayButton"), "title")), "5");
    EXPECT_EQ(textOf(part(menu->child("replayButton"), "stage")), "Stage");
    const std::pair<const char*, const char*> titles[] = {
        {"skillTitle", "Skills"}, {"shopTitle", "Shop"},         {"armoryTitle", "Armory"},
        {"arenaTitle", "Arena"},  {"survivalTitle", "Survival"}, {"nextLabel", "Next"},
        {"replayLabel", "Replay"}};
    for (const auto& [name, text] : titles) EXPECT_EQ(textOf(menu->child(name)), text) << name;
    for (const char* holder : {"animGold", "animGem", "blockTouch"}) EXPECT_FALSE(shown(menu->child(holder)));
    EXPECT_TRUE(menu->isClickable());
    EXPECT_EQ(menu->getTutorialStep(), MainLayer::kTutorialFinished);
    // A new level's numbers are read afresh when the wallet is refreshed.
    SaveManager::_singleton->setInt(SaveKey::PLAYER_LEVEL, 6);
    SaveManager::_singleton->setInt(SaveKey::SKILL_POINTS, 4);
    sendEvent(EventId::WALLET_REFRESH, nullptr);
    EXPECT_EQ(textOf(menu->child("lvlLabel")), "6");
    EXPECT_DOUBLE_EQ(bar->getMax(), 100.0);
    EXPECT_EQ(textOf(part(menu->child("skillButton"), "skillPoint")), "4");
    // The fixture has no fonts; everything else the menu asks for is there.
    for (const std::string& line : warnings) {
        if (line.rfind("FONT:", 0) != 0) ADD_FAILURE() << line;
    }
}

TEST_F(MainLayerTest, NextStartsTheLatestStageOnceItsButtonHasPlayed) {
    StageManager::_singleton->setCurrentStageIndex(2);
    MainLayer* menu = openMenu();
    tap(menu->child("nextButton"));
    EXPECT_EQ(reportsWith("click_button_ev name=main_nextButton"), 1);
    EXPECT_EQ(timesPlayed("sfx_button_nextlevel.mp3"), 1);
    EXPECT_EQ(StageManager::_singleton->currentStage, 5);
    EXPECT_FALSE(menu->isClickable());
    // The button's own animation plays first (0.4 s in the fixture).
    run(0.3f);
    EXPECT_EQ(top(), "MainScene");
    tap(menu->child("nextButton"));
    EXPECT_EQ(reportsWith("click_button_ev name=main_nextButton"), 1) << "a second tap starts nothing";
    ASSERT_TRUE(runUntil([] { return top() == "LoadScene"; }, 1.0f));
    EXPECT_EQ(layers()->getCurrentPackageName(), "UI/IngameScreen") << "the battle's own loading screen";
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(tutorialStep(), MainLayer::kTutorialFinished) << "a finished tutorial stays finished";
}

TEST_F(MainLayerTest, ReplayIsHiddenBeforeTheFirstWinAndOtherwiseReplaysTheStageBeforeTheLatest) {
    Player beginner;
    beginner.latestStage = 0;
    returningPlayer(beginner);
    MainLayer* first = openMenu();
    EXPECT_FALSE(shown(first->child("replayButton")));
    EXPECT_FALSE(shown(first->child("replayLabel")));

    returningPlayer(Player{});  // latest stage index 5
    MainLayer* menu = openMenu();
    ASSERT_TRUE(shown(menu->child("replayButton")));
    EXPECT_EQ(textOf(part(menu->child("replayButton"), "title")), "5");
    tap(menu->child("replayButton"));
    EXPECT_EQ(reportsWith("click_button_ev name=main_replayButton"), 1);
    EXPECT_EQ(StageManager::_singleton->currentStage, 4);
    ASSERT_TRUE(runUntil([] { return top() == "LoadScene"; }, 0.5f));
    EXPECT_EQ(StageManager::_singleton->currentStage, 4) << "the loading screen keeps the stage";
}

TEST_F(MainLayerTest, ASecondTapOnAMainButtonWhileItsPressEffectPlaysDoesNothing) {
    MainLayer* menu = openMenu();
    skeleton::SkeletonNode* effect = menu->getPressEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isVisible());
    tap(menu->child("shopButton"));
    EXPECT_EQ(timesPlayed("sfx_button_shop.mp3"), 1);
    EXPECT_TRUE(effect->isVisible());
    ASSERT_NE(effect->getCurrent(0), nullptr);
    // Centred over the pressed button (the screen's node space: y up).
    EXPECT_NEAR(effect->getPositionX(), 556.0f + 75.0f, 0.5f);
    EXPECT_NEAR(effect->getPositionY(), 720.0f - (556.0f + 75.0f), 0.5f);
    run(0.2f);
    for (const char* other : {"shopButton", "nextButton", "replayButton"}) tap(menu->child(other));
    EXPECT_EQ(reportsWith("click_button_ev name=main_shopButton"), 1);
    EXPECT_EQ(reportsWith("click_button_ev name=main_nextButton"), 0);
    EXPECT_EQ(reportsWith("click_button_ev name=main_replayButton"), 0);
    EXPECT_EQ(timesPlayed("sfx_button_shop.mp3"), 1);
    EXPECT_EQ(top(), "MainScene");
    // The effect lasts 0.5 s; then the shop takes the menu's place.
    ASSERT_TRUE(runUntil([] { return top() == "ShopScene"; }, 0.5f));
    EXPECT_EQ(stack(), std::vector<std::string>{"ShopScene"});
}

TEST_F(MainLayerTest, TheWalletButtonsOpenTheShopOnTheirTab) {
    for (const char* button : {"goldButton", "gemButton"}) {
        SCOPED_TRACE(button);
        MainLayer* menu = openMenu();
        tap(menu->child(button));
        tap(menu->child(button));
        EXPECT_EQ(reportsWith(std::string("click_button_ev name=main_") + button), 1);
        frames(2);
        auto* shop = topAs<ShopLayer>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getCurrentTab(),
                  std::string(button) == "goldButton" ? ShopTab::GOLD_TAB : ShopTab::GEM_TAB);
        EXPECT_EQ(stack().size(), 1u);
    }
}

TEST_F(MainLayerTest, FreeGemsCountTodaysClaimsAndStayInactiveWithAdvertisingOff) {
    const std::time_t yesterday = clock - 86400;
    const struct {
        const char* what;
        int claimed;
        std::time_t firstClaim;  // 0: never
        int countedToday;
        bool skeleton;
    } cases[] = {
        {"never claimed", 0, 0, 0, true},
        {"three today", 3, clock - 60, 3, true},
        {"twenty yesterday: a new day", 20, yesterday, 0, true},
        {"the same date a year ago", 20, clock - 365 * 86400, 0, true},
        {"twenty today: no more", 20, clock - 60, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::_singleton->setInt(SaveKey::FREE_GEMS_TODAY, c.claimed);
        SaveManager::_singleton->setString(
            SaveKey::FREE_GEMS_DAY_TIME,
            c.firstClaim ? std::to_string(static_cast<long long>(c.firstClaim)) : "");
        MainLayer* menu = openMenu();
        EXPECT_EQ(menu->getFreeGemsToday(), c.countedToday);
        ui::UIObject* button = menu->child("free_coin");
        ASSERT_NE(button, nullptr);
        engine::Node* node = button->getDisplayNode();
        skeleton::SkeletonNode* offer = nullptr;
        for (engine::Node* n : node->getChildren()) {
            if (auto* s = dynamic_cast<skeleton::SkeletonNode*>(n)) offer = s;
        }
        EXPECT_EQ(offer != nullptr, c.skeleton);
        if (offer) {
            // No rewarded video is ever loaded: the offer waits, and a tap shows nothing.
            ASSERT_NE(offer->getCurrent(0), nullptr);
            EXPECT_EQ(offer->getCurrent(0)->getAnimation().getName(), "inactive");
            EXPECT_FALSE(button->isTouchable());
            run(61.0f);
            EXPECT_EQ(offer->getCurrent(0)->getAnimation().getName(), "inactive");
            EXPECT_FALSE(button->isTouchable());
        }
        EXPECT_EQ(SaveManager::_singleton->getInt(SaveKey::FREE_GEMS_TODAY, -1), c.claimed)
            << "nothing claimed";
    }
}

TEST_F(MainLayerTest, TheArcherDrawsHisBowThenWalksThePathAndTurnsAtItsEnds) {
    MainLayer* menu = openMenu();
    skeleton::SkeletonNode* archer = menu->getArcher();
    ASSERT_NE(archer, nullptr);
    // Mid-window, his feet 10 points under the path's top; drawing his bow as the menu opens.
    EXPECT_NEAR(archer->getPositionY(), 200.0f - 10.0f, 0.01f);
    EXPECT_FALSE(menu->isArcherMoving());
    ASSERT_NE(archer->getCurrent(0), nullptr);
    EXPECT_EQ(archer->getCurrent(0)->getAnimation().getName(), "drag2");
    // The fixture's bow raise lasts 0.5 s, the draw 0.3 s; then he walks right a point a frame.
    ASSERT_TRUE(runUntil([menu] { return menu->isArcherMoving(); }, 1.0f));
    EXPECT_EQ(archer->getCurrent(0)->getAnimation().getName(), "move");
    EXPECT_NEAR(archer->getPositionX(), 641.0f, 1.0f) << "one point on after the bow";
    EXPECT_FLOAT_EQ(menu->getArcherSpeed(), MainLayer::kArcherStartSpeed);
    EXPECT_FLOAT_EQ(archer->getScaleX(), 1.0f);
    const float x = archer->getPositionX();
    frames(30);
    EXPECT_NEAR(archer->getPositionX(), x + 30.0f, 0.01f);
    // At the right end, 100 points from the edge, he turns and walks back left.
    ASSERT_TRUE(runUntil([menu] { return menu->getArcherSpeed() > 0.0f; }, 12.0f));
    EXPECT_LT(archer->getPositionX(), 1280.0f - MainLayer::kArcherRightMargin);
    EXPECT_FLOAT_EQ(archer->getScaleX(), -1.0f);
    const float back = archer->getPositionX();
    frames(10);
    EXPECT_NEAR(archer->getPositionX(), back - 10.0f, 0.01f);
}

TEST_F(MainLayerTest, TheBackKeyAsksBeforeQuittingButNotDuringTheTutorialOrWhileCurrencyFlies) {
    const struct {
        const char* what;
        int tutorialStep;
        bool flying;
        bool asks;
    } cases[] = {
        {"a finished tutorial", MainLayer::kTutorialFinished, false, true},
        {"the tutorial's last menu step", 15, false, false},
        {"a coin on its way to the wallet", MainLayer::kTutorialFinished, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player player;
        player.tutorialStep = c.tutorialStep;
        returningPlayer(player);
        MainLayer* menu = openMenu();
        // The guide a tutorial step put over the menu is taken away: the key is asked of the menu.
        layers()->setLayer(menu);
        frames(1);
        if (c.flying) sendEvent(EventId::GOLD_GAINED, nullptr);
        reports.clear();
        backKey();
        frames(1);
        EXPECT_EQ(stack(), c.asks ? (std::vector<std::string>{"MainScene", "QuitPopup"})
                                  : std::vector<std::string>{"MainScene"});
        if (!c.asks) continue;
        EXPECT_EQ(textOf(child(layers()->getTopLayer(), "detailText")), "Leave the meadow?");
        // No: back to the menu, which answers again.
        tap(child(layers()->getTopLayer(), "noButton"));
        frames(1);
        EXPECT_EQ(stack(), std::vector<std::string>{"MainScene"});
        EXPECT_EQ(reportsWith("click_button_ev name=quit_noButton"), 1);
        tap(menu->child("replayButton"));
        EXPECT_EQ(reportsWith("click_button_ev name=main_replayButton"), 1);
    }
}

}  // namespace
}  // namespace menu_screens
