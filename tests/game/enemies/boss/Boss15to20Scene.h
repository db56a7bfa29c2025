// The scene of the tests of bosses 15 to 20: the battle scenes' headless set-up with this folder's
// fixture first (a small boss skeleton "bossc" with armour plates, a shield slot and every animation
// these bosses play, a drone "dronec", a tiny enemy table) and the game's assets behind it for the
// rest (bows, sounds, labels); sounds recorded; a stand-in player at the left that bosses face.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/stage/StageManager.h"
#include "tests/game/battle/scenes/BattleSceneHarness.h"
#include "tests/game/battle/support/BattleTestSupport.h"

namespace bossesc {

struct Enemy {
    Character* node = nullptr;
    EnemyAI* ai = nullptr;
    EnemyConfig* config = nullptr;
    EnemyState* state = nullptr;
    EnemyAnimation* animation = nullptr;

    template <class Boss>
    Boss* as() const {
        return dynamic_cast<Boss*>(ai);
    }
    // The animation on `track` of the current skeleton, or "".
    std::string playing(int track) const {
        skeleton::SkeletonNode* spine = animation != nullptr ? animation->getCurrentSpine() : nullptr;
        skeleton::TrackEntry* entry = spine != nullptr ? spine->getCurrent(track) : nullptr;
        return entry != nullptr ? entry->getAnimation().getName() : std::string();
    }
    int hp() const { return config != nullptr ? config->PlayerConfig::getHp() : 0; }
};

class BossScene : public scenes::BattleScene {
protected:
    static constexpr float kBossX = 1060.0f;
    static constexpr float kBossY = 180.0f;

    void SetUp() override {
        scenes::BattleScene::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(std::string(QUIVERLINE_FIXTURES_DIR) + "/enemies/bossesc/", true);
        files->purgeCachedEntries();
        spines().clear();
        EnemyManager::getInstance()->clearEnemyData();
        StageManager::_singleton->currentStage = 0;
        auto backend = std::make_unique<battle_test::RecordingAudio>();
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        player = engine::Node::create();
        player->setPosition(engine::Vec2(200.0f, 180.0f));
        worldNode->addChild(player);
        EnemyManager::getInstance()->setPlayer(player);
    }
    void TearDown() override {
        // The fixture is complete: any warning is a fault (a test expecting one takes it out).
        for (const std::string& line : warnings) ADD_FAILURE() << "warning: " << line;
        EnemyManager::getInstance()->setPlayer(nullptr);
        scenes::BattleScene::TearDown();
        engine::AudioEngine::setBackend(nullptr);
        EnemyManager::getInstance()->clearEnemyData();
    }

    // An enemy of the fixture table built by name in the world node at z 1, `extra` merged last;
    // set up by one frame.
    Enemy makeEnemy(const std::string& name, const engine::ValueMap& extra = {}) {
        engine::ValueMap entry = at(kBossX, kBossY);
        entry["name"] = engine::Value(name);
        for (const auto& [key, value] : extra) entry[key] = value;
        Character* node = EnemyManager::getInstance()->newEnemy(entry);
        EXPECT_NE(node, nullptr) << name;
        if (node == nullptr) return Enemy();
        worldNode->addChild(node, 1);
        frames(1);
        return describe(node);
    }
    static Enemy describe(Character* node) {
        Enemy e;
        e.node = node;
        e.ai = node->getComponent<EnemyAI>();
        e.config = node->getComponent<EnemyConfig>();
        e.state = node->getComponent<EnemyState>();
        e.animation = node->getComponent<EnemyAnimation>();
        EXPECT_TRUE(e.ai && e.config && e.state && e.animation) << node->getName();
        return e;
    }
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
    // A player's arrow striking hit box `box` of `e`, as a contact would hand it over.
    static void strike(const Enemy& e, size_t box, int damage = 10) {
        ASSERT_LT(box, e.ai->getHitBoxes().size());
        HitInfo hit;
        hit.damage = damage;
        e.ai->hit(e.ai->getHitBoxes()[box], hit);
    }
    int timesPlayed(const std::string& file) const {
        int n = 0;
        for (const std::string& played : audio->played) n += played == file ? 1 : 0;
        return n;
    }
    // Frames until `done` holds, at most `seconds`; the seconds it took, or -1.
    template <class Done>
    float runUntil(Done done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i <= limit; ++i) {
            if (done()) return static_cast<float>(i) * kFrame;
            frames(1);
        }
        return -1.0f;
    }

    battle_test::RecordingAudio* audio = nullptr;
    engine::Node* player = nullptr;
};

}  // namespace bossesc
