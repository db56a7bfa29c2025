// Boss 13: one heal when its hit points fall below the threshold, none while frozen.
#include "game/enemies/boss/Boss13.h"
#include "tests/game/enemies/boss/Boss9to14Scene.h"

namespace {

class Boss13Test : public boss_test::Boss9to14Scene {
protected:
    // Threshold 50 %, heal to 80 %, 1000 hit points at the first stage.
    boss_test::BossActor<Boss13> makeHealer(const engine::ValueMap& extra = {
                                                {"delay", engine::Value(100.0f)}}) {
        auto boss = makeBoss<Boss13>("boss_13", 1060.0f, 180.0f, extra);
        EXPECT_EQ(boss.config->getMaxHp(), 1000);
        return boss;
    }
};

TEST_F(Boss13Test, HealsOnceBelowTheThreshold) {
    auto boss = makeHealer();
    boss.config->setHp(500);  // 50 %: not below
    frames(1);
    EXPECT_EQ(boss.hp(), 500);
    EXPECT_FALSE(boss.ai->isHealed());

    // 499 is the first whole value under half of 1000, and one frame is enough for the heal, which
    // lifts the boss to 80 % of its maximum, 800.
    boss.config->setHp(499);
    frames(1);
    EXPECT_EQ(boss.hp(), 800);
    EXPECT_TRUE(boss.ai->isHealed());

    // The same drop again: a full second of frames shows the heal is spent, not just late.
    boss.config->setHp(499);
    run(1.0f);
    EXPECT_EQ(boss.hp(), 499);
}

TEST_F(Boss13Test, NoHealWhileFrozen) {
    auto boss = makeHealer();
    // The freeze must come before the drop, or the next frame would heal.
    freeze(boss.config, 1.0f);
    boss.config->setHp(300);
    run(0.9f);
    EXPECT_EQ(boss.hp(), 300);
    // 1.1 s in all outlasts the 1 s freeze; the heal was held back, not lost.
    run(0.2f);
    EXPECT_EQ(boss.hp(), 800);
}

TEST_F(Boss13Test, WithoutSettingsItNeverHeals) {
    // This map replaces the default argument whole, so "delay" is given again.
    auto boss = makeHealer({{"delay", engine::Value(100.0f)}, {"skill", engine::Value(0)}});
    boss.config->setHp(1);
    run(1.0f);
    EXPECT_EQ(boss.hp(), 1);
    EXPECT_FALSE(boss.ai->isHealed());
}

}  // namespace
