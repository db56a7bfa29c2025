// Boss 18: five armour layers take one hit each whatever they strike, outermost plate first; the
// sixth hit hurts; the armour grows back "delay" seconds after the last break and protects again
// once "active" has ended.
#include "game/enemies/boss/Boss18.h"

#include "tests/game/enemies/boss/Boss15to20Scene.h"

namespace {

using boss_test::Boss15to20Scene;
using boss_test::Enemy;

class Boss18Test : public Boss15to20Scene {};

TEST_F(Boss18Test, FiveLayersAbsorbOneHitEachThenTheArmourGrowsBack) {
    const Enemy e = makeEnemy("boss_18");
    auto* boss = e.as<Boss18>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(e.playing(2), "active");  // the plates appear at set-up
    const int full = e.hp();

    for (int layer = 5; layer >= 1; --layer) {
        strike(e, static_cast<size_t>(layer % 2));  // head or body alike
        EXPECT_EQ(e.hp(), full) << "layer " << layer;
        EXPECT_EQ(boss->getLayers(), layer - 1);
        EXPECT_EQ(e.playing(layer + 1), "armor_" + std::to_string(layer)) << "track " << layer + 1;
    }
    EXPECT_EQ(timesPlayed("sfx_armor_impact.mp3"), 5);
    frames(1);

    strike(e, 1);
    const int hurt = e.hp();
    EXPECT_LT(hurt, full) << "the sixth hit reaches the boss";

    // Regrowth 3 s after the fifth break: the plates come back with "active" on track 2.
    run(2.9f);
    EXPECT_EQ(timesPlayed("sfx_armor_appear.mp3"), 0);
    EXPECT_GE(runUntil([&] { return timesPlayed("sfx_armor_appear.mp3") == 1; }, 0.2f), 0.0f);
    EXPECT_EQ(e.playing(2), "active");
    for (int track = 3; track <= 6; ++track) EXPECT_EQ(e.playing(track), "") << "track " << track;

    // While "active" plays the boss is still open.
    strike(e, 0);
    EXPECT_LT(e.hp(), hurt);
    const int beforeEnd = e.hp();
    EXPECT_EQ(boss->getLayers(), 0);

    run(0.85f);  // "active" is 0.8 s
    EXPECT_EQ(boss->getLayers(), 5);
    strike(e, 1);
    EXPECT_EQ(e.hp(), beforeEnd);
    EXPECT_EQ(boss->getLayers(), 4);
}

TEST_F(Boss18Test, RegrowthWaitsWhileFrozenAndNeverComesToTheDead) {
    const Enemy e = makeEnemy("boss_18");
    auto* boss = e.as<Boss18>();
    ASSERT_NE(boss, nullptr);
    for (int i = 0; i < 5; ++i) strike(e, 0);
    ASSERT_EQ(boss->getLayers(), 0);

    e.config->takeDebuff(EquipmentPassiveInfo{EquipmentPassiveType::FREEZE, 0, 2.0f});
    run(4.0f);  // 3 s of delay, of which 2 s frozen: the regrowth is a second away
    EXPECT_EQ(timesPlayed("sfx_armor_appear.mp3"), 0);
    EXPECT_GT(boss->getRegrowthTimer(), 0.0f);

    // Killed before the regrowth: it never comes.
    e.config->takeDamage(e.hp() + 100, false);
    ASSERT_TRUE(e.state->isDead());
    run(2.0f);
    EXPECT_EQ(timesPlayed("sfx_armor_appear.mp3"), 0);
    EXPECT_EQ(boss->getLayers(), 0);
}

TEST_F(Boss18Test, ShootsOnTheAttackEventAndReturnsToIdle) {
    const Enemy e = makeEnemy("boss_18", {{"delay", engine::Value(1.0f)}});
    const size_t before = worldNode->getChildrenCount();
    EXPECT_GE(runUntil([&] { return e.state->getCurrentState() == State::Attack; }, 1.1f), 0.0f);
    EXPECT_EQ(e.ai->getCurrentAngle(), 0.0f) << "the aim is taken at once, not swept";
    EXPECT_EQ(worldNode->getChildrenCount(), before) << "nothing leaves before the event";
    EXPECT_GE(runUntil([&] { return worldNode->getChildrenCount() > before; }, 0.3f), 0.0f);
    EXPECT_EQ(e.state->getCurrentState(), State::None);
    EXPECT_GE(runUntil([&] { return e.state->getCurrentState() == State::Idle; }, 0.5f), 0.0f);
}

TEST_F(Boss18Test, ASkeletonWithoutArmourAnimationsSaysSoOnceAndTheLayersStillCount) {
    // The drone's skeleton has "active" but no "armor_1".."armor_5".
    const Enemy e = makeEnemy(
        "boss_18", {{"animation", engine::Value(engine::ValueMap{{"name", engine::Value("dronec")},
                                                                 {"skin", engine::Value("default")}})}});
    auto* boss = e.as<Boss18>();
    ASSERT_NE(boss, nullptr);
    const int full = e.hp();
    for (int i = 0; i < 5; ++i) strike(e, 0);
    EXPECT_EQ(e.hp(), full);
    EXPECT_EQ(boss->getLayers(), 0);
    strike(e, 0);
    EXPECT_LT(e.hp(), full);
    ASSERT_EQ(warnings.size(), 1u) << "one line for the missing armour, not one per plate";
    EXPECT_NE(warnings[0].find("armor_5"), std::string::npos) << warnings[0];
    warnings.clear();
}

}  // namespace
