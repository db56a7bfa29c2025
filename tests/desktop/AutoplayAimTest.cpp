// The autoplay's aim in the real game on the arena's field: a solved pull sent through the
// player's controller lands on the enemy's head, and a log across the preferred flight makes the
// solver take a flight over it that still lands, or own that no clear flight is left.
#include "desktop/AutoplayAim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "desktop/ArenaLayer.h"
#include "game/app/AppDelegate.h"
#include "game/app/LayerManager.h"
#include "game/app/SpineManager.h"
#include "game/battle/Character.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerController.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/save/SaveManager.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"

namespace {

using engine::Vec2;

class AutoplayAimTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ql-aim-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        auto* files = engine::FileUtils::getInstance();
        _previousRoot = files->getResourceRoot();
        _previousWritable = files->getWritablePath();
        files->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets");
        files->setWritablePath(_folder + "/");
        engine::AsyncTaskPool::getInstance()->setSynchronous(true);
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("Quiverline", engine::Size(1280, 720)));
        // The field alone: no start screen over it.
        AppDelegate::setFirstLayerFactory([]() -> BaseLayer* { return nullptr; });
        ASSERT_TRUE(_app.applicationDidFinishLaunching());
        _arena = ArenaLayer::create("goblin", false);
        ASSERT_NE(_arena, nullptr);
        director->getRunningScene()->addChild(_arena);
        director->runFrames(30);  // bodies and hit boxes are made on the first frames
        ASSERT_NE(_arena->getEnemy(), nullptr);
    }
    void TearDown() override {
        AppDelegate::setFirstLayerFactory(nullptr);
        LayerManager::getInstance()->setScene(nullptr);
        engine::Director::getInstance()->reset();
        // What the field loaded goes with it, as at the end of a run.
        engine::AutoreleasePool::getInstance().clear();
        SpineManager::_singleton->clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        SaveManager::_singleton->close();
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_previousRoot);
        files->setWritablePath(_previousWritable);
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    PlayerPhysics& body() { return *_arena->getPlayer()->getComponent<PlayerPhysics>(); }
    Vec2 head() { return *AutoplayAim::headOf(*_arena->getEnemy()); }
    AutoplayAim::Flight flight() {
        return AutoplayAim::survey(GamePhysicsWorld::getPhysicsWorldDefault(), 0.0f);
    }

    // Degrees above level of a pull toward the enemy (on the right).
    static float degreesOf(const Vec2& pull) { return std::atan2(pull.y, pull.x) * 180.0f / 3.14159265f; }

    // Draws and releases the pull as the battle's touches would reach the controller, then waits
    // for the arrow: true when the enemy lost hit points.
    bool shootHits(const Vec2& pull) {
        auto* enemyConfig = _arena->getEnemy()->getComponent<PlayerConfig>();
        const int before = enemyConfig->getHp();
        auto* controller = _arena->getPlayer()->getComponent<PlayerController>();
        controller->playerDrag(pull);
        controller->playerAttack();
        engine::Director::getInstance()->runFrames(150);
        return _arena->getEnemy() != nullptr &&
               _arena->getEnemy()->getComponent<PlayerConfig>()->getHp() < before;
    }

    // A wood log of the stage maps, `x` and `y` its lower left corner (points), 60 x 200.
    void addLog(float x, float y) {
        engine::ValueMap log{{"x", engine::Value(x)},
                             {"y", engine::Value(y)},
                             {"width", engine::Value(60.0f)},
                             {"height", engine::Value(200.0f)},
                             {"name", engine::Value("wood_log")}};
        engine::Node* node = ObjectManager::getInstance()->newObject(log, "wood_log");
        ASSERT_NE(node, nullptr);
        _arena->getPlayer()->getParent()->addChild(node, 1);
        engine::Director::getInstance()->runFrames(2);
    }

    AppDelegate _app;
    ArenaLayer* _arena = nullptr;
    std::string _folder;
    std::string _previousRoot;
    std::string _previousWritable;
};

}  // namespace

TEST_F(AutoplayAimTest, ASolvedPullOnAnOpenFieldLandsOnTheHead) {
    const AutoplayAim::Flight open = flight();
    bool clear = false;
    auto pull = AutoplayAim::solvePull(body(), &open, head(), Vec2(), &clear);
    ASSERT_TRUE(pull);
    EXPECT_TRUE(clear);
    // The preferred angle, or the nearest above it that the bow's full draw still carries so far.
    EXPECT_GE(degreesOf(*pull), AutoplayAim::kPreferredDegrees - 0.5f);
    EXPECT_LT(degreesOf(*pull), AutoplayAim::kPreferredDegrees + 10.0f);
    EXPECT_TRUE(shootHits(*pull));
}

TEST_F(AutoplayAimTest, ALogAcrossThePreferredFlightMakesItArcOverAndStillLand) {
    const AutoplayAim::Flight open = flight();
    auto straight = AutoplayAim::solvePull(body(), &open, head(), Vec2(), nullptr);
    ASSERT_TRUE(straight);
    // Halfway, standing from below the open field's flight to above it.
    addLog(580.0f, 250.0f);
    const AutoplayAim::Flight blocked = flight();
    bool clear = false;
    auto pull = AutoplayAim::solvePull(body(), &blocked, head(), Vec2(), &clear);
    ASSERT_TRUE(pull);
    EXPECT_TRUE(clear);
    EXPECT_GT(degreesOf(*pull), degreesOf(*straight) + 5.0f);
    EXPECT_TRUE(shootHits(*pull));
}

TEST_F(AutoplayAimTest, AWallOfLogsLeavesOnlyABlockedFlight) {
    for (float y : {40.0f, 240.0f, 440.0f, 640.0f}) addLog(580.0f, y);
    const AutoplayAim::Flight walled = flight();
    bool clear = true;
    auto pull = AutoplayAim::solvePull(body(), &walled, head(), Vec2(), &clear);
    ASSERT_TRUE(pull) << "the head is within reach, only not clear";
    EXPECT_FALSE(clear);
    EXPECT_FALSE(shootHits(*pull));
}
