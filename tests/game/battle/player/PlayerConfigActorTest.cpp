// The damage intake on the whole player actor (real body, state, animation and sounds): the hit's
// sound by kind, the death animation chosen by the last hit, and the second life coming back to idle.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PlayerAnimationTestFixture.h"
#include "game/battle/component/CollisionCategory.h"

namespace {

using animation_test::PlayerActorTest;

// Sends hits and debuffs through a whole actor and reads the outcome in its other components: hit
// points in the config, file names in the recording audio, the death animation in the state and
// filter bits on the hit boxes. Hits given with a box take their part from it, while hits given
// without one carry their own. Changes to the boxes and the shield show only after frames have
// run, so the tests step the scene before checking them.
class PlayerConfigActorTest : public PlayerActorTest {
protected:
    void SetUp() override {
        PlayerActorTest::SetUp();
        for (const char* file : {"sfx_hit", "sfx_critical", "sfx_headshot"}) {
            folder.write(std::string("sound/ingame/") + file + ".mp3", "x");
        }
    }
    static HitInfo hitOf(int damage) {
        HitInfo hit;
        hit.damage = damage;
        return hit;
    }
};

TEST_F(PlayerConfigActorTest, EachKindOfHitPlaysItsOwnSound) {
    makePlayer();
    ASSERT_EQ(physics->getHitBoxes().size(), 2u);
    EXPECT_EQ(sound->getSoundTable().at("fire"), "sfx_fire");
    EXPECT_EQ(sound->getSoundTable().at("frozen"), "sfx_frozen");
    audio->played.clear();

    physics->hit(physics->getHitBoxes()[0], hitOf(10));  // the head
    // The head doubles the 10 to 20, so 100 becomes 80. The body then takes 10, and the critical
    // takes 150 percent, 15, which leaves 55.
    EXPECT_EQ(config->getHp(), 80);
    physics->hit(physics->getHitBoxes()[1], hitOf(10));
    EXPECT_EQ(config->getHp(), 70);
    HitInfo critical = hitOf(10);
    critical.critChance = 100.0f;
    physics->hit(physics->getHitBoxes()[1], critical);
    EXPECT_EQ(config->getHp(), 55);
    EXPECT_EQ(audio->played,
              (std::vector<std::string>{"sfx_headshot.mp3", "sfx_hit.mp3", "sfx_critical.mp3"}));

    // A hit whose sound list is short plays nothing.
    audio->played.clear();
    HitInfo quiet = hitOf(1);
    quiet.sounds = {"sfx_hit"};
    physics->hit(quiet);
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(config->getLastHitInfo().hitPart, 0);
}

TEST_F(PlayerConfigActorTest, TheDeathAnimationFollowsTheLastHit) {
    struct Case {
        bool multiDeath;
        int part;
        float angle;  // degrees
        std::set<std::string> allowed;
    };
    // For part 2 and part 0 an angle of 60 or more leaves only die6, and 59 is still below the
    // limit. Part 1 ignores the angle. Several allowed names mean the choice may vary.
    const Case cases[] = {
        {true, 1, 10.0f, {"die2", "die3", "die4"}},
        {true, 1, 80.0f, {"die2", "die3", "die4"}},
        {true, 2, 30.0f, {"die5", "die6"}},
        {true, 2, 60.0f, {"die6"}},
        {true, 0, 59.0f, {"die"}},
        {true, 0, 60.0f, {"die6"}},
        {false, 1, 10.0f, {"die"}},  // a single death animation whatever the hit
    };
    for (const Case& c : cases) {
        animation_test::TestPlayerConfig::outfit.animation.multiDeath = c.multiDeath;
        makePlayer();
        // Far above the 100 hit points, so this one hit is sure to kill.
        HitInfo hit = hitOf(500);
        hit.hitPart = c.part;
        hit.hitAngle = c.angle;
        config->onTakeDamage(false, hit);
        EXPECT_TRUE(state->isDead());
        const std::string chosen = state->getStateInfo(State::Die).animationName;
        EXPECT_EQ(c.allowed.count(chosen), 1u) << "part " << c.part << " angle " << c.angle << ": " << chosen;
    }
}

TEST_F(PlayerConfigActorTest, TheSecondLifeBringsTheActorBackToIdleAndTouchable) {
    makePlayer();
    config->applyEquipmentEffects({{EquipmentPassiveType::SECOND_LIFE, 50, 0.0f}});
    // Both debuffs run before the fatal hit, so the empty list afterwards shows that death cleared
    // them.
    ASSERT_TRUE(config->takeDebuff({EquipmentPassiveType::BURN, 2, 5.0f}));
    ASSERT_TRUE(config->takeDebuff({EquipmentPassiveType::FREEZE, 0, 5.0f}));

    physics->hit(physics->getHitBoxes()[1], hitOf(150));
    EXPECT_TRUE(state->isDead());
    EXPECT_TRUE(config->getActiveDebuffs().empty());
    EXPECT_FALSE(config->isFrozen());
    frames(2);  // after the step the boxes stop touching
    // Without category bits a box matches no mask, so nothing can touch it.
    for (b2Fixture* box : physics->getHitBoxes()) EXPECT_EQ(box->GetFilterData().categoryBits, 0);

    // Together with the two frames above this is 62 frames, just past the one second before the
    // revival. The value 50 is a percentage: half of 100 hit points.
    frames(60);
    EXPECT_FALSE(state->isDead());
    EXPECT_EQ(config->getHp(), 50);
    EXPECT_EQ(config->getArrowCount(), config->getMaxArrow());
    for (b2Fixture* box : physics->getHitBoxes()) {
        EXPECT_EQ(box->GetFilterData().categoryBits, CollisionCategory::kPlayerBody);
    }
}

TEST_F(PlayerConfigActorTest, AOneHitShieldEffectStartsOnTheBodyTheNextFrame) {
    makePlayer();
    config->applyEquipmentEffects({{EquipmentPassiveType::ONE_HIT_SHIELD, 0, 5.0f}});
    EXPECT_FALSE(physics->isOneHitShieldRunning());
    frames(1);
    EXPECT_TRUE(physics->isOneHitShieldRunning());
}

}  // namespace
