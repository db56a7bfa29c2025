// Boss 7's second bow: the first release after each period uses the second bow's pattern (at the
// main bow's launch speed), the next one its own bow again; the period runs while frozen.
#include <cmath>

#include "game/enemies/boss/Boss7.h"
#include "game/meta/EquipmentPassiveInfo.h"
#include "tests/game/enemies/boss/BossFrameScene.h"

namespace {

using boss_test::Enemy;

class Boss7Test : public boss_test::BossFrameScene {
protected:
    struct Release {
        float at = 0.0f;  // seconds after set-up
        std::vector<engine::Vec2> velocities;
    };
    // The releases of `seconds` of battle; a release is the bullets that appear on one frame.
    std::vector<Release> releases(float seconds) {
        std::vector<Release> found;
        const int n = static_cast<int>(seconds / kFrame);
        for (int i = 1; i <= n; ++i) {
            frames(1);
            const std::vector<EnemyBulletPhysics*> fresh = newEnemyBullets();
            if (fresh.empty()) continue;
            Release r;
            r.at = static_cast<float>(i) * kFrame;
            for (EnemyBulletPhysics* b : fresh) r.velocities.push_back(b->getLaunchVelocity());
            found.push_back(r);
        }
        return found;
    }
};

TEST_F(Boss7Test, TheFirstReleaseAfterEachPeriodUsesTheSecondBowOnce) {
    const Enemy boss = makeEnemy(Boss7::kEnemyName);
    const Boss7* b = boss.as<Boss7>();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->getPeriod(), 10.0f);
    EXPECT_EQ(b->getSecondBow().multipleShot, 3);
    EXPECT_FLOAT_EQ(b->getSecondBow().speedRatio, b->getMainBow().speedRatio);

    // Shots every 3 s, each released 0.3 s after it starts (a 30 degree sweep): 3.3, 6.6, 9.9,
    // 13.2 (the first after 10 s), 16.5.
    const std::vector<Release> shots = releases(17.0f);
    ASSERT_EQ(shots.size(), 5u);
    const size_t expected[] = {1, 1, 1, 3, 1};
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].velocities.size(), expected[i]) << "release at " << shots[i].at << " s";
    }
    EXPECT_NEAR(shots[3].at, 13.2f, 0.15f);  // a frame or so late at each shot
    // The fan spreads the second bow's 12 degrees around the aim, at the main bow's speed (8 per
    // point of a 100 point drag).
    const engine::Vec2 middle = shots[3].velocities[1];
    EXPECT_NEAR(middle.length(), 800.0f, 1.0f);
    EXPECT_EQ(middle, shots[2].velocities[0]);
    for (const engine::Vec2& v : shots[3].velocities) EXPECT_LT(v.length(), 1000.0f);
    EXPECT_FALSE(b->isSecondBowArmed());
    EXPECT_EQ(boss.config->getWeapon().multipleShot, 1);
}

TEST_F(Boss7Test, ThePeriodRunsWhileFrozen) {
    const Enemy boss = makeEnemy(Boss7::kEnemyName);
    EquipmentPassiveInfo freeze;
    freeze.type = EquipmentPassiveType::FREEZE;
    freeze.time = 12.0f;
    ASSERT_TRUE(boss.config->takeDebuff(freeze));
    run(10.2f);
    EXPECT_TRUE(boss.config->isFrozen());
    EXPECT_TRUE(boss.as<Boss7>()->isSecondBowArmed());
    EXPECT_EQ(boss.config->getWeapon().multipleShot, 3);
}

TEST_F(Boss7Test, WithoutASecondBowItKeepsItsOwnPattern) {
    const Enemy boss = makeEnemy(Boss7::kEnemyName,
                                 {{"skill", engine::Value(engine::ValueMap{{"delay", engine::Value(4)}})}});
    // Only "delay" replaced by the entry: the table's second bow stays; without the key at all the
    // main bow stands in.
    EXPECT_EQ(boss.as<Boss7>()->getSecondBow().multipleShot, 3);
    const Enemy plain = makeEnemy(Boss7::kEnemyName, {{"skill", engine::Value("{\"delay\": 4}")}}, 900.0f);
    EXPECT_EQ(plain.as<Boss7>()->getSecondBow().multipleShot, 1);
    EXPECT_FLOAT_EQ(plain.as<Boss7>()->getPeriod(), 4.0f);
}

}  // namespace
