// A real battle's frames allocate nothing once its first wave has warmed the pools: stage 165 on
// the game's own screen and files, the player loosing solved head shots through the touch area,
// the enemies shooting back, dying with their drops and leaving; every frame of the second wave
// after its enemies came (hits, head-shot labels, damage numbers, deaths, gold and gem labels,
// stuck and welded arrows, the sounds of all of them) is counted.
#include <optional>
#include <string>
#include <vector>

#include "game/battle/aim/ShotSolver.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "platform/ui/UISettings.h"
#include "tests/game/battle/layer/BattleLayerScene.h"
#include "tests/game/battle/support/AllocationCounter.h"

namespace battle_layer {
namespace {

class BattleFrameAllocation : public BattleLayerScene {
protected:
    static constexpr int kStageIndex = 164;  // stage 165: waves of knights, orcs and hunters
    static constexpr int kShotFrames = 40;
    static constexpr int kReleaseFrame = 16;
    // Hit points of an enemy made mortal: a few hits of the fresh player's bow, which the stage's
    // defence brings down to its floor of 1 a hit.
    static constexpr int kMortalHp = 3;

    BattleFrameAllocation() { fixtures = false; }

    void SetUp() override {
        BattleLayerScene::SetUp();
        // The start screen registers the screens' font family before any battle.
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        StageManager* stages = StageManager::_singleton;
        stages->currentStage = kStageIndex;
        stages->latestStage = kStageIndex;
        stages->mapFile.clear();
        battle = startBattle();
        ASSERT_NE(battle->getPlayer(), nullptr);
        player = battle->getPlayer()->getComponent<PlayerConfig>();
    }

    // One frame of play: the player kept standing and armed, the finger's part of the shot cycle,
    // the enemies of the wave made mortal once, `keepAlive` (when set) kept standing.
    void play(Character* keepAlive = nullptr) {
        player->setHp(1000000);
        if (player->getArrowCount() < 2) {
            int refill = -1;
            sendEvent(EventId::ARROWS_CHANGED, &refill);
        }
        for (Character* enemy : battle->getAliveEnemies()) {
            auto* config = enemy->getComponent<PlayerConfig>();
            if (config == nullptr) continue;
            if (enemy == keepAlive) {
                config->setHp(config->getMaxHp());
            } else if (std::find(_mortal.begin(), _mortal.end(), enemy) == _mortal.end()) {
                config->setHp(kMortalHp);
                _mortal.push_back(enemy);
            }
        }
        const int phase = _frame++ % kShotFrames;
        if (phase == 0) {
            _pull = aimAtNext();
            if (_pull) {
                press(0, kGrip);
                moveTo(0, kGrip - *_pull * 0.5f);
                moveTo(0, kGrip - *_pull);
            }
        } else if (phase == kReleaseFrame && _pull) {
            lift(0, kGrip - *_pull);
            _pull.reset();
        }
        frames(1);
    }

    // The pull through the head of the next enemy of the wave, in turn.
    std::optional<engine::Vec2> aimAtNext() {
        const std::vector<Character*>& enemies = battle->getAliveEnemies();
        if (enemies.empty()) return std::nullopt;
        Character* target = enemies[static_cast<size_t>(_shot++) % enemies.size()];
        auto* body = target->getComponent<PlayerPhysics>();
        auto* shooter = battle->getPlayer()->getComponent<PlayerPhysics>();
        if (body == nullptr || shooter == nullptr || body->getHitBoxes().empty()) return std::nullopt;
        const b2Fixture* head = body->getHitBoxes()[0];
        if (head->GetShape()->GetType() != b2Shape::e_polygon) return std::nullopt;
        const b2Vec2 c =
            head->GetBody()->GetWorldPoint(static_cast<const b2PolygonShape*>(head->GetShape())->m_centroid);
        const float ptm = GamePhysicsWorld::kPointsPerMetre;
        return ShotSolver::bestDragThrough(*shooter, engine::Vec2(c.x * ptm, c.y * ptm), 15, 75, 45);
    }

    GameLayer* battle = nullptr;
    PlayerConfig* player = nullptr;

private:
    std::vector<Character*> _mortal;
    std::optional<engine::Vec2> _pull;
    int _frame = 0;
    int _shot = 0;
};

TEST_F(BattleFrameAllocation, TheSecondWavesFramesAllocateNothing) {
    // The first wave fought to its end warms every pool.
    for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) play();
    ASSERT_FALSE(battle->getAliveEnemies().empty()) << "the first wave came";
    for (int i = 0; i < 3600 && battle->getWaveIndex() == 0; ++i) {
        play();
        if (i % 120 == 0)
            printf("frame %d wave %d alive %zu over %d top %s arrows %d hp0 %d\n", i, battle->getWaveIndex(),
                   battle->getAliveEnemies().size(), battle->isGameOver(), top().c_str(),
                   battle->getArrowCount(),
                   battle->getAliveEnemies().empty()
                       ? -1
                       : battle->getAliveEnemies()[0]->getComponent<PlayerConfig>()->getHp());
    }
    ASSERT_EQ(battle->getWaveIndex(), 1) << "the first wave was won";
    for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) play();
    ASSERT_GE(battle->getAliveEnemies().size(), 2u) << "the second wave came";
    Character* last = battle->getAliveEnemies().back();
    for (int i = 0; i < 60; ++i) play(last);

    const size_t before = battle->getAliveEnemies().size();
    const int frames = 900;
    AllocationCounter counter(40000);
    for (int i = 0; i < frames; ++i) play(last);
    const size_t allocations = counter.count();
    EXPECT_EQ(allocations, 0u) << allocations << " allocations in " << frames << " frames:\n"
                               << counter.describeStacks(getenv("AF_DEPTH") ? atoi(getenv("AF_DEPTH")) : 10);
    EXPECT_LT(battle->getAliveEnemies().size(), before) << "enemies died while counting";
}

}  // namespace
}  // namespace battle_layer
