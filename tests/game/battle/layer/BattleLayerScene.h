// The battle layer tests' scene: the headless battle set-up with the layer stack on its scene, a
// fixture folder ahead of the game's files (a battle screen made of shapes, a short boss warning,
// tiny stage maps), the stage chosen by map file, and touches sent through the engine's dispatch.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/battle/GameLayer.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/InventoryManager.h"
#include "game/save/SaveManager.h"
#include "game/stage/LevelManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/TiledMapInfo.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Label.h"
#include "platform/engine/UserDefault.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "tests/game/battle/scenes/BattleSceneHarness.h"

namespace battle_layer {

class BattleLayerScene : public scenes::BattleScene {
protected:
    static constexpr int kTutorialDone = 17;

    void SetUp() override {
        scenes::BattleScene::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (fixtures) files->addSearchPath(std::string(QUIVERLINE_FIXTURES_DIR) + "/battle/layer/", true);
        files->purgeCachedEntries();
        engine::UserDefault::getInstance()->reload();
        spines().clear();
        spines().load();
        EnemyManager::getInstance()->clearEnemyData();
        InventoryManager::getInstance()->init();
        LevelManager::getInstance()->init();
        Commons::init();
        SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, kTutorialDone);
        layers()->setScene(scene);
        layers()->addFUIPackage("UI/IngameScreen");
        if (fixtures) useMap("two_waves.tmx", 0);
    }

    void TearDown() override {
        layers()->setScene(nullptr);
        StageManager* stages = StageManager::_singleton;
        if (stages->mapInfo != nullptr) stages->mapInfo->release();
        stages->mapInfo = nullptr;
        stages->mapFile.clear();
        stages->currentStage = 0;
        scenes::BattleScene::TearDown();
    }

    // False: the game's own screen, skeletons and stage maps, no fixture.
    bool fixtures = true;

    static LayerManager* layers() { return LayerManager::getInstance(); }

    // The next battle plays this fixture map as stage `stageIndex`.
    static void useMap(const std::string& file, int stageIndex) {
        StageManager* stages = StageManager::_singleton;
        if (stages->mapInfo != nullptr) stages->mapInfo->release();
        stages->mapInfo = TiledMapInfo::create(std::string(QUIVERLINE_FIXTURES_DIR) +
                                               "/battle/layer/configs/stage/" + file);
        ASSERT_NE(stages->mapInfo, nullptr) << file;
        stages->mapInfo->retain();
        stages->currentStage = stageIndex;
        stages->latestStage = stageIndex;
        stages->mapFile = StageManager::stageFilePath(stageIndex);  // so the battle reads no other map
    }

    // A new battle, the only layer, one frame on.
    GameLayer* startBattle() {
        GameLayer* battle = GameLayer::create();
        EXPECT_NE(battle, nullptr);
        layers()->setLayer(battle);
        frames(1);
        return battle;
    }

    // Touches in engine points, through the engine's dispatch to the UI root.
    static engine::EventDispatcher* touches() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    static void press(int id, const engine::Vec2& p) { touches()->dispatchTouchBegan(id, p); }
    static void moveTo(int id, const engine::Vec2& p) { touches()->dispatchTouchMoved(id, p); }
    static void lift(int id, const engine::Vec2& p) { touches()->dispatchTouchEnded(id, p); }
    // Where a drag begins: an empty middle of the field (the touch area).
    static constexpr engine::Vec2 kGrip{640.0f, 360.0f};
    // Presses, pulls the bow by `pull` (points, start minus finger) in two moves, and keeps holding.
    void pullBy(const engine::Vec2& pull, int id = 0) {
        press(id, kGrip);
        moveTo(id, kGrip - pull * 0.5f);
        moveTo(id, kGrip - pull);
        frames(1);
    }
    void release(const engine::Vec2& pull, int id = 0) {
        lift(id, kGrip - pull);
        frames(1);
    }

    // The dots the player shows (world node points, relative to the player).
    static std::vector<engine::Vec2> dots(const GameLayer& battle) {
        std::vector<engine::Vec2> shown;
        for (engine::Node* dot : battle.getPlayer()->getDotLayer()->getChildren()) {
            if (dot->isVisible()) shown.push_back(dot->getPosition());
        }
        return shown;
    }

    // The top layer's scene name, "" without one.
    static std::string top() {
        BaseLayer* layer = layers()->getTopLayer();
        return layer != nullptr ? layer->getSceneName() : std::string();
    }

    static ui::UIObject* hud(const GameLayer& battle, const std::string& name) {
        return battle.getUIComponent() != nullptr ? battle.getUIComponent()->getChild(name) : nullptr;
    }
    static std::string textOf(ui::UIObject* object) {
        return object != nullptr ? object->getText() : "<none>";
    }
    // The "fakeText" label's text over a number field, "" when there is none.
    static std::string labelOver(ui::UIObject* field) {
        engine::Node* node = field != nullptr ? field->getDisplayNode() : nullptr;
        auto* label =
            node != nullptr ? dynamic_cast<engine::Label*>(node->getChildByName("fakeText")) : nullptr;
        return label != nullptr ? label->getString() : std::string();
    }

    static int tutorialStep() { return SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0); }
    // Kills an enemy of the battle as its death animation would tell it.
    static void died(engine::Node* node) { sendEvent(EventId::ACTOR_DIED, node); }
};

// A battle whose player has hit points enough for any test: what happens is never its death
// unless the test makes it so.
class SturdyPlayerBattle : public BattleLayerScene {
protected:
    GameLayer* battle = nullptr;
    PlayerConfig* config = nullptr;

    void begin() {
        battle = startBattle();
        ASSERT_NE(battle->getPlayer(), nullptr);
        config = battle->getPlayer()->getComponent<PlayerConfig>();
        config->setHp(1000000);
    }
};

}  // namespace battle_layer
