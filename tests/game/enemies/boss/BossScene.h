// The boss tests' scene: the battle scenes' headless set-up pointed at a fixture folder of the
// group (tests/fixtures/enemies/<folder>/), sounds recorded, a stand-in player that bosses face, and
// helpers to build bosses by name, strike or shoot at them and find what they put in the world.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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
#include "game/meta/EquipmentPassiveType.h"
#include "game/stage/StageManager.h"
#include "tests/game/battle/scenes/BattleSceneHarness.h"
#include "tests/game/battle/support/BattleTestSupport.h"

namespace boss_test {

// One boss (or any enemy) and the components a test looks at; `ai` is its boss class.
template <class Boss = EnemyAI>
struct BossActor {
    Character* node = nullptr;
    Boss* ai = nullptr;
    EnemyConfig* config = nullptr;
    EnemyState* state = nullptr;
    EnemyAnimation* animation = nullptr;
    SoundComponent* sound = nullptr;

    template <class Other>
    Other* as() const {
        return dynamic_cast<Other*>(ai);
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
using Enemy = BossActor<>;

class BossScene : public scenes::BattleScene {
protected:
    static constexpr float kBossX = 1060.0f;
    static constexpr float kBossY = 180.0f;

    // How a group's fixture folder stands to the game's own files.
    enum class GameFiles {
        Behind,  // the fixture first, the game's assets after it (bows, sounds, labels)
        Hidden,  // the fixture alone: nothing of the game's assets is read
    };
    // `folder` under tests/fixtures/enemies/; `warningsAreFaults`: any warning left at the end of a
    // test fails it (a test expecting one takes it out).
    BossScene(std::string folder, GameFiles gameFiles, bool warningsAreFaults)
        : _folder(std::move(folder)), _gameFiles(gameFiles), _warningsAreFaults(warningsAreFaults) {}

    void SetUp() override {
        scenes::BattleScene::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _resourceRoot = files->getResourceRoot();
        _searchPaths = files->getSearchPaths();
        const std::string fixture = std::string(QUIVERLINE_FIXTURES_DIR) + "/enemies/" + _folder + "/";
        if (_gameFiles == GameFiles::Hidden) {
            files->setResourceRoot(fixture);
            files->setSearchPaths({});
        } else {
            files->addSearchPath(fixture, true);
        }
        files->purgeCachedEntries();
        spines().clear();
        ObjectManager::getInstance()->clearObjectData();
        EnemyManager::getInstance()->clearEnemyData();
        StageManager::_singleton->currentStage = 0;
        auto backend = std::make_unique<battle_test::RecordingAudio>();
        _audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override {
        if (_warningsAreFaults) {
            for (const std::string& line : warnings) ADD_FAILURE() << "warning: " << line;
        }
        for (engine::Node* node : _seenBullets) node->release();
        _seenBullets.clear();
        EnemyManager::getInstance()->setPlayer(nullptr);
        scenes::BattleScene::TearDown();
        engine::AudioEngine::setBackend(nullptr);
        EnemyManager::getInstance()->clearEnemyData();
        ObjectManager::getInstance()->clearObjectData();
        // The game's own files again for whatever runs next.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_resourceRoot);
        files->setSearchPaths(_searchPaths);
        files->purgeCachedEntries();
    }

    // Something for enemies to face: a bare node at (x, 180) (the battle's player in the game).
    engine::Node* facePlayerAt(float x) {
        engine::Node* player = engine::Node::create();
        player->setPosition(engine::Vec2(x, 180.0f));
        worldNode->addChild(player);
        EnemyManager::getInstance()->setPlayer(player);
        return player;
    }

    // A boss of the fixture table built by name at (x, y), `extra` merged last into its entry, in
    // the world node at z 1 and set up by one frame.
    template <class Boss>
    BossActor<Boss> makeBoss(const std::string& name, float x, float y, const engine::ValueMap& extra = {}) {
        Character* node = placeEnemy(name, extra, x, y);
        if (node == nullptr) return BossActor<Boss>();
        frames(1);
        return describeAs<Boss>(node);
    }
    // Any enemy of the table, at the boss's place unless told otherwise.
    Enemy makeEnemy(const std::string& name, const engine::ValueMap& extra = {}, float x = kBossX,
                    float y = kBossY) {
        return makeBoss<EnemyAI>(name, x, y, extra);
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
    template <class Boss>
    static BossActor<Boss> describeAs(Character* node) {
        BossActor<Boss> e;
        e.node = node;
        e.ai = dynamic_cast<Boss*>(node->getComponent<EnemyAI>());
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
    // The living ones among them.
    std::vector<Enemy> livingNamed(const std::string& name) const {
        std::vector<Enemy> living;
        for (const Enemy& e : enemiesNamed(name)) {
            if (!e.state->isDead()) living.push_back(e);
        }
        return living;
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
    // Enemy bullets that entered the world since the last call (retained until the test ends, so
    // none is missed or mistaken for another once it has gone).
    std::vector<EnemyBulletPhysics*> takeNewBullets() {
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

    // A player's arrow striking hit box `box` of `e`, as a contact would hand it over.
    static void strike(const Enemy& e, size_t box, int damage = 10) {
        ASSERT_LT(box, e.ai->getHitBoxes().size());
        HitInfo hit;
        hit.damage = damage;
        e.ai->hit(e.ai->getHitBoxes()[box], hit);
    }
    // A player's arrow as the bow makes it (its polygon, under gravity) launched from `from` (world
    // node) at `velocity` (points per second) that deals `damage`; it enters the world on the next
    // frame's step.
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
    // A player arrow untouched by gravity, a small circle flying from `from` at `velocity`
    // (points, points per second), carrying a hit of `damage`; in the world node at z 1.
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
    // Frozen for `seconds` (the freeze debuff).
    static void freeze(EnemyConfig* config, float seconds) {
        EquipmentPassiveInfo freeze;
        freeze.type = EquipmentPassiveType::FREEZE;
        freeze.time = seconds;
        EXPECT_TRUE(config->takeDebuff(freeze));
    }

    // How many times a sound file ("sfx_boss3_appear.mp3") was played since the test began.
    int timesPlayed(const std::string& file) const {
        return static_cast<int>(std::count(_audio->played.begin(), _audio->played.end(), file));
    }
    // Runs frames until `done` holds, at most `seconds`; the seconds it took, or -1.
    template <class Done>
    float runUntil(Done done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i <= limit; ++i) {
            if (done()) return static_cast<float>(i) * kFrame;
            frames(1);
        }
        return -1.0f;
    }

private:
    std::string _folder;
    GameFiles _gameFiles;
    bool _warningsAreFaults;
    battle_test::RecordingAudio* _audio = nullptr;  // owned by the audio engine
    std::vector<engine::Node*> _seenBullets;        // retained
    std::string _resourceRoot;                      // as the battle scenes set them
    std::vector<std::string> _searchPaths;
};

}  // namespace boss_test
