// Boss 15: every "delay" seconds it jumps with its platform to the next place in order (relative to
// where its ground stood at set-up), takes that place's ranges where the lists have them, and lets
// no arrow stick for 0.1 s; frozen, the period keeps counting but the jump waits.
#include "game/enemies/boss/Boss15.h"

#include "tests/game/enemies/boss/Boss15to20Scene.h"

namespace {

using boss_test::Boss15to20Scene;
using boss_test::Enemy;

class Boss15Test : public Boss15to20Scene {
protected:
    // Runs until the next jump (the place index moves on); its time, or -1.
    float untilJump(const Boss15* boss, float seconds) {
        const int from = boss->getPlaceIndex();
        return runUntil([&] { return boss->getPlaceIndex() != from; }, seconds);
    }
};

TEST_F(Boss15Test, VisitsItsPlacesInOrderWithTheirRanges) {
    // Places (0, 0), (-200, 140), (60, 220) every 2 s; angle ranges for all three (one as text),
    // force ranges for the first two only.
    const Enemy e = makeEnemy("boss_15");
    auto* boss = e.as<Boss15>();
    ASSERT_NE(boss, nullptr);
    engine::Node* ground = e.node->getGroundNode();
    ASSERT_NE(ground, nullptr);
    const engine::Vec2 origin = ground->getPosition();
    EXPECT_EQ(boss->getOrigin(), origin);
    const engine::Vec2 standing = e.node->getPosition() - origin;  // the boss above its platform

    struct Visit {
        engine::Vec2 place;
        int angleMin, angleMax, forceMin, forceMax;
    };
    const Visit visits[] = {
        {{0, 0}, 10, 12, 50, 52},
        {{-200, 140}, 20, 22, 60, 62},
        {{60, 220}, 30, 32, 60, 62},  // no force entry: the last one stays
        {{0, 0}, 10, 12, 50, 52},
    };
    for (size_t i = 0; i < std::size(visits); ++i) {
        const float at = untilJump(boss, 2.5f);
        ASSERT_GE(at, 0.0f) << "jump " << i;
        EXPECT_NEAR(at, i == 0 ? 2.0f - kFrame : 2.0f, 2.0f * kFrame) << "jump " << i;
        const Visit& v = visits[i];
        EXPECT_EQ(ground->getPosition(), origin + v.place) << "jump " << i;
        EXPECT_NEAR(e.node->getPositionX(), (origin + v.place + standing).x, 0.01f) << "jump " << i;
        EXPECT_NEAR(e.node->getPositionY(), (origin + v.place + standing).y, 0.01f) << "jump " << i;
        const b2Vec2 body = e.ai->getBody()->GetPosition();
        EXPECT_NEAR(body.x * 32.0f, e.node->getPositionX(), 0.01f) << "the body jumps too";
        EXPECT_EQ(e.config->getShotAngleMin(), v.angleMin);
        EXPECT_EQ(e.config->getShotAngleMax(), v.angleMax);
        EXPECT_EQ(e.config->getShotForceMin(), v.forceMin);
        EXPECT_EQ(e.config->getShotForceMax(), v.forceMax);
    }
    EXPECT_EQ(timesPlayed("sfx_boss15_tele.mp3"), 4);
}

TEST_F(Boss15Test, ArrowsDoNotStickForATenthOfASecondAfterAJump) {
    const Enemy e = makeEnemy("boss_15");
    auto* boss = e.as<Boss15>();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->allowStickArrow());
    ASSERT_GE(untilJump(boss, 2.5f), 0.0f);
    EXPECT_FALSE(boss->allowStickArrow());
    run(0.05f);
    EXPECT_FALSE(boss->allowStickArrow());
    run(0.07f);
    EXPECT_TRUE(boss->allowStickArrow());
}

TEST_F(Boss15Test, FrozenThePeriodRunsOnAndTheJumpWaitsForTheThaw) {
    const Enemy e = makeEnemy("boss_15");
    auto* boss = e.as<Boss15>();
    ASSERT_NE(boss, nullptr);
    run(1.5f);
    e.config->takeDebuff(EquipmentPassiveInfo{EquipmentPassiveType::FREEZE, 0, 1.0f});
    run(0.9f);  // 2.4 s: the period is over, but the boss is frozen
    EXPECT_EQ(boss->getPlaceIndex(), 0);
    EXPECT_LT(boss->getTimer(), 0.0f);
    const float thaw = untilJump(boss, 0.3f);
    EXPECT_GE(thaw, 0.0f) << "it jumps as soon as the freeze ends";
    EXPECT_LT(thaw, 0.2f);
    // The next period counts from that jump.
    EXPECT_NEAR(untilJump(boss, 2.5f), 2.0f, 2.0f * kFrame);
}

TEST_F(Boss15Test, DeadItJumpsNoMore) {
    const Enemy e = makeEnemy("boss_15");
    auto* boss = e.as<Boss15>();
    ASSERT_NE(boss, nullptr);
    e.config->takeDamage(e.hp() + 100, false);
    ASSERT_TRUE(e.state->isDead());
    run(3.0f);
    EXPECT_EQ(boss->getPlaceIndex(), 0);
    EXPECT_EQ(timesPlayed("sfx_boss15_tele.mp3"), 0);
}

TEST_F(Boss15Test, EveryBossOfTheGroupSaysOnceWhichSkillSettingItLacks) {
    // Bosses 15 to 20 alike (one table here rather than five near-copies): the behaviour of a
    // missing setting stays (it reads as 0), but it is told once, at set-up.
    struct Case {
        const char* boss;
        size_t lines;
    };
    // A "skill" that is no map reads as an empty one (a map here would be merged into the record's).
    const engine::ValueMap noSkill{{"skill", engine::Value(0)}};
    for (const Case& c : {Case{"boss_15", 2}, Case{"boss_16", 1}, Case{"boss_17", 1}, Case{"boss_18", 1},
                          Case{"boss_20", 2}}) {
        SCOPED_TRACE(c.boss);
        warnings.clear();
        const Enemy e = makeEnemy(c.boss, noSkill);
        run(1.0f);
        EXPECT_EQ(warnings.size(), c.lines);
        for (const std::string& line : warnings) EXPECT_NE(line.find("skill"), std::string::npos) << line;
        e.node->removeFromParent();
    }
    warnings.clear();
}

}  // namespace
