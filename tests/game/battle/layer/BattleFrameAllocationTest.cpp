// A real battle's frames allocate nothing once its first wave has warmed the pools: stage 165 on
// the game's own screen and files, the player with a three-arrow fan bow and lightning arrows
// (trails, chained bolts) loosing solved head shots through the touch area, the enemies shooting
// back, dying with their gold and gem labels and leaving. Every frame of the second wave after its
// enemies came is counted: hits, damage numbers and head-shot labels, stuck and welded arrows,
// bolts, deaths, drops and the sounds of all of them; then the frames under the pause popup.
// A failure lists the call stacks of the first allocations.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/aim/ShotSolver.h"
#include "game/battle/effect/LightningBolt.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/meta/EquipmentManager.h"
#include "platform/ui/UISettings.h"
#include "tests/game/battle/layer/BattleLayerScene.h"
#include "tests/game/battle/support/AllocationCounter.h"
#include "tests/game/battle/support/WaveReferee.h"

namespace battle_layer {
namespace {

class BattleFrameAllocation : public BattleLayerScene {
protected:
    static constexpr int kStageIndex = 174;  // stage 175: waves of knights, orcs and archers
    static constexpr int kShotFrames = 40;
    static constexpr int kReleaseFrame = 16;
    static constexpr int kCountedFrames = 900;
    // Call stacks shown when something allocates.
    static constexpr size_t kStacksShown = 12;
    // Hit points of an enemy made mortal: a few hits of the fresh player's bow, which the stage's
    // defence brings down to its floor of 1 a hit.
    static constexpr int kMortalHp = 6;

    BattleFrameAllocation() { fixtures = false; }

    void SetUp() override {
        BattleLayerScene::SetUp();
        // The start screen registers the screens' font family before any battle.
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        equip("bow_05", EquipmentType::BOW);      // a fan of three
        equip("arrow_06", EquipmentType::ARROW);  // lightning to a neighbour, sparks behind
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
        if (player->getArrowCount() < 4) {
            int refill = -1;  // the refill's message: the quiver full again
            sendEvent(EventId::ARROWS_CHANGED, &refill);
        }
        wave_referee::keepWaveMortal(*battle, _mortal, keepAlive, kMortalHp);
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
            ++shots;
        }
        frames(1);
        for (engine::Node* child : battle->getWorldNode()->getChildren()) {
            if (dynamic_cast<LightningBolt*>(child) != nullptr) boltsSeen = true;
        }
    }

    // The pull through the head of the next enemy of the wave, in turn.
    std::optional<engine::Vec2> aimAtNext() { return wave_referee::pullAtNextHead(*battle, _shot); }

    // The first wave fought to its end, then the second one come and on the field a second.
    void warmUpOneWave() {
        for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) play();
        ASSERT_FALSE(battle->getAliveEnemies().empty()) << "the first wave came";
        for (int i = 0; i < 3600 && battle->getWaveIndex() == 0; ++i) play();
        ASSERT_EQ(battle->getWaveIndex(), 1) << "the first wave was won";
        for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) play();
        ASSERT_GE(battle->getAliveEnemies().size(), 3u) << "the second wave came";
        last = battle->getAliveEnemies().back();
        for (int i = 0; i < 60; ++i) play(last);
    }

    GameLayer* battle = nullptr;
    PlayerConfig* player = nullptr;
    Character* last = nullptr;  // the second wave's last enemy, kept standing so the wave goes on
    int shots = 0;
    bool boltsSeen = false;

private:
    std::vector<Character*> _mortal;
    std::optional<engine::Vec2> _pull;
    int _frame = 0;
    int _shot = 0;
};

TEST_F(BattleFrameAllocation, ASecondWaveOfHitsDeathsAndDropsAllocatesNothing) {
    warmUpOneWave();
    if (HasFatalFailure()) return;
    const size_t standing = battle->getAliveEnemies().size();
    const int goldBefore = battle->getBattleSummary().goldEarned;
    const int shotsBefore = shots;
    boltsSeen = false;

    AllocationCounter counter(kStacksShown);
    for (int i = 0; i < kCountedFrames; ++i) play(last);
    const size_t allocations = counter.count();
    EXPECT_EQ(allocations, 0u) << allocations << " allocations in " << kCountedFrames << " frames:\n"
                               << counter.describeStacks();

    // The frames were the battle's busy ones.
    EXPECT_GE(shots - shotsBefore, 20);
    EXPECT_LE(battle->getAliveEnemies().size(), standing - 2) << "enemies died while counting";
    EXPECT_GT(battle->getBattleSummary().goldEarned, goldBefore) << "their gold dropped";
    EXPECT_TRUE(boltsSeen) << "lightning struck between them";
    EXPECT_FALSE(battle->isGameOver());
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

TEST_F(BattleFrameAllocation, TheFramesUnderThePausePopupAllocateNothing) {
    warmUpOneWave();
    if (HasFatalFailure()) return;
    // The popup opens over the battle (its screen is made then) and settles.
    battle->onBackPressed();
    ASSERT_EQ(top(), "PauseScene");
    frames(120);

    AllocationCounter counter(kStacksShown);
    frames(kCountedFrames / 3);
    const size_t allocations = counter.count();
    EXPECT_EQ(allocations, 0u) << allocations << " allocations in " << kCountedFrames / 3
                               << " frames under the popup:\n"
                               << counter.describeStacks();
    EXPECT_EQ(top(), "PauseScene");
}

}  // namespace
}  // namespace battle_layer
