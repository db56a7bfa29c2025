// The main menu on the game's own files, reached the game's way from a returning player's save:
// through the menu's loading screen to the real screen with the save's numbers, then next into the
// latest stage's real battle, won, and the win popup's home back to the menu with the new totals.
#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"
#include "game/screens/MainLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/WinPopup.h"
#include "platform/ui/UIProgressBar.h"
#include "tests/game/screens/MenuTestScene.h"

namespace menu_screens {
namespace {

class MainLayerGameTest : public MenuScene {
protected:
    std::string resourceRoot() const override { return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"; }

    void SetUp() override {
        MenuScene::SetUp();
        // What start-up sets up before any screen: the screens' family and the battle's managers.
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        SkillManager::getInstance()->init();
        PlayerManager::getInstance()->init();
    }

    MainLayer* enterMenu() {
        ScreenFlow::toMenu();
        EXPECT_TRUE(runUntil([] { return top() == "MainScene"; }, 5.0f));
        return topAs<MainLayer>();
    }
    static std::string wallet(MainLayer* menu, const char* button) {
        return textOf(part(menu->child(button), "title"));
    }
    // Every enemy standing falls, as their deaths tell the battle, until the win popup opens.
    bool winBattle(GameLayer* battle) {
        battle->getPlayer()->getComponent<PlayerConfig>()->setHp(1000000);
        return runUntil(
            [battle] {
                if (top() == "WinScreen") return true;
                const std::vector<Character*> alive = battle->getAliveEnemies();
                for (Character* enemy : alive) sendEvent(EventId::ACTOR_DIED, enemy);
                return false;
            },
            120.0f);
    }
};

TEST_F(MainLayerGameTest, NextFromTheMenuWinsTheLatestStageAndHomeShowsTheNewTotals) {
    MainLayer* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getUIComponent(), nullptr) << "the game's own menu screen";
    EXPECT_EQ(textOf(menu->child("lvlLabel")), "5");
    auto* bar = dynamic_cast<ui::UIProgressBar*>(menu->child("levelBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->getMax(), LevelManager::getInstance()->GetExpCurrentLevel(5));
    EXPECT_DOUBLE_EQ(bar->getValue(), 42.0);
    EXPECT_EQ(wallet(menu, "goldButton"), "1234");
    EXPECT_EQ(wallet(menu, "gemButton"), "56");
    EXPECT_EQ(textOf(part(menu->child("skillButton"), "skillPoint")), "3");
    EXPECT_EQ(textOf(part(menu->child("replayButton"), "title")), "5");
    EXPECT_EQ(textOf(menu->child("nextLabel")), "Next");
    EXPECT_EQ(menu->getPromoNames().size(), ShopManager::getInstance()->GetListPackPromo(false).size());

    tap(menu->child("nextButton"));
    ASSERT_TRUE(runUntil([] { return topAs<GameLayer>() != nullptr; }, 5.0f));
    auto* battle = topAs<GameLayer>();
    EXPECT_EQ(StageManager::_singleton->currentStage, 5) << "the latest stage";
    ASSERT_NE(battle->getPlayer(), nullptr);
    ASSERT_TRUE(winBattle(battle));
    const int gold = Commons::getCurrentGold();
    const int gems = Commons::getCurrentGem();
    EXPECT_GT(gems, 56) << "a win gives a gem at least";
    EXPECT_EQ(StageManager::_singleton->latestStage, 6) << "the next stage unlocked";

    auto* win = topAs<WinPopup>();
    ASSERT_NE(win, nullptr);
    run(1.0f);
    ui::UIComponent* screen = win->getUIComponent()->getChild<ui::UIComponent>("screen");
    ASSERT_NE(screen, nullptr);
    tap(screen->getChild("menuButton"));
    ASSERT_TRUE(runUntil([] { return top() == "MainScene"; }, 5.0f));
    MainLayer* after = topAs<MainLayer>();
    EXPECT_EQ(stack(), std::vector<std::string>{"MainScene"});
    EXPECT_EQ(wallet(after, "goldButton"), std::to_string(gold));
    EXPECT_EQ(wallet(after, "gemButton"), std::to_string(gems));
    SaveManager* save = SaveManager::_singleton;
    EXPECT_EQ(textOf(after->child("lvlLabel")), std::to_string(save->getInt(SaveKey::PLAYER_LEVEL, 0)));
    auto* newBar = dynamic_cast<ui::UIProgressBar*>(after->child("levelBar"));
    ASSERT_NE(newBar, nullptr);
    EXPECT_DOUBLE_EQ(newBar->getValue(), save->getInt(SaveKey::PLAYER_EXP, -1));
    EXPECT_EQ(textOf(part(after->child("skillButton"), "skillPoint")),
              std::to_string(save->getInt(SaveKey::SKILL_POINTS, -1)));
    EXPECT_EQ(textOf(part(after->child("replayButton"), "title")), "6") << "the stage just won";
}

}  // namespace
}  // namespace menu_screens
