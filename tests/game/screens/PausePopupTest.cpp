#include "game/screens/PausePopup.h"

#include "game/app/SpineManager.h"
#include "game/battle/GameLayer.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/stage/StageManager.h"
#include "game/stage/TiledMapInfo.h"
#include "platform/engine/EventKeyboard.h"
#include "tests/game/screens/PopupTestScene.h"

namespace popups {
namespace {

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

class PausePopupTest : public PopupScene {
protected:
    static BattleSummary summary() {
        BattleSummary s;
        s.goldAtStart = 100;
        s.gemsAtStart = 20;
        s.maxArrows = 30;
        s.arrowsLeft = 12;
        s.goldEarned = 45;
        s.gemsEarned = 3;
        s.battleTime = 95;
        s.itemUses = {1, 0, 2, 0, 0, 0, 0, 3};
        return s;
    }
    PausePopup* open() {
        PausePopup* popup = PausePopup::create(summary());
        EXPECT_NE(popup, nullptr);
        layers()->pushLayer(popup);
        frames(1);
        return popup;
    }
    // Runs up to a second of frames until `screen` is the only layer; whether it got there.
    bool arrivesAt(const std::string& screen) {
        for (int i = 0; i < 60 && stack() != std::vector<std::string>{screen}; ++i) frames(1);
        return stack() == std::vector<std::string>{screen};
    }
    // The one report of leaving the battle from the pause popup: not won, action 5, no reward taken.
    void expectOneLeavingReport() const {
        std::vector<std::string> lines = reported("level_up");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_PRED2(
            test_support::reportHas, lines[0],
            "level_up value=0 gold_start=100 gem_start=20 gold_earn=45 gem_earn=3 play_time=9 action=5 "
            "total_arrow=30 arrow_remain=12 watch_x2_ads=0 heal_use=1 shield_use=0 attackup_use=2 "
            "guideline_use=0 holywater_use=0 barier_use=0 holystrength_use=0 hawkeyeattackup_use=3");
    }
};

TEST_F(PausePopupTest, ShowsItsTitlesAndResumeOrBackReturnsToTheBattle) {
    PausePopup* popup = open();
    EXPECT_EQ(child(popup, "title")->getText(), "Paused");
    EXPECT_EQ(child(popup, "resumeButton")->getText(), "Resume");
    EXPECT_FALSE(battle->isRunning()) << "the battle stops under the popup";

    tap(child(popup, "resumeButton"));
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
    EXPECT_TRUE(battle->isRunning());

    open();
    director->getEventDispatcher()->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
    EXPECT_TRUE(reported("level_up").empty()) << "going back to the battle is not leaving it";
}

TEST_F(PausePopupTest, MenuAndShopReportLeavingAndGoThroughLoadingToTheirScreens) {
    for (bool shop : {false, true}) {
        SCOPED_TRACE(shop ? "shop" : "menu");
        reports.clear();
        battle = BattleStandIn::create();
        layers()->addFUIPackage("UI/IngameScreen");
        layers()->setLayer(battle);
        PausePopup* popup = open();
        tap(child(popup, shop ? "shopButton" : "menuButton"));
        EXPECT_EQ(stack(), std::vector<std::string>{"LoadScene"});
        EXPECT_TRUE(arrivesAt(shop ? "ShopScene" : "MainScene"));
        expectOneLeavingReport();
    }
}

TEST_F(PausePopupTest, ReplayMakesANewBattleTheOnlyLayerAfterTheInterstitial) {
    withTheGamesStages();
    PausePopup* popup = open();
    popup->retain();  // as a click handler holds it while it runs
    popup->onReplay();
    popup->onReplay();  // a second click does nothing more
    popup->release();
    frames(1);
    ASSERT_EQ(stack(), std::vector<std::string>{"InGame"});
    BaseLayer* top = layers()->getTopLayer();
    EXPECT_NE(top, battle);
    EXPECT_NE(dynamic_cast<GameLayer*>(top), nullptr);
    expectOneLeavingReport();
}

TEST_F(PausePopupTest, AReplayWhoseBattleWasLeftMeanwhileLeavesTheStackAlone) {
    PausePopup* popup = open();
    popup->retain();  // as a click handler holds it while it runs
    // The battle is left another way before the replay's interstitial is done with.
    ScreenFlow::toMenu();
    ASSERT_EQ(stack(), std::vector<std::string>{"LoadScene"});
    popup->onReplay();
    popup->release();
    frames(1);
    EXPECT_EQ(stack(), std::vector<std::string>{"LoadScene"}) << "no battle over the loading screen";
    EXPECT_TRUE(arrivesAt("MainScene")) << "the way to the menu goes on";
}

}  // namespace
}  // namespace popups

namespace popups {
namespace {

using PausePopupGameArtTest = GameArtPopupScene;

TEST_F(PausePopupGameArtTest, TheGamesPopupResumesThroughATouch) {
    PausePopup* popup = PausePopup::create(BattleSummary{});
    layers()->pushLayer(popup);
    frames(1);
    for (const char* name : {"title", "menuButton", "shopButton", "replayButton", "resumeButton"}) {
        EXPECT_NE(child(popup, name), nullptr) << name;
    }
    EXPECT_NE(child(popup, "resumeButton")->getText(), "resume");
    tap(child(popup, "resumeButton"));
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"});
}

}  // namespace
}  // namespace popups
