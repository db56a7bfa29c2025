// Boss 17 and its drone: "delay" seconds after set-up one drone leaves the launch bay (the boss
// arrow's offset from the ground) and flies to a post while "active" plays, then shoots at once at
// every shot delay with the post's ranges; one drone at a time, the next "delay" seconds after a
// drone's death; the drone dies with the boss.
#include "game/enemies/boss/Boss17.h"

#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/enemies/boss/Boss17Drone.h"
#include "tests/game/enemies/boss/Boss15to20Scene.h"

namespace {

using boss_test::Boss15to20Scene;
using boss_test::Enemy;

class Boss17Test : public Boss15to20Scene {
protected:
    float untilDrone(const Boss17* boss, float seconds) {
        return runUntil([&] { return boss->getDrone() != nullptr; }, seconds);
    }
    size_t bullets() const { return inWorld<EnemyBulletPhysics>().size(); }
};

TEST_F(Boss17Test, TheDroneFliesFromTheBayToItsPostAndShoots) {
    // "delay" 2 s, one post (-300, 300) from the ground with angles -5..-5 and force 90; the drone's
    // own shot delay is 1.5 s.
    const Enemy e = makeEnemy("boss_17");
    auto* boss = e.as<Boss17>();
    ASSERT_NE(boss, nullptr);
    const engine::Vec2 g = e.node->getGroundNode()->getPosition();
    EXPECT_NEAR(untilDrone(boss, 2.5f), 2.0f - kFrame, 2.0f * kFrame);
    auto* node = static_cast<Character*>(boss->getDrone());
    EXPECT_EQ(node->getParent(), worldNode) << "beside the boss";
    EXPECT_FALSE(node->isGroundEnabled());
    frames(1);  // set up
    const Enemy drone = describe(node);
    auto* ai = drone.as<Boss17Drone>();
    ASSERT_NE(ai, nullptr);
    // Facing the player on the left, the bay is 40 points to the boss's left and 110 up.
    EXPECT_LT(node->getPosition().distance(g + engine::Vec2(-40, 110)), 15.0f) << "leaves from the bay";
    EXPECT_TRUE(ai->isMoving());
    EXPECT_EQ(drone.playing(0), "active");
    EXPECT_EQ(ai->getTarget(), g + engine::Vec2(-300, 300));
    EXPECT_EQ(drone.config->getShotAngleMin(), -5);
    EXPECT_EQ(drone.config->getShotForceMax(), 90);
    EXPECT_EQ(timesPlayed("sfx_drone_appear.mp3"), 1);

    run(0.5f);  // half way: the body flies with the node
    const b2Vec2 body = ai->getBody()->GetPosition();
    EXPECT_NEAR(body.x * 32.0f, node->getPositionX(), 0.5f);
    EXPECT_NEAR(body.y * 32.0f, node->getPositionY(), 0.5f);

    ASSERT_GE(runUntil([&] { return !ai->isMoving(); }, 0.6f), 0.0f);
    EXPECT_EQ(node->getPosition(), ai->getTarget());
    EXPECT_EQ(drone.playing(0), "idle");

    // Its first shot 1.5 s after it came, at once: no sweep, no animation to wait for.
    const size_t before = bullets();
    EXPECT_GE(runUntil([&] { return bullets() > before; }, 0.6f), 0.0f);
    EXPECT_EQ(timesPlayed("sfx_drone_atk.mp3"), 1);
    EXPECT_FALSE(ai->isAiming());
}

TEST_F(Boss17Test, OneDroneAtATimeTheNextComesDelayAfterItsDeath) {
    const Enemy e = makeEnemy("boss_17");
    auto* boss = e.as<Boss17>();
    ASSERT_GE(untilDrone(boss, 2.5f), 0.0f);
    engine::Node* first = boss->getDrone();
    run(6.0f);
    EXPECT_EQ(boss->getDrone(), first);
    EXPECT_EQ(livingNamed(Boss17::kDroneName).size(), 1u);

    const Enemy drone = describe(static_cast<Character*>(first));
    drone.config->takeDamage(drone.hp() + 100, false);
    EXPECT_EQ(boss->getDrone(), nullptr);
    EXPECT_EQ(timesPlayed("sfx_drone_die.mp3"), 1);
    EXPECT_NEAR(untilDrone(boss, 2.5f), 2.0f, 2.0f * kFrame);
    EXPECT_EQ(livingNamed(Boss17::kDroneName).size(), 1u);

    // A drone taken away alive counts as gone too, and the boss never reaches the freed node.
    boss->getDrone()->removeFromParent();
    frames(2);
    EXPECT_EQ(boss->getDrone(), nullptr);
    EXPECT_NEAR(untilDrone(boss, 2.5f), 2.0f, 3.0f * kFrame);
}

TEST_F(Boss17Test, TheDroneDiesWithTheBossAndNoneComesAfter) {
    for (bool byArrow : {true, false}) {
        SCOPED_TRACE(byArrow ? "an arrow" : "damage over time");
        const Enemy e = makeEnemy("boss_17");
        auto* boss = e.as<Boss17>();
        ASSERT_GE(untilDrone(boss, 2.5f), 0.0f);
        frames(1);
        const Enemy drone = describe(static_cast<Character*>(boss->getDrone()));
        if (byArrow) {
            strike(e, 0, e.hp() + 100);
        } else {
            e.config->takeDamage(e.hp() + 100, false);
        }
        EXPECT_TRUE(drone.state->isDead());
        EXPECT_EQ(boss->getDrone(), nullptr);
        run(6.0f);  // both taken away by now
        EXPECT_TRUE(livingNamed(Boss17::kDroneName).empty());
    }
}

TEST_F(Boss17Test, ADroneKilledWithTheBossBeforeItsFirstFrameStillLeavesTheField) {
    const Enemy e = makeEnemy("boss_17");
    auto* boss = e.as<Boss17>();
    ASSERT_GE(untilDrone(boss, 2.5f), 0.0f);
    auto* node = static_cast<Character*>(boss->getDrone());
    node->retain();                             // to look at it after it has gone
    e.config->takeDamage(e.hp() + 100, false);  // the drone is not set up yet
    frames(1);
    const Enemy drone = describe(node);
    EXPECT_TRUE(drone.state->isDead());
    EXPECT_EQ(drone.playing(0), "die") << "its set-up does not cut the death short";
    run(6.0f);
    EXPECT_EQ(node->getParent(), nullptr) << "gone after its death";
    node->release();
}

TEST_F(Boss17Test, FrozenTheBossSendsNoDrone) {
    const Enemy e = makeEnemy("boss_17");
    auto* boss = e.as<Boss17>();
    e.config->takeDebuff(EquipmentPassiveInfo{EquipmentPassiveType::FREEZE, 0, 1.0f});
    EXPECT_NEAR(untilDrone(boss, 3.5f), 3.0f, 3.0f * kFrame) << "2 s of delay after 1 s frozen";
}

}  // namespace
