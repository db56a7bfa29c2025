// Bosses 9, 11, 12, 13 and 14 with their real skeletons, records and sounds in the arena against
// the player, who aims solved shots at them: what makes each that boss, seen in a fight.
#include <algorithm>
#include <set>
#include <utility>

#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/object/PhysicBlockShiled.h"
#include "game/battle/object/PhysicsWoodLog.h"
#include "game/battle/object/ReflectGround.h"
#include "game/enemies/boss/Boss09BulletPhysics.h"
#include "game/enemies/boss/Boss11.h"
#include "game/enemies/boss/Boss12.h"
#include "game/enemies/boss/Boss13.h"
#include "game/enemies/boss/Boss14.h"
#include "game/enemies/boss/Boss9.h"
#include "tests/game/enemies/arena/ArenaHarness.h"

namespace {

class ArenaB : public arena::ArenaTest {
protected:
    void TearDown() override {
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        arena::ArenaTest::TearDown();
    }
};

TEST_F(ArenaB, Boss9FireBallsFlyStraightBetweenItsWallsAndStrikeThePlayer) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_09");
    ASSERT_NE(boss.as<Boss9>(), nullptr);
    frames(1);
    EXPECT_EQ(inWorld<ReflectGround>().size(), 4u);

    // Its shots are fire balls on the "attack" event: untouched by gravity, they keep their line
    // until they strike; the player is hurt by one within a few shots.
    const int hp = player.config->getHp();
    std::set<Boss09BulletPhysics*> seen;
    for (int f = 0; f < 60 * 16 && player.config->getHp() == hp; ++f) {
        std::vector<std::pair<Boss09BulletPhysics*, engine::Vec2>> before;
        for (Boss09BulletPhysics* ball : inWorld<Boss09BulletPhysics>()) {
            seen.insert(ball);
            if (!ball->isStopped()) before.emplace_back(ball, ball->getCurrentVelocity());
        }
        frames(1);
        const std::vector<Boss09BulletPhysics*> now = inWorld<Boss09BulletPhysics>();
        for (const auto& [ball, v] : before) {
            if (std::find(now.begin(), now.end(), ball) == now.end() || ball->isStopped() ||
                v == engine::Vec2())
                continue;
            // Straight and unslowed: only a wall turns it, and then without loss.
            EXPECT_NEAR(ball->getCurrentVelocity().length(), v.length(), 0.01f * v.length());
        }
    }
    EXPECT_FALSE(seen.empty()) << "boss 9 threw no fire ball";
    EXPECT_LT(player.config->getHp(), hp) << "no fire ball struck the player";
}

TEST_F(ArenaB, Boss9FireBallIsShotDownByThreeArrows) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_09", kEnemyX, kActorY, {{"delay", engine::Value(60.0f)}});
    ASSERT_NE(boss.as<Boss9>(), nullptr);
    frames(1);
    // A ball of the boss hangs still in the middle of the arena; the player shoots at it.
    engine::Node* node = boss.as<Boss9>()->createBullet(engine::Vec2());
    node->setPosition(engine::Vec2(640.0f, 330.0f));
    worldNode->addChild(node, 1);
    auto* ball = node->getComponent<Boss09BulletPhysics>();
    frames(1);
    for (int shot = 1; shot <= 3; ++shot) {
        ASSERT_EQ(inWorld<Boss09BulletPhysics>().size(), 1u) << "before arrow " << shot;
        ASSERT_TRUE(shootAt(player, node->getPosition(), 30));
        runUntil([&] { return inWorld<Boss09BulletPhysics>().empty() || ball->getHitsLeft() < 4 - shot; },
                 2.0f);
        frames(30);
    }
    EXPECT_TRUE(inWorld<Boss09BulletPhysics>().empty());
}

TEST_F(ArenaB, Boss11HidesInItsShieldForItsDuration) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_11", kEnemyX, kActorY, {{"delay", engine::Value(60.0f)}});
    Boss11* shieldBearer = boss.as<Boss11>();
    ASSERT_NE(shieldBearer, nullptr);
    // "delay" 8 s, "duration" 3 s: up from about 8 s to 11 s.
    ASSERT_TRUE(
        runUntil([&] { return boss.node->getChildByName(PlayerPhysics::kShieldName) != nullptr; }, 8.5f));
    // Shots at its body stop on the shield and the boss takes nothing.
    const int hp = boss.config->getHp();
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 1)));
    run(1.5f);
    EXPECT_EQ(boss.config->getHp(), hp) << "a shot went through the shield";
    ASSERT_NE(boss.node->getChildByName(PlayerPhysics::kShieldName), nullptr) << "the shield gave way";
    ASSERT_TRUE(
        runUntil([&] { return boss.node->getChildByName(PlayerPhysics::kShieldName) == nullptr; }, 2.0f));
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 1)));
    run(1.5f);
    EXPECT_LT(boss.config->getHp(), hp);
}

TEST_F(ArenaB, Boss12LaserLeavesItsMuzzleLevelAndStrikesThePlayer) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_12");
    ASSERT_NE(boss.as<Boss12>(), nullptr);
    const int hp = player.config->getHp();
    ASSERT_TRUE(runUntil([&] { return !inWorld<EnemyBulletPhysics>().empty(); }, 5.0f)) << "no laser";
    frames(1);
    EnemyBulletPhysics* laser = inWorld<EnemyBulletPhysics>().front();
    EXPECT_EQ(inWorld<EnemyBulletPhysics>().size(), 1u);
    EXPECT_NEAR(laser->getLaunchPosition().x, kEnemyX - 112.0f, 0.01f);
    EXPECT_NEAR(laser->getLaunchPosition().y, kActorY + 100.0f, 0.01f);
    EXPECT_EQ(laser->getLaunchVelocity().y, 0.0f);
    EXPECT_LT(laser->getLaunchVelocity().x, 0.0f);
    laser->retain();
    while (laser->getOwner() != nullptr && !laser->isStopped()) {
        frames(1);
        if (laser->getOwner() != nullptr) {
            ASSERT_NEAR(laser->getOwner()->getPositionY(), kActorY + 100.0f, 0.01f);
        }
    }
    laser->release();
    run(0.1f);
    EXPECT_LT(player.config->getHp(), hp) << "the laser passed the player by";
}

TEST_F(ArenaB, Boss13HealsOnceWhenTheFightTurnsAgainstIt) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_13", kEnemyX, kActorY, {{"delay", engine::Value(60.0f)}});
    auto* healer = boss.as<Boss13>();
    ASSERT_NE(healer, nullptr);
    // "hp_percent_active" 40, "heal_to_percent" 70: a fight brought it to half, then body shots
    // (a head shot from there would end it).
    const int full = boss.config->getMaxHp();
    boss.config->setHp(full / 2);
    for (int shot = 0; shot < 4 && !healer->isHealed(); ++shot) {
        ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 1)));
        run(1.5f);
    }
    ASSERT_TRUE(healer->isHealed()) << "never fell below 40 %";
    EXPECT_GE(boss.config->getHp(), full * 70 / 100 - 1);
    // Brought low again, it heals no more.
    boss.config->setHp(full * 30 / 100);
    run(1.0f);
    EXPECT_EQ(boss.config->getHp(), full * 30 / 100);
}

TEST_F(ArenaB, Boss14TakesOnlyHeadShotsAndRegrowsItsLogs) {
    scenes::Actor player = makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_14", kEnemyX, kActorY, {{"delay", engine::Value(60.0f)}});
    auto* guardian = boss.as<Boss14>();
    ASSERT_NE(guardian, nullptr);
    frames(1);
    const size_t standing = guardian->getLogs().size();
    ASSERT_EQ(standing, 3u);
    ASSERT_EQ(inWorld<PhysicsWoodLog>().size(), standing);

    // Hits on the body do nothing; on the head they hurt, as head shots.
    const int hp = boss.config->getHp();
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 1), 55));
    run(1.5f);
    EXPECT_EQ(boss.config->getHp(), hp);
    ASSERT_TRUE(shootAt(player, boxCentre(boss.ai, 0), 55));
    run(1.5f);
    EXPECT_LT(boss.config->getHp(), hp);
    EXPECT_EQ(boss.config->getLastHitInfo().hitPart, 0);

    // The player splits every log; "delay" (6 s) after the last one a full set stands again.
    for (int shot = 0; shot < 20 && !inWorld<PhysicsWoodLog>().empty(); ++shot) {
        PhysicsWoodLog* log = inWorld<PhysicsWoodLog>().front();
        ASSERT_TRUE(shootAt(player, log->getOwner()->getPosition(), 35));
        run(1.2f);
    }
    ASSERT_TRUE(inWorld<PhysicsWoodLog>().empty()) << "the logs withstood twenty arrows";
    run(5.5f);
    EXPECT_TRUE(inWorld<PhysicsWoodLog>().empty());
    ASSERT_TRUE(runUntil([&] { return inWorld<PhysicsWoodLog>().size() == standing; }, 1.0f));
}

}  // namespace
