// The arena tests' harness: the battle scenes' headless set-up (real assets, fixed 1/60 s frames,
// seeded draws) with the real enemy table, the player on its own plank at the arena's left and
// enemies built by name through EnemyManager at its right, as `quiverline --arena` places them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/aim/ShotSolver.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/stage/StageManager.h"
#include "tests/game/battle/scenes/BattleSceneHarness.h"

namespace arena {

// One enemy and the components a test looks at.
struct Enemy {
    Character* node = nullptr;
    EnemyAI* ai = nullptr;  // the enemy's body and AI, or its boss class
    EnemyConfig* config = nullptr;
    EnemyState* state = nullptr;
    EnemyAnimation* animation = nullptr;
    SoundComponent* sound = nullptr;

    // The boss class of this enemy, or null.
    template <class Boss>
    Boss* as() const {
        return dynamic_cast<Boss*>(ai);
    }
    // Hit points (the player's reader: an enemy configuration's own getHp reads a record).
    int hp() const { return config->PlayerConfig::getHp(); }
};

class ArenaTest : public scenes::BattleScene {
protected:
    // Where the arena puts its two sides (points).
    static constexpr float kPlayerX = 260.0f;
    static constexpr float kEnemyX = 940.0f;
    static constexpr float kActorY = 180.0f;

    void SetUp() override {
        scenes::BattleScene::SetUp();
        EnemyManager::getInstance()->clearEnemyData();  // the real table, read afresh
        StageManager::_singleton->currentStage = 0;
    }
    void TearDown() override {
        for (engine::Node* node : _seenBullets) node->release();
        _seenBullets.clear();
        EnemyManager::getInstance()->setPlayer(nullptr);
        scenes::BattleScene::TearDown();
        EnemyManager::getInstance()->clearEnemyData();
        StageManager::_singleton->currentStage = 0;
    }

    // The player on its own plank at the arena's left; enemies aim at it.
    scenes::Actor makeArenaPlayer(float x = kPlayerX, float y = kActorY) {
        scenes::Actor player = makePlayerOnItsPlatform(x, y);
        EnemyManager::getInstance()->setPlayer(player.node);
        return player;
    }

    // An enemy of the table built by name, with `extra` entry values merged last, in the world node
    // at z 1; set up by one frame.
    Enemy makeEnemy(const std::string& name, float x = kEnemyX, float y = kActorY,
                    const engine::ValueMap& extra = {}) {
        engine::ValueMap entry = at(x, y);
        entry["name"] = engine::Value(name);
        for (const auto& [key, value] : extra) entry[key] = value;
        Enemy e;
        e.node = EnemyManager::getInstance()->newEnemy(entry);
        EXPECT_NE(e.node, nullptr) << name;
        if (e.node == nullptr) return e;
        worldNode->addChild(e.node, 1);
        frames(1);
        return describe(e.node);
    }

    // The components of an enemy node (a minion found in the world, say).
    static Enemy describe(Character* node) {
        Enemy e;
        e.node = node;
        e.ai = node->getComponent<EnemyAI>();
        e.config = node->getComponent<EnemyConfig>();
        e.state = node->getComponent<EnemyState>();
        e.animation = node->getComponent<EnemyAnimation>();
        e.sound = node->getComponent<SoundComponent>();
        EXPECT_TRUE(e.ai && e.config && e.state && e.animation && e.sound) << node->getName();
        return e;
    }

    // The enemies in the world node named `name` (minions, illusions), in child order.
    std::vector<Enemy> enemiesNamed(const std::string& name) const {
        std::vector<Enemy> found;
        for (engine::Node* child : worldNode->getChildren()) {
            auto* actor = dynamic_cast<Character*>(child);
            if (actor != nullptr && actor->getName() == name && actor->getComponent<EnemyAI>() != nullptr) {
                found.push_back(describe(actor));
            }
        }
        return found;
    }

    // The physics components of type T on the world node's children, in child order.
    template <class T>
    std::vector<T*> inWorld() const {
        std::vector<T*> found;
        for (engine::Node* child : worldNode->getChildren()) {
            if (auto* component = dynamic_cast<T*>(child->getComponent<PhysicsComponent>()))
                found.push_back(component);
        }
        return found;
    }
    // Bullets of enemies that entered the world since the last call (retained till the test ends,
    // so none is missed or mistaken for another once it has gone).
    std::vector<EnemyBulletPhysics*> newEnemyBullets() {
        std::vector<EnemyBulletPhysics*> fresh;
        for (EnemyBulletPhysics* bullet : inWorld<EnemyBulletPhysics>()) {
            engine::Node* node = bullet->getOwner();
            if (std::find(_seenBullets.begin(), _seenBullets.end(), node) != _seenBullets.end()) continue;
            node->retain();
            _seenBullets.push_back(node);
            fresh.push_back(bullet);
        }
        return fresh;
    }
    // The player's arrows in the world (stuck, flying or stopped); enemies' bullets are not.
    std::vector<PlayerBulletPhysics*> playerArrows() const {
        std::vector<PlayerBulletPhysics*> found;
        for (PlayerBulletPhysics* arrow : inWorld<PlayerBulletPhysics>()) {
            if (dynamic_cast<EnemyBulletPhysics*>(arrow) == nullptr) found.push_back(arrow);
        }
        return found;
    }

    // The centre of an actor's hit box `index` (0 is the head), in the world node's space.
    static engine::Vec2 boxCentre(const PlayerPhysics* body, size_t index = 0) {
        if (body == nullptr || body->getHitBoxes().size() <= index) {
            ADD_FAILURE() << "no hit box " << index;
            return engine::Vec2();
        }
        return centreOf(boundsOf(body->getHitBoxes()[index]));
    }

    // The player shoots through `target` at the solved angle nearest `degrees` above level.
    // False when no full draw reaches it.
    bool shootAt(const scenes::Actor& shooter, const engine::Vec2& target, int degrees = 40) {
        const auto drag = ShotSolver::bestDragThrough(*shooter.physics, target, 10, 80, degrees);
        if (!drag) return false;
        shoot(shooter, *drag);
        return true;
    }

    // Runs frames until `done` holds or `seconds` pass; whether it came to hold.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

private:
    std::vector<engine::Node*> _seenBullets;  // retained
};

}  // namespace arena
