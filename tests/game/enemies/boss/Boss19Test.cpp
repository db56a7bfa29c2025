// Boss 19 and its trooper: the summon timer (after set-up, after the trooper's death, never two,
// stopped by freezing), the trooper's shield box, the trooper dying with the boss, the fire balls
// on the "attack" event and the shot waiting for the summon gesture.
#include "game/enemies/boss/Boss19.h"
#include "game/enemies/boss/Boss19Trooper.h"
#include "game/meta/EquipmentPassiveInfo.h"
#include "tests/game/enemies/boss/BossFrameScene.h"

namespace {

using boss_test::Enemy;

class Boss19Test : public boss_test::BossFrameScene {
protected:
    // The troopers in the world that are not dead.
    std::vector<Enemy> livingTroopers() const { return livingNamed(Boss19::kTrooperName); }
    // Boss 19 with shots far off (its summons alone), or with `extra` settings.
    Enemy makeBoss(engine::ValueMap extra = {}) {
        if (extra.count("delay") == 0) extra["delay"] = engine::Value(100.0f);
        return makeEnemy(Boss19::kEnemyName, extra);
    }
    // Runs until a living trooper is there; the seconds it took (-1 when none came).
    float untilTrooper(float seconds) {
        return runUntil([this] { return !livingTroopers().empty(); }, seconds);
    }
    static void kill(const Enemy& e) {
        HitInfo hit;
        hit.damage = 100000;
        e.config->onTakeDamage(false, hit);
    }
    static uint16_t category(const b2Fixture* fixture) { return fixture->GetFilterData().categoryBits; }
};

TEST_F(Boss19Test, TheFirstTrooperComesDelayAfterSetUpWithTheSummonGesture) {
    const Enemy boss = makeBoss();
    Boss19* b = boss.as<Boss19>();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->getSummonDelay(), 6.0f);
    // One frame has run since the set-up.
    const float waited = kFrame + untilTrooper(7.0f);
    EXPECT_NEAR(waited, 6.0f, 1.5f * kFrame);
    EXPECT_TRUE(b->isSummoning());
    EXPECT_EQ(boss.playing(0), "active");
    frames(1);  // the trooper's set-up puts it in place
    // The trooper stands at one of the places, taken from the boss's ground.
    const engine::Vec2 ground = boss.node->getGroundNode()->getPosition();
    const engine::Vec2 at = livingTroopers()[0].node->getPosition();
    EXPECT_TRUE(at == ground + engine::Vec2(-200.0f, 7.0f) || at == ground + engine::Vec2(-330.0f, 7.0f))
        << at.x << ", " << at.y;
    EXPECT_EQ(b->getTrooper(), livingTroopers()[0].node);
    EXPECT_FALSE(livingTroopers()[0].node->isGroundEnabled());
    // The gesture ends in idle, playing again (not held on the gesture's last pose).
    run(1.1f);
    EXPECT_FALSE(b->isSummoning());
    EXPECT_EQ(boss.state->getCurrentState(), State::Idle);
    EXPECT_EQ(boss.playing(0), "idle");
}

TEST_F(Boss19Test, OneTrooperAtATimeAndTheNextComesDelayAfterItsDeath) {
    const Enemy boss = makeBoss();
    ASSERT_GT(untilTrooper(7.0f), 0.0f);
    run(20.0f);
    ASSERT_EQ(enemiesNamed(Boss19::kTrooperName).size(), 1u);
    kill(livingTroopers()[0]);
    EXPECT_EQ(boss.as<Boss19>()->getTrooper(), nullptr);
    EXPECT_NEAR(untilTrooper(7.0f), 6.0f, 1.5f * kFrame);
    EXPECT_EQ(livingTroopers().size(), 1u);
}

TEST_F(Boss19Test, FreezingStopsTheSummonTimer) {
    const Enemy boss = makeBoss();
    run(3.0f);
    EquipmentPassiveInfo freeze;
    freeze.type = EquipmentPassiveType::FREEZE;
    freeze.time = 4.0f;
    ASSERT_TRUE(boss.config->takeDebuff(freeze));
    const float frozenAt = boss.as<Boss19>()->getSummonTimer();
    run(3.5f);
    EXPECT_FLOAT_EQ(boss.as<Boss19>()->getSummonTimer(), frozenAt);
    EXPECT_TRUE(livingTroopers().empty());
    // 3 s of summon time were left; 0.5 s of freeze.
    EXPECT_NEAR(untilTrooper(5.0f), 3.5f, 3.0f * kFrame);
}

TEST_F(Boss19Test, TheTrooperDiesTheMomentTheBossDoes) {
    for (bool byArrow : {true, false}) {
        SCOPED_TRACE(byArrow ? "killed by a hit" : "killed by damage over time");
        const Enemy boss = makeBoss();
        ASSERT_GT(untilTrooper(7.0f), 0.0f);
        const Enemy trooper = livingTroopers()[0];
        if (byArrow) {
            // From the right, level, into its body: the death comes inside the physics step.
            const engine::Rect body = boundsOf(boss.ai->getHitBoxes()[1]);
            launchPlayerArrow(engine::Vec2(body.getMaxX() + 100.0f, body.getMidY()),
                              engine::Vec2(-2000.0f, 0.0f), 100000);
            ASSERT_GT(runUntil([&] { return boss.state->isDead(); }, 1.0f), 0.0f);
        } else {
            boss.config->takeDamage(100000, false);  // a burn's tick: no hit at all
        }
        EXPECT_TRUE(boss.state->isDead());
        EXPECT_TRUE(trooper.state->isDead());
        EXPECT_EQ(boss.as<Boss19>()->getTrooper(), nullptr);
        run(8.0f);  // both go; a dead boss summons no more
        EXPECT_TRUE(livingTroopers().empty());
    }
}

TEST_F(Boss19Test, ATrooperKilledWithItsBossBeforeItsFirstFrameStillDiesAndLeaves) {
    const Enemy boss = makeBoss();
    ASSERT_GT(untilTrooper(7.0f), 0.0f);  // made this frame, not set up yet
    const Enemy trooper = livingTroopers()[0];
    trooper.node->retain();
    boss.config->takeDamage(100000, false);
    EXPECT_TRUE(trooper.state->isDead());
    frames(2);  // its set-up runs now, after its death
    EXPECT_TRUE(trooper.state->isDead());
    EXPECT_EQ(trooper.playing(0), "die");
    for (b2Fixture* box : trooper.ai->getHitBoxes())
        EXPECT_EQ(category(box), 0) << "a dead trooper is struck";
    run(5.0f);  // the death animation and the 4 s after it
    EXPECT_EQ(trooper.node->getParent(), nullptr);
    trooper.node->release();
}

TEST_F(Boss19Test, TheTrooperShieldTouchesNothingUntilHalfASecondThenStopsOneArrow) {
    makeBoss();
    ASSERT_GT(untilTrooper(7.0f), 0.0f);
    frames(1);  // its set-up and first step
    const Enemy trooper = livingTroopers()[0];
    auto* t = trooper.as<Boss19Trooper>();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getHitBoxes().size(), 3u);
    b2Fixture* shield = t->getShieldFixture();
    ASSERT_EQ(shield, t->getHitBoxes()[1]);
    EXPECT_EQ(trooper.playing(0), "active");
    EXPECT_EQ(category(shield), 0);
    EXPECT_EQ(category(t->getHitBoxes()[0]), EnemyAI::kCategory);
    run(0.4f);
    EXPECT_EQ(category(shield), 0);
    run(0.15f);
    EXPECT_EQ(category(shield), EnemyAI::kCategory);

    // An arrow flying level into the shield (the trooper faces left: the shield is left of it).
    const engine::Rect box = boundsOf(shield);
    const int hp = trooper.hp();
    launchPlayerArrow(engine::Vec2(box.getMinX() - 120.0f, box.getMidY() + 5.0f), engine::Vec2(2000.0f, 0.0f),
                      5);
    ASSERT_GT(runUntil([&] { return !t->hasShield(); }, 1.0f), 0.0f);
    EXPECT_EQ(trooper.hp(), hp);
    EXPECT_TRUE(t->getStickArrows().empty());
    frames(1);
    EXPECT_EQ(category(shield), 0);
    EXPECT_EQ(trooper.state->getStateInfo(State::Idle).animationName, "idle2");
    EXPECT_EQ(trooper.state->getCurrentState(), State::Idle);
    EXPECT_EQ(trooper.playing(0), "idle2");
    EXPECT_TRUE(t->allowStickArrow());

    // The next arrow on the same line passes where the shield was and hurts the body, and stays in it.
    launchPlayerArrow(engine::Vec2(box.getMinX() - 120.0f, box.getMidY() + 5.0f), engine::Vec2(2000.0f, 0.0f),
                      5);
    ASSERT_GT(runUntil([&] { return trooper.hp() < hp; }, 1.0f), 0.0f);
    EXPECT_EQ(t->getStickArrows().size(), 1u);
    EXPECT_FALSE(t->hasShield());
}

TEST_F(Boss19Test, TwoFireBallsLeaveOnTheAttackEventThenNoStateUntilIdle) {
    const Enemy boss = makeEnemy(Boss19::kEnemyName);  // shots every 3 s, two per shot
    ASSERT_GT(runUntil([&] { return boss.state->getCurrentState() == State::Attack; }, 3.5f), 0.0f);
    EXPECT_EQ(boss.playing(0), "attack");
    EXPECT_FALSE(boss.ai->isAiming());  // no sweep: the aim is taken at once
    EXPECT_NE(boss.ai->getShotVec(), engine::Vec2());
    EXPECT_TRUE(inWorld<EnemyBulletPhysics>().empty());
    // The event at 0.2 s of the attack animation; both balls leave together.
    ASSERT_GT(runUntil([&] { return !inWorld<EnemyBulletPhysics>().empty(); }, 0.5f), 0.15f);
    frames(1);
    const std::vector<EnemyBulletPhysics*> balls = inWorld<EnemyBulletPhysics>();
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_NE(balls[0]->getLaunchVelocity(), balls[1]->getLaunchVelocity());
    for (EnemyBulletPhysics* ball : balls) {
        EXPECT_FLOAT_EQ(ball->getRadius(), 18.0f);
        EXPECT_FALSE(ball->allowStick());
        EXPECT_TRUE(ball->getImageName().empty());
        ASSERT_EQ(ball->getOwner()->getChildren().size(), 1u);
        auto* skin = dynamic_cast<skeleton::SkeletonNode*>(ball->getOwner()->getChildren()[0]);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->getPosition(), engine::Vec2(-7.0f, 3.0f));
        ASSERT_NE(skin->getCurrent(0), nullptr);
        EXPECT_EQ(skin->getCurrent(0)->getAnimation().getName(), "effect");
        EXPECT_LT(ball->getLaunchVelocity().x, 0.0f);  // towards the player
    }
    EXPECT_GE(timesPlayed("sfx_boss19_atk.mp3"), 1);
    EXPECT_EQ(boss.state->getCurrentState(), State::None);
    EXPECT_EQ(boss.playing(0), "attack");
    ASSERT_GT(runUntil([&] { return boss.state->getCurrentState() == State::Idle; }, 0.5f), 0.0f);
    EXPECT_EQ(boss.playing(0), "idle");
}

TEST_F(Boss19Test, AShotDueDuringTheSummonGestureWaitsForItsEnd) {
    // The first shot falls due at 6.5 s, in the middle of the gesture (6 s to 7 s).
    const Enemy boss = makeBoss({{"delay", engine::Value(6.5f)}});
    ASSERT_GT(untilTrooper(7.0f), 0.0f);
    ASSERT_TRUE(boss.as<Boss19>()->isSummoning());
    const float attackedAfter =
        runUntil([&] { return boss.state->getCurrentState() == State::Attack; }, 2.0f);
    EXPECT_NEAR(attackedAfter, 1.0f, 3.0f * kFrame);
    EXPECT_FALSE(boss.as<Boss19>()->isSummoning());
    EXPECT_EQ(boss.playing(0), "attack");
}

TEST_F(Boss19Test, ASummonDueDuringAShotWaitsForTheShotInsteadOfNeverComing) {
    // The first shot starts at 5.9 s and lets go at 6.1 s: the summon falls due in between.
    makeBoss({{"delay", engine::Value(5.9f)}});
    const float came = untilTrooper(8.0f);
    ASSERT_GT(came, 0.0f);
    EXPECT_GT(came + kFrame, 6.1f);
    EXPECT_LT(came + kFrame, 6.6f);
}

TEST_F(Boss19Test, WithoutTrooperPlacesItNeverSummonsAndSaysSoOnce) {
    const Enemy boss = makeBoss(
        {{"skill", engine::Value(engine::ValueMap{{"tropper_pos", engine::Value(engine::ValueVector{})}})}});
    warnings.clear();
    run(20.0f);
    EXPECT_TRUE(enemiesNamed(Boss19::kTrooperName).empty());
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("tropper_pos") != std::string::npos; }),
              1);
    EXPECT_FALSE(boss.state->isDead());
}

TEST_F(Boss19Test, ABossGoneBeforeItsTrooperOrATrooperTakenAwayLeavesNothingDangling) {
    {
        const Enemy boss = makeBoss();
        ASSERT_GT(untilTrooper(7.0f), 0.0f);
        const Enemy trooper = livingTroopers()[0];
        trooper.node->retain();
        boss.node->removeFromParent();  // the boss component goes with its node
        frames(2);
        kill(trooper);  // ACTOR_DIED reaches nobody freed
        frames(1);
        trooper.node->removeFromParent();
        trooper.node->release();
    }
    {
        const Enemy boss = makeBoss();
        ASSERT_GT(untilTrooper(7.0f), 0.0f);
        livingTroopers()[0].node->removeFromParent();  // gone without a death
        frames(1);
        EXPECT_EQ(boss.as<Boss19>()->getTrooper(), nullptr);
        EXPECT_NEAR(untilTrooper(7.0f), 6.0f, 2.0f * kFrame);
    }
}

}  // namespace
