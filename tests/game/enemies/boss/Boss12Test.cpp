// Boss 12: one level laser per shot from its muzzle, 112 points ahead and 100 up, on the
// "shot_lazer" event, whatever its bow's arrows per shot.
#include <cmath>
#include <set>

#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/enemies/boss/Boss12.h"
#include "tests/game/enemies/boss/Boss9to14Scene.h"

namespace {

class Boss12Test : public boss_test::Boss9to14Scene {
protected:
    std::vector<EnemyBulletPhysics*> lasers() const { return inWorld<EnemyBulletPhysics>(); }
};

struct Facing {
    const char* name;
    float bossX;
    float playerX;
    float side;  // +1 right, -1 left
};

TEST_F(Boss12Test, LaserLeavesTheMuzzleAndFliesLevelTowardsThePlayer) {
    for (const Facing& facing :
         {Facing{"left", 1000.0f, 200.0f, -1.0f}, Facing{"right", 300.0f, 1100.0f, 1.0f}}) {
        SCOPED_TRACE(facing.name);
        facePlayerAt(facing.playerX);
        auto boss = makeBoss<Boss12>("boss_12", facing.bossX, 180.0f);
        ASSERT_GE(runUntil([&] { return !lasers().empty(); }, 1.6f), 0.0f);
        frames(1);
        EnemyBulletPhysics* laser = lasers().front();
        const engine::Vec2 muzzle(facing.bossX + facing.side * 112.0f, 280.0f);
        EXPECT_NEAR(laser->getLaunchPosition().x, muzzle.x, 0.01f);
        EXPECT_NEAR(laser->getLaunchPosition().y, muzzle.y, 0.01f);
        // The shot's horizontal speed (30 degrees, 100 x 8 points per second), none upwards.
        EXPECT_NEAR(laser->getLaunchVelocity().x, facing.side * 800.0f * std::cos(0.5235988f), 0.5f);
        EXPECT_EQ(laser->getLaunchVelocity().y, 0.0f);
        for (int i = 0; i < 20; ++i) {
            frames(1);
            ASSERT_NEAR(laser->getOwner()->getPositionY(), 280.0f, 0.01f) << "frame " << i;
            ASSERT_NEAR(laser->getCurrentVelocity().y, 0.0f, 0.01f) << "frame " << i;
        }
        EXPECT_GT((laser->getOwner()->getPositionX() - muzzle.x) * facing.side, 200.0f);
        EXPECT_FALSE(laser->allowStick());
        for (const std::string& sound : laser->getHitInfo().sounds) EXPECT_EQ(sound, "sfx_lazeimpact_human");
        boss.node->removeFromParent();
        for (EnemyBulletPhysics* old : lasers()) old->getOwner()->removeFromParent();
    }
}

TEST_F(Boss12Test, ThreeArrowBowStillFiresOneLaserPerShot) {
    facePlayerAt(200.0f);
    auto boss = makeBoss<Boss12>("boss_12", 1060.0f, 180.0f);
    ASSERT_EQ(boss.config->getWeapon().multipleShot, 3);
    // Two shots, a second apart; every laser seen in the air is counted once.
    std::set<EnemyBulletPhysics*> seen;
    bool idleAfterFirst = false;
    for (int i = 0; i < static_cast<int>(2.4f / kFrame); ++i) {
        frames(1);
        for (EnemyBulletPhysics* laser : lasers()) seen.insert(laser);
        if (seen.size() == 1 && boss.state->getCurrentState() == State::Idle) idleAfterFirst = true;
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(timesPlayed("sfx_boss12_atk.mp3"), 2);
    // The attack animation ends with the boss back in idle, the shot over.
    EXPECT_TRUE(idleAfterFirst);
    EXPECT_FALSE(boss.ai->isAttacking());
}

TEST_F(Boss12Test, ShotWithoutHorizontalSpeedFiresNothing) {
    // Straight up: a laser flying level at no speed would hang at the muzzle for good.
    facePlayerAt(200.0f);
    auto boss = makeBoss<Boss12>("boss_12", 1060.0f, 180.0f, {{"angle_range", engine::Value("90,90")}});
    run(2.0f);
    EXPECT_TRUE(lasers().empty());
    EXPECT_FALSE(boss.ai->isAttacking());
    EXPECT_EQ(timesPlayed("sfx_boss12_atk.mp3"), 0);
}

}  // namespace
