// The menu screens' scene on the game's own files (its package, skeletons, sounds, texts and
// configuration files) from a returning player's save, with the ways a player reaches the menu and
// wins a battle from it.
#pragma once

#include <string>
#include <vector>

#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"
#include "game/screens/MainLayer.h"
#include "game/screens/RatePopup1.h"
#include "game/screens/ScreenFlow.h"
#include "tests/game/screens/MenuTestScene.h"

namespace menu_screens {

class MenuGameScene : public MenuScene {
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
    // Every enemy standing falls, as their deaths tell the battle, until the win popup opens (the
    // rating prompt a first win asks is answered "later").
    bool winBattle(GameLayer* battle) {
        battle->getPlayer()->getComponent<PlayerConfig>()->setHp(1000000);
        return runUntil(
            [battle] {
                if (top() == "WinScreen") return true;
                if (auto* rating = topAs<RatePopup1>()) rating->onLater();
                const std::vector<Character*> alive = battle->getAliveEnemies();
                for (Character* enemy : alive) sendEvent(EventId::ACTOR_DIED, enemy);
                return false;
            },
            120.0f);
    }
};

}  // namespace menu_screens
