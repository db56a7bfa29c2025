// Boss 16: it jumps to a random place and its illusion (a plain enemy of its own record) appears at
// another; the next jump comes "delay" seconds after the illusion dies (or leaves the field), never
// while it lives; the illusion dies with the boss, whatever killed it.
#include "game/enemies/boss/Boss16.h"

#include "game/app/Utils.h"
#include "platform/engine/Sprite.h"
#include "tests/game/enemies/boss/Boss15to20Scene.h"

namespace {

using boss_test::Boss15to20Scene;
using boss_test::Enemy;

class Boss16Test : public Boss15to20Scene {
protected:
    // Runs until the boss has an illusion; its time, or -1.
    float untilIllusion(const Boss16* boss, float seconds) {
        return runUntil([&] { return boss->getIllusion() != nullptr; }, seconds);
    }
};

TEST_F(Boss16Test, BossAndIllusionAlwaysTakeTheTwoDifferentPlaces) {
    // Places (0, 0) and (-300, 120), "delay" 2 s; entry 0 angles 10..12, entry 1 angles 40..42.
    const Enemy e = makeEnemy("boss_16");
    auto* boss = e.as<Boss16>();
    ASSERT_NE(boss, nullptr);
    engine::Node* ground = e.node->getGroundNode();
    ASSERT_NE(ground, nullptr);
    const engine::Vec2 origin = boss->getOrigin();
    const engine::Vec2 places[] = {origin, origin + engine::Vec2(-300, 120)};
    const int angleMin[] = {10, 40};

    bool seen[2] = {false, false};
    for (int round = 0; round < 8; ++round) {
        const float at = untilIllusion(boss, 2.5f);
        ASSERT_GE(at, 0.0f) << "round " << round;
        EXPECT_NEAR(at, round == 0 ? 2.0f - kFrame : 2.0f, 2.0f * kFrame) << "round " << round;
        const Enemy illusion = describe(static_cast<Character*>(boss->getIllusion()));
        EXPECT_EQ(illusion.node->getName(), Boss16::kIllusionName);
        EXPECT_EQ(illusion.as<Boss16>(), nullptr) << "a plain enemy";
        const int k = ground->getPosition() == places[0] ? 0 : 1;
        ASSERT_EQ(ground->getPosition(), places[k]) << "round " << round;
        EXPECT_EQ(illusion.config->getPosition(), places[1 - k]) << "round " << round;
        EXPECT_EQ(e.config->getShotAngleMin(), angleMin[k]);
        EXPECT_EQ(illusion.config->getShotAngleMin(), angleMin[1 - k])
            << "the illusion shoots from its place";
        seen[k] = true;

        // No further jump while the illusion lives.
        run(3.0f);
        EXPECT_EQ(livingNamed(Boss16::kIllusionName).size(), 1u);
        EXPECT_EQ(ground->getPosition(), places[k]);
        illusion.config->takeDamage(illusion.hp() + 100, false);
        EXPECT_EQ(boss->getIllusion(), nullptr);
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both places are drawn for the boss";
    EXPECT_EQ(timesPlayed("sfx_boss15_tele.mp3"), 8);
}

TEST_F(Boss16Test, TheIllusionDiesWithTheBossWhateverKilledIt) {
    struct Case {
        const char* how;
        bool byArrow;
    };
    for (const Case& c : {Case{"an arrow", true}, Case{"damage over time", false}}) {
        SCOPED_TRACE(c.how);
        const Enemy e = makeEnemy("boss_16");
        auto* boss = e.as<Boss16>();
        ASSERT_GE(untilIllusion(boss, 2.5f), 0.0f);
        const Enemy illusion = describe(static_cast<Character*>(boss->getIllusion()));
        if (c.byArrow) {
            strike(e, 1, e.hp() + 100);
        } else {
            e.config->takeDamage(e.hp() + 100, false);
        }
        ASSERT_TRUE(e.state->isDead());
        EXPECT_TRUE(illusion.state->isDead());
        EXPECT_EQ(boss->getIllusion(), nullptr);
        run(5.0f);  // both taken away; nothing reaches the freed illusion
        EXPECT_TRUE(livingNamed(Boss16::kIllusionName).empty());
    }
}

TEST_F(Boss16Test, TheIllusionWearsTheBosssHealthBar) {
    const Enemy e = makeEnemy("boss_16");
    auto* boss = e.as<Boss16>();
    e.config->takeDamage(e.config->getMaxHp() / 2, false);  // 90 -> 120 at the first stage: 60 left
    ASSERT_GE(untilIllusion(boss, 2.5f), 0.0f);
    frames(2);  // the illusion set up and updated
    auto* illusion = static_cast<Character*>(boss->getIllusion());
    const float full = illusion->getFullBarWidth();
    ASSERT_GT(full, 0.0f);
    EXPECT_NEAR(illusion->getHpBar()->getTextureRect().size.width / full, e.config->getHpPercent() / 100.0f,
                0.02f);
}

TEST_F(Boss16Test, AnIllusionTakenAwayAliveCountsAsGone) {
    const Enemy e = makeEnemy("boss_16");
    auto* boss = e.as<Boss16>();
    ASSERT_GE(untilIllusion(boss, 2.5f), 0.0f);
    boss->getIllusion()->removeFromParent();  // freed at the frame's end
    frames(2);
    EXPECT_EQ(boss->getIllusion(), nullptr);
    EXPECT_NEAR(untilIllusion(boss, 2.5f), 2.0f, 3.0f * kFrame);
}

TEST_F(Boss16Test, FrozenTheTimerStopsAndWithOnePlaceItStaysPut) {
    const Enemy e = makeEnemy("boss_16");
    auto* boss = e.as<Boss16>();
    e.config->takeDebuff(EquipmentPassiveInfo{EquipmentPassiveType::FREEZE, 0, 1.0f});
    EXPECT_NEAR(untilIllusion(boss, 3.5f), 3.0f, 3.0f * kFrame) << "2 s of delay after 1 s frozen";

    engine::ValueMap onePlace{
        {"skill", engine::Value(engine::ValueMap{
                      {"teleport_pos", engine::Value(engine::ValueVector{engine::Value(
                                           engine::ValueVector{engine::Value(0), engine::Value(0)})})},
                      {"delay", engine::Value(0.5f)}})}};
    const Enemy lonely = makeEnemy("boss_16", onePlace);
    run(2.0f);
    EXPECT_EQ(lonely.as<Boss16>()->getIllusion(), nullptr);
    ASSERT_EQ(warnings.size(), 1u) << "said once";
    EXPECT_NE(warnings[0].find("BOSS16"), std::string::npos);
    warnings.clear();
}

TEST_F(Boss16Test, APlatformThatWentAwayIsNotMovedButTheIllusionStillComes) {
    // A plank can leave the field under a living boss (a breakable one breaks); the boss then
    // jumps no more but keeps sending its illusion.
    const Enemy e = makeEnemy("boss_16");
    auto* boss = e.as<Boss16>();
    engine::Node* ground = e.node->getGroundNode();
    ASSERT_NE(ground, nullptr);
    ground->removeFromParent();  // freed: only the field held it
    EXPECT_EQ(e.node->getGroundNode(), nullptr);
    const engine::Vec2 stand = e.node->getPosition();
    ASSERT_GE(untilIllusion(boss, 2.5f), 0.0f);
    EXPECT_EQ(e.node->getPosition(), stand);
}

}  // namespace
