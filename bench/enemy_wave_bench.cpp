// One frame of a boss wave against the frame budget: the player and eight archers of the enemy
// table on platforms at different heights, and boss 19 with its fire balls and shielded troopers,
// everyone aiming and shooting on their own timers (the player solved shots at the enemies' heads).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BattleField.h"
#include "bench/support/GameAssets.h"
#include "bench/support/Ratio.h"
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/battle/Character.h"
#include "game/battle/aim/ShotSolver.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerController.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/View.h"

namespace {

constexpr int kWarmUpFrames = 600;  // ten seconds: every archer has shot, the first trooper is out
// Timed frames come to 21 x 30 = 630, fourteen of the player's 45-frame shot turns, so batches
// with and without a fresh arrow both enter the median.
constexpr int kFramesPerBatch = 30;
constexpr int kBatches = 21;

// The wave under test. The constructor builds the actors and plays the warm-up; after that a
// caller alternates topUp(), which is not timed, with frame(), which is, passing topUp() a frame
// number that grows by one each time.
class EnemyWave {
    bench::BattleField _field;  // first: set up before, taken down after everything else

public:
    EnemyWave() {
        // Seeded before the first actor is made, so random draws taken while building and warming
        // up repeat from run to run as well.
        Random::setSeed(11);

        makePlayer(160.0f, 180.0f);
        const char* kinds[] = {"goblin", "bandit", "imp",         "frost_elf",
                               "orc",    "hunter", "twin_archer", "knight"};
        // Two rows of four: i % 4 picks the column and i < 4 the row, so i = 5, the hunter, stands
        // at x = 560 + 85 = 645, y = 360.
        for (int i = 0; i < 8; ++i) {
            const float x = 560.0f + 85.0f * static_cast<float>(i % 4);
            const float y = i < 4 ? 140.0f : 360.0f;
            _enemies.push_back(makeEnemy(kinds[i], x, y));
        }
        _enemies.push_back(makeEnemy("boss_19", 1130.0f, 200.0f));
        for (int i = 0; i < kWarmUpFrames; ++i) {
            topUp(i);
            engine::Director::getInstance()->runFrames(1);
        }
    }
    // The manager is a singleton that outlives the wave. This body runs before the members are
    // destroyed, so the manager drops its pointer while the player's world still stands.
    ~EnemyWave() { EnemyManager::getInstance()->setPlayer(nullptr); }
    EnemyWave(const EnemyWave&) = delete;
    EnemyWave& operator=(const EnemyWave&) = delete;

    // Outside the timed frame: nobody dies, and every 45 frames the player looses a solved shot at
    // the next enemy's head.
    void topUp(int frame) {
        for (Character* enemy : _enemies) {
            if (auto* config = enemy->getComponent<EnemyConfig>()) config->setHp(config->getMaxHp());
        }
        if (auto* config = _player->getComponent<PlayerConfig>()) {
            config->setHp(config->getMaxHp());
            if (config->getArrowCount() < 2) config->addFullArrow();
        }
        if (frame % 45 != 0) return;
        // Targets go round in the order of _enemies: with nine of them frame 45 aims at index 1,
        // frame 360 at the boss (index 8), and frame 405 at index 0 again.
        Character* target = _enemies[static_cast<size_t>(frame / 45) % _enemies.size()];
        auto* body = target->getComponent<EnemyAI>();
        // A target with no hit boxes forfeits its turn; the next shot still waits for the next
        // multiple of 45.
        if (body == nullptr || body->getHitBoxes().empty()) return;
        const b2Fixture* head = body->getHitBoxes()[0];
        // The centroid is in the body's own coordinates, so GetWorldPoint applies the body's
        // position and angle. The cast is unchecked: the first hit box must be a polygon.
        const b2Vec2 c =
            head->GetBody()->GetWorldPoint(static_cast<const b2PolygonShape*>(head->GetShape())->m_centroid);
        auto* physics = _player->getComponent<PlayerPhysics>();
        // Physics units become scene units at 32 to one, so a head at 17.5 is aimed at as 560. No
        // solution means no shot this turn.
        const auto drag =
            ShotSolver::bestDragThrough(*physics, engine::Vec2(c.x * 32.0f, c.y * 32.0f), 15, 75, 45);
        if (!drag) return;
        auto* controller = _player->getComponent<PlayerController>();
        // playerAttack() is given no aim of its own, so the drag has to be set first.
        controller->playerDrag(*drag);
        controller->playerAttack();
    }
    double frame() {
        return bench::secondsOf([] {
            engine::Director::getInstance()->runFrames(1);
            return 0;
        });
    }
    // Counts everything in the physics world, not only the actors.
    int bodies() const { return _field.world->getB2World()->GetBodyCount(); }
    int actors() const {
        int n = 0;
        // Looks at direct children only, which is where makePlayer() and makeEnemy() put their
        // characters.
        for (engine::Node* child : _field.worldNode->getChildren())
            n += dynamic_cast<Character*>(child) != nullptr;
        return n;
    }
    int enemyShotsInFlight() const {
        int n = 0;
        for (engine::Node* child : _field.worldNode->getChildren()) {
            // A child without a physics component gives null here, and the cast passes null
            // through, so it is simply not counted. Stopped shots are left out too.
            auto* shot = dynamic_cast<EnemyBulletPhysics*>(child->getComponent<PhysicsComponent>());
            n += shot != nullptr && !shot->isStopped() ? 1 : 0;
        }
        return n;
    }

private:
    void makePlayer(float x, float y) {
        _player = Character::create();
        _field.worldNode->addChild(_player, 1);
        _player->addComponent<PlayerPhysics>();
        _player->addComponent<PlayerAnimation>();
        _player->addComponent<PlayerController>();
        _player->addComponent<PlayerState>();
        _player->addComponent<SoundComponent>();
        PlayerConfig* config = _player->addComponent<PlayerConfig>();
        config->initComponent();
        // The starting position goes in through the config's data, in the same x and y keys that
        // makeEnemy() uses, once initComponent() has run.
        config->setAdditionalData(engine::ValueMap{{"x", engine::Value(x)}, {"y", engine::Value(y)}});
        EnemyManager::getInstance()->setPlayer(_player);
    }
    Character* makeEnemy(const char* name, float x, float y) {
        // Hit points enough for the whole run: the wave stays as it is while it is measured.
        engine::ValueMap entry{{"x", engine::Value(x)},
                               {"y", engine::Value(y)},
                               {"name", engine::Value(name)},
                               {"hp", engine::Value(1000000)}};
        Character* enemy = EnemyManager::getInstance()->newEnemy(entry);
        if (enemy != nullptr) _field.worldNode->addChild(enemy, 1);
        return enemy;
    }

    Character* _player = nullptr;
    // Plain pointers that nothing here releases: they are good only while the nodes live, and the
    // refills in topUp() keep the characters from dying.
    std::vector<Character*> _enemies;
};

void BM_EnemyWaveFrame(benchmark::State& state) {
    if (!bench::prepareGame()) {
        state.SkipWithError("no assets");
        return;
    }
    // Built outside the loop, so the warm-up is never timed; the library may call this function
    // several times while it settles the iteration count, and each call builds a new wave.
    EnemyWave wave;
    int frame = 0;
    for (auto _ : state) {
        wave.topUp(frame++);
        state.SetIterationTime(wave.frame());
    }
}
BENCHMARK(BM_EnemyWaveFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Returns the median batch's mean frame time over the budget, or -1, which no real measurement can
// give, when the game cannot be prepared.
double waveFrameVsBudget() {
    if (!bench::prepareGame()) return -1.0;
    EnemyWave wave;
    std::vector<double> batches;
    int frame = 0;
    int shots = 0;
    for (int b = 0; b < kBatches; ++b) {
        double total = 0.0;
        for (int i = 0; i < kFramesPerBatch; ++i) {
            wave.topUp(frame++);
            total += wave.frame();
            // Sampled after the frame's clock has stopped, so walking the children costs the
            // result nothing.
            shots += wave.enemyShotsInFlight();
        }
        // A batch enters as its mean: one frame 3 ms too slow raises its batch by 0.1 ms, and the
        // median then plays down that batch.
        batches.push_back(total / kFramesPerBatch);
    }
    const double median = bench::medianOf(batches);
    // Actors and bodies are as they stand after the last frame, while the shots are averaged over
    // all 630.
    std::printf(
        "enemy wave frame: %d actors, %d bodies, %.1f enemy shots in flight on average: median %.3f ms\n",
        wave.actors(), wave.bodies(), static_cast<double>(shots) / (kBatches * kFramesPerBatch),
        median * 1e3);
    return median / bench::kFrameBudgetSeconds;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Measured on a wave of its own, apart from the library's runs above. With a budget of 16.7
    // ms, the limit of 0.03 is about half a millisecond a frame.
    bench::printRatio("enemy_wave_frame_vs_budget", waveFrameVsBudget(), 0.03);
    return 0;
}
