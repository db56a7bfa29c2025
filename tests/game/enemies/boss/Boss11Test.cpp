// Boss 11: an unbreakable shield for "duration" seconds every "delay" seconds, the count stopped
// while the boss is frozen.
#include "game/battle/object/PhysicBlockShiled.h"
#include "game/enemies/boss/Boss11.h"
#include "tests/game/enemies/boss/Boss9to14Scene.h"

namespace {

class Boss11Test : public boss_test::Boss9to14Scene {
protected:
    // The boss's shield, or null.
    static PhysicBlockShiled* shieldOf(const boss_test::BossActor<Boss11>& boss) {
        engine::Node* shield = boss.node->getChildByName(PlayerPhysics::kShieldName);
        return shield != nullptr ? dynamic_cast<PhysicBlockShiled*>(shield->getComponent<PhysicsComponent>())
                                 : nullptr;
    }
    // Seconds from now until the shield is up (or down), at most `limit`; -1 when it never changes.
    float secondsUntil(const boss_test::BossActor<Boss11>& boss, bool up, float limit) {
        for (int i = 0; i <= static_cast<int>(limit / kFrame); ++i) {
            if ((shieldOf(boss) != nullptr) == up) return static_cast<float>(i) * kFrame;
            frames(1);
        }
        return -1.0f;
    }
};

TEST_F(Boss11Test, ShieldComesEveryDelayForItsDurationAndNothingWearsItDown) {
    // "delay" 2 s, "duration" 1 s; the boss's first frame has passed.
    auto boss = makeBoss<Boss11>("boss_11", 1060.0f, 180.0f, {{"delay", engine::Value(100.0f)}});
    EXPECT_NEAR(secondsUntil(boss, true, 3.0f), 2.0f - kFrame, 1.5f * kFrame);
    PhysicBlockShiled* shield = shieldOf(boss);
    ASSERT_NE(shield, nullptr);
    frames(1);
    float up = kFrame;  // seconds the shield has stood
    EXPECT_EQ(shield->getHp(), -1);
    // Arrows strike it and it holds.
    std::vector<PlayerBulletPhysics*> arrows;
    std::vector<float> stoppedAt(3, 0.0f);  // x, points
    for (int i = 0; i < 3; ++i) {
        arrows.push_back(fireArrow(engine::Vec2(700.0f, 280.0f + 20.0f * static_cast<float>(i)),
                                   engine::Vec2(900.0f, 0.0f)));
        arrows.back()->retain();  // looked at after they have gone
    }
    for (int frame = 0; frame < 24; ++frame) {
        frames(1);
        for (size_t i = 0; i < 3; ++i) {
            if (arrows[i]->isStopped() && stoppedAt[i] == 0.0f && arrows[i]->getOwner() != nullptr) {
                stoppedAt[i] = arrows[i]->getOwner()->getPositionX();
            }
        }
    }
    up += 24.0f * kFrame;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(arrows[i]->isStopped());
        EXPECT_GT(stoppedAt[i], 700.0f);
        EXPECT_LT(stoppedAt[i], 1060.0f - 120.0f);  // on the shield's rim
        arrows[i]->release();
    }
    EXPECT_EQ(shieldOf(boss), shield);
    EXPECT_EQ(boss.hp(), boss.config->getMaxHp());
    EXPECT_NEAR(up + secondsUntil(boss, false, 2.0f), 1.0f, 2.0f * kFrame);
    // The count restarted when the shield rose: the next one comes 2 s after the first.
    EXPECT_NEAR(secondsUntil(boss, true, 2.0f), 1.0f, 2.0f * kFrame);
}

TEST_F(Boss11Test, FrozenBossHoldsItsCount) {
    auto boss = makeBoss<Boss11>("boss_11", 1060.0f, 180.0f, {{"delay", engine::Value(100.0f)}});
    run(1.0f);
    freeze(boss.config, 2.0f);
    // One second was left; the freeze holds it for two.
    EXPECT_NEAR(secondsUntil(boss, true, 4.0f), 3.0f, 3.0f * kFrame);
}

TEST_F(Boss11Test, WithoutSettingsNoShieldEverComes) {
    auto boss = makeBoss<Boss11>("boss_11", 1060.0f, 180.0f, {{"skill", engine::Value(0)}});
    EXPECT_EQ(boss.ai->getPeriod(), 0.0f);
    EXPECT_LT(secondsUntil(boss, true, 6.0f), 0.0f);
}

}  // namespace
