// The boss tests' scene: the battle scenes' headless set-up re-rooted on a fixture of this folder
// (a small boss skeleton "frame_boss" with every animation and box the frame uses, a fire ball, a
// tiny enemy table, a black-hole entry and silent sound files), a stand-in player at the left that
// bosses face, and helpers to build enemies by name and to find what they put in the world.
// The fixture skeletons are made from their rigs (in tests/fixtures/enemies/frame/):
//   tools/skeleton/make_skeleton.py rigs/<name>.rig.json anims
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/stage/StageManager.h"
#include "tests/game/battle/scenes/BattleSceneHarness.h"
#include "tests/game/battle/support/BattleTestSupport.h"

namespace boss_test {

struct Enemy {
    Character* node = nullptr;
    EnemyAI* ai = nullptr;
    EnemyConfig* config = nullptr;
    EnemyState* state = nullptr;
    EnemyAnimation* animation = nullptr;
    SoundComponent* sound = nullptr;

    // Hit points (through the player's configuration: the enemy's has readers of records by that name).
    int hp() const { return static_cast<const PlayerConfig*>(config)->getHp(); }
    template <class Boss>
    Boss* as() const {
        return dynamic_cast<Boss*>(ai);
    }
    // The animation on track `track` of the current skeleton, or "".
    std::string playing(int track = 0) const {
        skeleton::SkeletonNode* spine = animation != nullptr ? animation->getCurrentSpine() : nullptr;
        skeleton::TrackEntry* entry = spine != nullptr ? spine->getCurrent(track) : nullptr;
        return entry != nullptr ? entry->getAnimation().getName() : std::string();
    }
};

class BossFrameScene : public scenes::BattleScene {
protected:
    static constexpr float kBossX = 1060.0f;
    static constexpr float kBossY = 180.0f;

    void SetUp() override {
        scenes::BattleScene::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _resourceRoot = files->getResourceRoot();
        _searchPaths = files->getSearchPaths();
        files->setResourceRoot(std::string(QUIVERLINE_FIXTURES_DIR) + "/enemies/frame/");
        files->setSearchPaths({});
        files->purgeCachedEntries();
        spines().clear();
        ObjectManager::getInstance()->clearObjectData();
        EnemyManager::getInstance()->clearEnemyData();
        StageManager::_singleton->currentStage = 0;
        auto backend = std::make_unique<battle_test::RecordingAudio>();
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        // Bosses face the player when they are set up; a plain node at the player's place will do.
        player = engine::Node::create();
        player->setPosition(engine::Vec2(200.0f, 180.0f));
        worldNode->addChild(player);
        EnemyManager::getInstance()->setPlayer(player);
    }
    void TearDown() override {
        for (engine::Node* node : _seenBullets) node->release();
        _seenBullets.clear();
        EnemyManager::getInstance()->setPlayer(nullptr);
        scenes::BattleScene::TearDown();
        engine::AudioEngine::setBackend(nullptr);
        EnemyManager::getInstance()->clearEnemyData();
        // The game's own files again for whatever runs next.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_resourceRoot);
        files->setSearchPaths(_searchPaths);
        files->purgeCachedEntries();
    }

    // An enemy of the fixture table built by name in the world node at z 1, `extra` merged last;
    // set up by one frame.
    Enemy makeEnemy(const std::string& name, const engine::ValueMap& extra = {}, float x = kBossX,
                    float y = kBossY) {
        Character* node = placeEnemy(name, extra, x, y);
        if (node == nullptr) return Enemy();
        frames(1);
        return describe(node);
    }
    // The same without the frame (several enemies set up on the same frame).
    Character* placeEnemy(const std::string& name, const engine::ValueMap& extra = {}, float x = kBossX,
                          float y = kBossY) {
        engine::ValueMap entry = at(x, y);
        entry["name"] = engine::Value(name);
        for (const auto& [key, value] : extra) entry[key] = value;
        Character* node = EnemyManager::getInstance()->newEnemy(entry);
        EXPECT_NE(node, nullptr) << name;
        if (node != nullptr) worldNode->addChild(node, 1);
        return node;
    }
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
    // The living actors named `name` in the world node (dead ones still shown count too).
    std::vector<Enemy> enemiesNamed(const std::string& name) const {
        std::vector<Enemy> found;
        for (engine::Node* child : worldNode->getChildren()) {
            auto* actor = dynamic_cast<Character*>(child);
            if (actor != nullptr && actor->getName() == name) found.push_back(describe(actor));
        }
        return found;
    }
    // Bullets of enemies in the world node, in child order.
    std::vector<EnemyBulletPhysics*> enemyBullets() const {
        std::vector<EnemyBulletPhysics*> found;
        for (engine::Node* child : worldNode->getChildren()) {
            if (auto* bullet = dynamic_cast<EnemyBulletPhysics*>(child->getComponent<PhysicsComponent>())) {
                found.push_back(bullet);
            }
        }
        return found;
    }
    // Enemy bullets that entered the world since the last call (retained until the test ends, so
    // none is missed or mistaken for another once it has gone).
    std::vector<EnemyBulletPhysics*> takeNewBullets() {
        std::vector<EnemyBulletPhysics*> fresh;
        for (EnemyBulletPhysics* bullet : enemyBullets()) {
            engine::Node* node = bullet->getOwner();
            if (std::find(_seenBullets.begin(), _seenBullets.end(), node) != _seenBullets.end()) continue;
            node->retain();
            _seenBullets.push_back(node);
            fresh.push_back(bullet);
        }
        return fresh;
    }
    // How many times a sound file ("sfx_boss3_appear.mp3") was played.
    int timesPlayed(const std::string& file) const {
        int n = 0;
        for (const std::string& played : audio->played) n += played == file ? 1 : 0;
        return n;
    }
    // Runs frames until `done` holds or `seconds` pass; the seconds it took, or -1.
    template <class Done>
    float runUntil(Done done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i <= limit; ++i) {
            if (done()) return static_cast<float>(i) * kFrame;
            frames(1);
        }
        return -1.0f;
    }
    // A player's arrow launched from `from` (world node) at `velocity` (points per second) that
    // deals `damage`; it enters the world on the next frame's step.
    PlayerBulletPhysics* launchPlayerArrow(const engine::Vec2& from, const engine::Vec2& velocity,
                                           int damage) {
        engine::Node* node = engine::Node::create();
        node->setPosition(from);
        auto* arrow = node->addComponent<PlayerBulletPhysics>();
        arrow->setPolygon({{-20, -3}, {20, -3}, {20, 3}, {-20, 3}}, 1);
        arrow->setImageName("arrow_01");  // what a struck actor shows stuck in it
        HitInfo hit;
        hit.damage = damage;
        arrow->setHitInfo(hit);
        arrow->setLaunchVelocity(velocity);
        worldNode->addChild(node);
        return arrow;
    }

    battle_test::RecordingAudio* audio = nullptr;
    engine::Node* player = nullptr;

private:
    std::vector<engine::Node*> _seenBullets;  // retained
    std::string _resourceRoot;                // as the battle scenes set them
    std::vector<std::string> _searchPaths;
};

}  // namespace boss_test
