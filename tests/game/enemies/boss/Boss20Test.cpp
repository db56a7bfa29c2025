// Boss 20: the shield goes up on the first frame for "duration" seconds, down for "delay" seconds,
// and so on; while it is up only head hits hurt, each as a head shot; the shield object is a plain
// ground from the "shield" slot's polygon, a child of the boss, gone when the shield drops; after a
// shot the boss stays in state -1.
#include "game/enemies/boss/Boss20.h"

#include "game/battle/component/CollisionCategory.h"
#include "game/battle/object/PhysicsGround.h"
#include "tests/game/enemies/boss/Boss15to20Scene.h"

namespace {

using boss_test::Boss15to20Scene;
using boss_test::Enemy;

class Boss20Test : public Boss15to20Scene {
protected:
    // The shield ground's fixture bounds in the world node (points).
    static engine::Rect shieldBounds(const Boss20* boss) {
        engine::Node* shield = boss->getShieldObject();
        auto* ground = shield != nullptr ? shield->getComponent<PhysicsGround>() : nullptr;
        b2Body* body = ground != nullptr ? ground->getBody() : nullptr;
        if (body == nullptr || body->GetFixtureList() == nullptr) {
            ADD_FAILURE() << "no shield body";
            return engine::Rect();
        }
        return boundsOf(body->GetFixtureList());
    }
};

TEST_F(Boss20Test, ShieldTakesTurnsFromTheFirstFrame) {
    // Data: duration 3 s up, delay 2 s down.
    const Enemy e = makeEnemy("boss_20");
    auto* boss = e.as<Boss20>();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isShieldUp()) << "up on the first frame";
    EXPECT_EQ(e.playing(1), "active_shield");
    EXPECT_EQ(boss->getShieldObject(), nullptr) << "the shield stands once it is raised";

    // "active_shield" lasts 0.6 s; then the shield object stands in front of the boss.
    run(0.65f);
    ASSERT_NE(boss->getShieldObject(), nullptr);
    EXPECT_EQ(boss->getShieldObject()->getParent(), e.node);
    EXPECT_EQ(timesPlayed("sfx_boss20_shield.mp3"), 1);
    // The slot's box is x 60..150, y 20..280; facing the player on the left it is mirrored.
    const engine::Rect bounds = shieldBounds(boss);
    EXPECT_NEAR(bounds.getMinX(), kBossX - 150.0f, 1.0f);
    EXPECT_NEAR(bounds.getMaxX(), kBossX - 60.0f, 1.0f);
    EXPECT_NEAR(bounds.getMinY(), kBossY + 20.0f, 1.0f);
    EXPECT_NEAR(bounds.getMaxY(), kBossY + 280.0f, 1.0f);
    // It stops the player's arrows, not the boss's own, which leave from behind it.
    const b2Filter filter =
        boss->getShieldObject()->getComponent<PhysicsGround>()->getBody()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.maskBits, CollisionCategory::kPlayerArrow);

    const float down = runUntil([&] { return !boss->isShieldUp(); }, 3.0f);
    // The turn comes on the first frame after the timer has run out.
    EXPECT_NEAR(0.65f + down, 3.0f, 3.0f * kFrame) << "up for the duration";
    EXPECT_EQ(e.playing(1), "");
    frames(1);  // the shield removes itself through an action
    EXPECT_EQ(boss->getShieldObject(), nullptr);
    for (engine::Node* child : e.node->getChildren())
        EXPECT_EQ(child->getComponent<PhysicsGround>(), nullptr);

    const float up = runUntil([&] { return boss->isShieldUp(); }, 2.5f);
    EXPECT_NEAR(kFrame + up, 2.0f, 3.0f * kFrame) << "down for the delay";
    EXPECT_EQ(e.playing(1), "active_shield");
}

TEST_F(Boss20Test, WhileShieldedOnlyHeadHitsHurtEachAsAHeadShot) {
    const Enemy e = makeEnemy("boss_20");
    auto* boss = e.as<Boss20>();
    ASSERT_TRUE(boss != nullptr && boss->isShieldUp());
    const int full = e.hp();

    strike(e, 1, 10);
    EXPECT_EQ(e.hp(), full) << "the body is behind the shield";
    strike(e, 0, 10);
    const int headDamage = full - e.hp();
    EXPECT_GT(headDamage, 0);
    EXPECT_EQ(timesPlayed("sfx_headshot.mp3"), 1);
    // The head hit's flash took the shield's track in the middle of the raise: it still stands.
    run(0.9f);
    EXPECT_NE(boss->getShieldObject(), nullptr);

    ASSERT_GE(runUntil([&] { return !boss->isShieldUp(); }, 3.5f), 0.0f);
    const int open = e.hp();
    strike(e, 1, 10);
    const int bodyDamage = open - e.hp();
    EXPECT_GT(bodyDamage, 0) << "open, the body takes hits";
    EXPECT_GT(headDamage, bodyDamage) << "a shielded head hit counts as a head shot";
}

TEST_F(Boss20Test, StaysInNoStateAfterItsShot) {
    const Enemy e = makeEnemy("boss_20", {{"delay", engine::Value(2.0f)}});
    ASSERT_GE(runUntil([&] { return e.state->getCurrentState() == State::Attack; }, 2.1f), 0.0f);
    ASSERT_GE(runUntil([&] { return e.state->getCurrentState() == State::None; }, 0.4f), 0.0f);
    run(0.6f);  // past the end of the 0.5 s attack
    EXPECT_EQ(e.state->getCurrentState(), State::None);
    EXPECT_EQ(e.playing(0), "attack") << "holding the attack's last pose";
    // The next shot starts from there.
    EXPECT_GE(runUntil([&] { return e.state->getCurrentState() == State::Attack; }, 1.5f), 0.0f);
}

TEST_F(Boss20Test, FrozenTheShieldHoldsAndTheDeadRaiseNoShield) {
    const Enemy e = makeEnemy("boss_20");
    auto* boss = e.as<Boss20>();
    ASSERT_NE(boss, nullptr);
    e.config->takeDebuff(EquipmentPassiveInfo{EquipmentPassiveType::FREEZE, 0, 2.0f});
    run(4.0f);  // 3 s up, of which 2 s frozen
    EXPECT_TRUE(boss->isShieldUp());
    ASSERT_GE(runUntil([&] { return !boss->isShieldUp(); }, 1.5f), 0.0f);

    e.config->takeDamage(e.hp() + 100, false);
    ASSERT_TRUE(e.state->isDead());
    run(3.0f);
    EXPECT_FALSE(boss->isShieldUp());
    EXPECT_EQ(boss->getShieldObject(), nullptr);
}

TEST_F(Boss20Test, KilledWhileRaisingItsShieldItRaisesNone) {
    const Enemy e = makeEnemy("boss_20");  // the raise starts on its first frame
    auto* boss = e.as<Boss20>();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(e.playing(Boss20::kShieldTrack), Boss20::kShieldAnimation);
    e.config->takeDamage(e.hp() + 100, false);
    ASSERT_TRUE(e.state->isDead());
    run(2.0f);  // well past the raise
    EXPECT_EQ(boss->getShieldObject(), nullptr) << "no shield stands before a dead boss";
    EXPECT_EQ(timesPlayed("sfx_boss20_shield.mp3"), 0);
}

TEST_F(Boss20Test, ASkeletonWithoutTheShieldPartsSaysSoOnceAndKeepsTakingTurns) {
    // The drone's skeleton has neither "active_shield" nor a "shield" slot.
    const Enemy e = makeEnemy(
        "boss_20", {{"animation", engine::Value(engine::ValueMap{{"name", engine::Value("dronec")},
                                                                 {"skin", engine::Value("default")}})},
                    {"skill", engine::Value(engine::ValueMap{{"delay", engine::Value(0.5f)},
                                                             {"duration", engine::Value(0.5f)}})}});
    auto* boss = e.as<Boss20>();
    ASSERT_NE(boss, nullptr);
    int raises = 0;
    bool wasUp = false;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        if (boss->isShieldUp() && !wasUp) ++raises;
        wasUp = boss->isShieldUp();
    }
    EXPECT_GE(raises, 3) << "the turns go on";
    EXPECT_EQ(boss->getShieldObject(), nullptr);
    EXPECT_EQ(warnings.size(), 2u) << "one line for the raise, one for the slot, not one per turn";
    warnings.clear();
}

}  // namespace
