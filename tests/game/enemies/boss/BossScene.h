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

#include "game/meta/EquipmentPassiveType.h"
#include "tests/game/battle/support/BattleTestSupport.h"
#include "tests/game/enemies/EnemyScene.h"

namespace boss_test {

// One boss (or any enemy) and the components a test looks at; `ai` is its boss class.
template <class Boss = EnemyAI>
using BossActor = enemy_test::EnemyActor<Boss>;
using Enemy = BossActor<>;

class BossScene : public enemy_test::EnemyScene {
protected:
    static constexpr float kBossX = 1060.0f;
    static constexpr float kBossY = 180.0f;

    // `folder` under tests/fixtures/enemies/; `warningsAreFaults`: any warning left at the end of a
    // test fails it (a test expecting one takes it out).
    BossScene(std::string folder, GameFiles gameFiles, bool warningsAreFaults)
        : EnemyScene(std::move(folder), gameFiles), _warningsAreFaults(warningsAreFaults) {}

    void SetUp() override {
        EnemyScene::SetUp();
        spines().clear();
        ObjectManager::getInstance()->clearObjectData();
        auto backend = std::make_unique<battle_test::RecordingAudio>();
        _audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override {
        if (_warningsAreFaults) {
            for (const std::string& line : warnings) ADD_FAILURE() << "warning: " << line;
        }
        EnemyScene::TearDown();
        engine::AudioEngine::setBackend(nullptr);
        ObjectManager::getInstance()->clearObjectData();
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
        return EnemyScene::placeEnemy(name, extra, x, y);
    }
    // The living actors named `name` in the world node.
    std::vector<Enemy> livingNamed(const std::string& name) const {
        std::vector<Enemy> living;
        for (const Enemy& e : enemiesNamed(name)) {
            if (!e.state->isDead()) living.push_back(e);
        }
        return living;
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
    bool _warningsAreFaults;
    battle_test::RecordingAudio* _audio = nullptr;  // owned by the audio engine
};

}  // namespace boss_test
