// The scenes of bosses 9, 11, 12, 13 and 14: the battle scenes' headless set-up with this folder's
// fixtures ahead of the game's files (a small boss skeleton carrying both shot events, a fire ball,
// a tiny enemy table, plain stage objects and silent sound files), a recording audio backend, and
// helpers to build a boss by name, fire a straight player arrow and find nodes in the world.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/meta/EquipmentPassiveType.h"
#include "game/stage/StageManager.h"
#include "tests/game/battle/scenes/BattleSceneHarness.h"
#include "tests/game/battle/support/BattleTestSupport.h"

namespace bossesb {

// One boss and the components a test looks at.
template <class Boss>
struct BossActor {
    Character* node = nullptr;
    Boss* ai = nullptr;
    EnemyConfig* config = nullptr;
    EnemyState* state = nullptr;
    EnemyAnimation* animation = nullptr;
};

class BossScene : public scenes::BattleScene {
protected:
    void SetUp() override {
        scenes::BattleScene::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _searchPaths = files->getSearchPaths();
        files->addSearchPath(std::string(QUIVERLINE_FIXTURES_DIR) + "/enemies/bossesb/", true);
        files->purgeCachedEntries();
        spines().clear();
        spines().load();
        ObjectManager::getInstance()->clearObjectData();
        EnemyManager::getInstance()->clearEnemyData();
        StageManager::_singleton->currentStage = 0;
        auto audio = std::make_unique<battle_test::RecordingAudio>();
        _audio = audio.get();
        engine::AudioEngine::setBackend(std::move(audio));
    }
    void TearDown() override {
        // The fixtures hold everything these scenes need: nothing is missing or refused.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EnemyManager::getInstance()->setPlayer(nullptr);
        scenes::BattleScene::TearDown();
        engine::AudioEngine::setBackend(nullptr);
        EnemyManager::getInstance()->clearEnemyData();
        ObjectManager::getInstance()->clearObjectData();
        engine::FileUtils::getInstance()->setSearchPaths(_searchPaths);  // the game's own files again
    }

    // A boss of the fixture table built by name at (x, y), `extra` merged into its entry, in the
    // world node at z 1 and set up by one frame.
    template <class Boss>
    BossActor<Boss> makeBoss(const std::string& name, float x, float y, const engine::ValueMap& extra = {}) {
        engine::ValueMap entry = at(x, y);
        entry["name"] = engine::Value(name);
        for (const auto& [key, value] : extra) entry[key] = value;
        BossActor<Boss> boss;
        Character* node = EnemyManager::getInstance()->newEnemy(entry);
        boss.node = node;
        EXPECT_NE(node, nullptr) << name;
        if (node == nullptr) return boss;
        worldNode->addChild(node, 1);
        frames(1);
        boss.ai = dynamic_cast<Boss*>(node->getComponent<EnemyAI>());
        boss.config = node->getComponent<EnemyConfig>();
        boss.state = node->getComponent<EnemyState>();
        boss.animation = node->getComponent<EnemyAnimation>();
        EXPECT_TRUE(boss.ai && boss.config && boss.state && boss.animation) << name;
        return boss;
    }

    // Something for enemies to face: a bare node at x (the battle's player in the real game).
    void facePlayerAt(float x) {
        _target = engine::Node::create();
        _target->setPosition(engine::Vec2(x, 180.0f));
        worldNode->addChild(_target);
        EnemyManager::getInstance()->setPlayer(_target);
    }

    // A player arrow untouched by gravity, a small circle flying from `from` at `velocity`
    // (points, points per second), carrying a hit of `damage`.
    PlayerBulletPhysics* fireArrow(const engine::Vec2& from, const engine::Vec2& velocity, int damage = 5) {
        engine::Node* node = engine::Node::create();
        node->setPosition(from);
        auto* arrow = node->addComponent<PlayerBulletPhysics>();
        arrow->setRadius(3.0f);
        arrow->setGravityOverride(0.0f);
        arrow->setLaunchVelocity(velocity);
        HitInfo hit;
        hit.damage = damage;
        arrow->setHitInfo(hit);
        worldNode->addChild(node, 1);
        return arrow;
    }

    // The components of type T on the world node's children, in child order.
    template <class T>
    std::vector<T*> inWorld() const {
        std::vector<T*> found;
        for (engine::Node* child : worldNode->getChildren()) {
            if (auto* component = dynamic_cast<T*>(child->getComponent<PhysicsComponent>())) {
                found.push_back(component);
            }
        }
        return found;
    }

    // How often a sound file ("sfx_x.mp3") was played since the test began.
    int played(const std::string& file) const {
        return static_cast<int>(std::count(_audio->played.begin(), _audio->played.end(), file));
    }

    // Hit points of an actor (through its base: an enemy configuration's own getHp reads a record).
    static int hpOf(const PlayerConfig* config) { return config->getHp(); }

    // Frozen for `seconds` (the freeze debuff).
    static void freeze(EnemyConfig* config, float seconds) {
        EquipmentPassiveInfo freeze;
        freeze.type = EquipmentPassiveType::FREEZE;
        freeze.time = seconds;
        EXPECT_TRUE(config->takeDebuff(freeze));
    }

    // Runs frames until `done` holds or `seconds` pass; whether it came to hold.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

private:
    battle_test::RecordingAudio* _audio = nullptr;  // owned by the audio engine
    engine::Node* _target = nullptr;                // child of the world node
    std::vector<std::string> _searchPaths;          // as the battle scenes set them
};

}  // namespace bossesb
