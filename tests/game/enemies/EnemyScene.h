// The enemy tests' scene: the battle scenes' headless set-up with the enemy table read afresh, a
// fixture folder of tests/fixtures/enemies/ ahead of the game's files (or alone) when a test group
// has one, and the record of an enemy's components with the helpers that build and find enemies.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/stage/StageManager.h"
#include "tests/game/battle/scenes/BattleSceneHarness.h"

namespace enemy_test {

// One enemy and the components a test looks at; `ai` is its body and AI, or its boss class.
template <class AI = EnemyAI>
struct EnemyActor {
    Character* node = nullptr;
    AI* ai = nullptr;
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
    int hp() const { return config != nullptr ? config->PlayerConfig::getHp() : 0; }
    // The animation on track `track` of the current skeleton, or "".
    std::string playing(int track = 0) const {
        skeleton::SkeletonNode* spine = animation != nullptr ? animation->getCurrentSpine() : nullptr;
        skeleton::TrackEntry* entry = spine != nullptr ? spine->getCurrent(track) : nullptr;
        return entry != nullptr ? entry->getAnimation().getName() : std::string();
    }
};
using Enemy = EnemyActor<>;

class EnemyScene : public scenes::BattleScene {
protected:
    // How a group's fixture folder stands to the game's own files.
    enum class GameFiles {
        Behind,  // the fixture first, the game's assets after it
        Hidden,  // the fixture alone: nothing of the game's assets is read
    };
    // The game's own files only (the real enemy table).
    EnemyScene() = default;
    // `folder` under tests/fixtures/enemies/.
    EnemyScene(std::string folder, GameFiles gameFiles) : _folder(std::move(folder)), _gameFiles(gameFiles) {}

    void SetUp() override {
        scenes::BattleScene::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _resourceRoot = files->getResourceRoot();
        _searchPaths = files->getSearchPaths();
        if (!_folder.empty()) {
            const std::string fixture = std::string(QUIVERLINE_FIXTURES_DIR) + "/enemies/" + _folder + "/";
            if (_gameFiles == GameFiles::Hidden) {
                files->setResourceRoot(fixture);
                files->setSearchPaths({});
            } else {
                files->addSearchPath(fixture, true);
            }
            files->purgeCachedEntries();
        }
        EnemyManager::getInstance()->clearEnemyData();  // the table read afresh
        StageManager::_singleton->currentStage = 0;
    }
    void TearDown() override {
        for (engine::Node* node : _seenBullets) node->release();
        _seenBullets.clear();
        EnemyManager::getInstance()->setPlayer(nullptr);
        scenes::BattleScene::TearDown();
        EnemyManager::getInstance()->clearEnemyData();
        StageManager::_singleton->currentStage = 0;
        if (!_folder.empty()) {
            // The game's own files again for whatever runs next.
            engine::FileUtils* files = engine::FileUtils::getInstance();
            files->setResourceRoot(_resourceRoot);
            files->setSearchPaths(_searchPaths);
            files->purgeCachedEntries();
        }
    }

    // An enemy of the table built by name at (x, y), `extra` merged last into its entry, in the
    // world node at z 1; not set up yet (that takes a frame).
    Character* placeEnemy(const std::string& name, const engine::ValueMap& extra, float x, float y) {
        engine::ValueMap entry = at(x, y);
        entry["name"] = engine::Value(name);
        for (const auto& [key, value] : extra) entry[key] = value;
        Character* node = EnemyManager::getInstance()->newEnemy(entry);
        EXPECT_NE(node, nullptr) << name;
        if (node != nullptr) worldNode->addChild(node, 1);
        return node;
    }
    // The components of an enemy node (a minion found in the world, say), `AI` its class.
    template <class AI>
    static EnemyActor<AI> describeAs(Character* node) {
        EnemyActor<AI> e;
        e.node = node;
        e.ai = dynamic_cast<AI*>(node->getComponent<EnemyAI>());
        e.config = node->getComponent<EnemyConfig>();
        e.state = node->getComponent<EnemyState>();
        e.animation = node->getComponent<EnemyAnimation>();
        e.sound = node->getComponent<SoundComponent>();
        EXPECT_TRUE(e.ai && e.config && e.state && e.animation && e.sound) << node->getName();
        return e;
    }
    static Enemy describe(Character* node) { return describeAs<EnemyAI>(node); }

    // The actors named `name` in the world node, in child order (dead ones still shown count).
    std::vector<Enemy> enemiesNamed(const std::string& name) const {
        std::vector<Enemy> found;
        for (engine::Node* child : worldNode->getChildren()) {
            auto* actor = dynamic_cast<Character*>(child);
            if (actor != nullptr && actor->getName() == name) found.push_back(describe(actor));
        }
        return found;
    }
    // The physics components of type T on the world node's children, in child order.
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
    // The world node's children that carry a component T (black holes, say), in child order.
    template <class T>
    std::vector<engine::Node*> nodesWith() const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : worldNode->getChildren()) {
            if (child->getComponent<T>() != nullptr) found.push_back(child);
        }
        return found;
    }
    // Bullets of enemies that entered the world since the last call (retained until the test ends,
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

private:
    std::string _folder;  // empty: the game's files only
    GameFiles _gameFiles = GameFiles::Behind;
    std::vector<engine::Node*> _seenBullets;  // retained
    std::string _resourceRoot;                // as the battle scenes set them
    std::vector<std::string> _searchPaths;
};

}  // namespace enemy_test
