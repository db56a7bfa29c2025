#include "game/screens/ScreenFlow.h"

#include "game/app/SpineManager.h"
#include "game/battle/GameLayer.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/TiledMapInfo.h"
#include "tests/game/screens/PopupTestScene.h"

namespace popups {
namespace {

using ScreenFlowTest = PopupScene;

// The game's own stage, player and enemies behind the fixture's screens: a battle that can be built
// (the battle of a stage that cannot be built goes back to the menu at once).
void withTheGamesStages() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({std::string(QUIVERLINE_FIXTURES_DIR) + "/screens/popups/",
                           std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"});
    files->purgeCachedEntries();
    SpineManager::_singleton->clear();
    SpineManager::_singleton->load();
    EnemyManager::getInstance()->clearEnemyData();
    EquipmentManager::getInstance()->init();
    PlayerManager::getInstance()->init();
    // The map of a stage that did not load is not read again: forget it.
    StageManager* stages = StageManager::_singleton;
    if (stages->mapInfo != nullptr) stages->mapInfo->release();
    stages->mapInfo = nullptr;
    stages->mapFile.clear();
}

TEST_F(ScreenFlowTest, EveryWayOutReplacesTheStackWithALoadingScreenThenItsScreen) {
    struct Case {
        const char* what;
        std::function<void()> go;
        const char* arrival;
    };
    int shopDone = 0;
    const Case cases[] = {
        {"battle", [] { ScreenFlow::toBattle(); }, "InGame"},
        {"menu", [] { ScreenFlow::toMenu(); }, "MainScene"},
        {"armory", [] { ScreenFlow::toArmory(); }, "ArmoryScene2"},
        {"shop", [&shopDone] { ScreenFlow::toShop([&shopDone] { ++shopDone; }); }, "ShopScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layers()->addFUIPackage("UI/IngameScreen");
        layers()->setLayer(BattleStandIn::create());
        c.go();
        EXPECT_EQ(stack(), std::vector<std::string>{"LoadScene"});
        for (int i = 0; i < 60 && stack() != std::vector<std::string>{c.arrival}; ++i) frames(1);
        EXPECT_EQ(stack(), std::vector<std::string>{c.arrival});
    }
    EXPECT_EQ(shopDone, 1);
    // The way to the battle builds a real one.
    withTheGamesStages();
    layers()->addFUIPackage("UI/IngameScreen");
    ScreenFlow::toBattle();
    run(1.0f);
    EXPECT_NE(dynamic_cast<GameLayer*>(layers()->getTopLayer()), nullptr);
}

}  // namespace
}  // namespace popups
