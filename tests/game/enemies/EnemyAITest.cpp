// The enemy's shooting body and its state machine: facing the player, the timer, the aim sweep
// and its release, freezing and slowing, the arrows it looses, and death.
#include <cmath>
#include <memory>

#include "EnemyModelTest.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/support/BattleTestSupport.h"

namespace enemy_test {
namespace {

class EnemyAITest : public EnemyModelTest {
protected:
    // A stand-in for the player that enemies aim at: only its position matters to them.
    engine::Node* playerAt(float x) {
        engine::Node* player = engine::Node::create();
        player->setPosition(engine::Vec2(x, 180.0f));
        worldNode->addChild(player);
        EnemyManager::getInstance()->setPlayer(player);
        return player;
    }
    // Frames until `done` holds (at most `limit`); the number run.
    int framesUntil(const std::function<bool()>& done, int limit = 1200) {
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    std::vector<EnemyBulletPhysics*> enemyArrows() const {
        std::vector<EnemyBulletPhysics*> found;
        for (engine::Node* child : worldNode->getChildren()) {
            if (auto* arrow = child->getComponent<EnemyBulletPhysics>()) found.push_back(arrow);
        }
        return found;
    }
};

TEST_F(EnemyAITest, FacesThePlayer) {
    struct Case {
        float enemyX, playerX;
        int facing;
    };
    for (const Case& c : {Case{500, 300, -1}, Case{200, 300, 1}, Case{1060, 200, -1}, Case{900, 1100, 1}}) {
        SCOPED_TRACE(c.enemyX);
        engine::Node* player = playerAt(c.playerX);
        Enemy e = place("grunt", c.enemyX);
        ASSERT_NE(e.ai, nullptr);
        EXPECT_EQ(e.animation->getAnimationFaceDirection(), c.facing);
        e.ai->getEnemyConfig()->setShotForceRange(100, 100);
        e.config->setShotAngleRange(30, 30);
        // The shot goes the way the enemy faces.
        e.ai->processAttack();
        EXPECT_GT(e.ai->callculateShotVec(30.0f).x * static_cast<float>(c.facing), 0.0f);
        e.node->removeFromParent();
        player->removeFromParent();
    }
}

TEST_F(EnemyAITest, TheShotLeavesWhenTheSweepReachesItsAngle) {
    playerAt(200.0f);
    // The fixture's shot delay is 2 s; the bow rises 100 degrees per second.
    for (int angle : {20, 45, 60}) {
        SCOPED_TRACE(angle);
        Enemy e = place("grunt");
        e.config->setShotAngleRange(angle, angle);
        e.config->setShotForceRange(120, 120);
        const int untilAim = framesUntil([&] { return e.ai->isAiming(); });
        EXPECT_NEAR(static_cast<float>(untilAim + 1) * kFrame, 2.0f, 1.5f * kFrame);
        EXPECT_TRUE(e.ai->isAttacking());
        EXPECT_FLOAT_EQ(e.ai->getTargetAngle(), static_cast<float>(angle));
        EXPECT_TRUE(enemyArrows().empty());
        // The frame that started the aim also moved the bow; it is released on the frame it arrives.
        const int sweep = 1 + framesUntil([&] { return !e.ai->isAiming(); });
        EXPECT_NEAR(static_cast<float>(sweep) * kFrame, static_cast<float>(angle) / 100.0f, 1.01f * kFrame);
        EXPECT_FLOAT_EQ(e.ai->getCurrentAngle(), 0.0f);
        EXPECT_FLOAT_EQ(e.ai->getAttackTimer(), 2.0f);
        frames(2);
        std::vector<EnemyBulletPhysics*> arrows = enemyArrows();
        ASSERT_EQ(arrows.size(), 1u);
        // min(120, 150) x the default bow's 8 points per second, towards the player on the left.
        const float a = static_cast<float>(angle) * 0.017453292f;
        const engine::Vec2 v = arrows[0]->getLaunchVelocity();
        EXPECT_NEAR(v.x, -960.0f * std::cos(a), 0.5f);
        EXPECT_NEAR(v.y, 960.0f * std::sin(a), 0.5f);
        EXPECT_EQ(arrows[0]->getCategoryBits(), CollisionCategory::kEnemyBullet);
        EXPECT_EQ(arrows[0]->getImageName(), "arrow_01");
        EXPECT_EQ(arrows[0]->getHitInfo().owner, e.config);
        e.node->removeFromParent();
        for (EnemyBulletPhysics* arrow : arrows) arrow->getOwner()->removeFromParent();
    }
}

TEST_F(EnemyAITest, ARandomAngleInItsRangeIsReleasedAHundredthOfASecondPerDegree) {
    playerAt(200.0f);
    Random::setSeed(11);
    Enemy e = place("grunt");  // angle range 20..60
    for (int shot = 0; shot < 4; ++shot) {
        framesUntil([&] { return e.ai->isAiming(); });
        const float target = e.ai->getTargetAngle();
        EXPECT_GE(target, 20.0f);
        EXPECT_LE(target, 60.0f);
        const int sweep = 1 + framesUntil([&] { return !e.ai->isAiming(); });
        EXPECT_NEAR(static_cast<float>(sweep) * kFrame, target / 100.0f, 1.01f * kFrame);
    }
}

TEST_F(EnemyAITest, FreezingHoldsTheShotAndSlowingSlowsTheSweep) {
    playerAt(200.0f);
    Enemy e = place("grunt");
    e.config->setShotAngleRange(60, 60);
    e.config->setShotForceRange(120, 120);
    // Frozen from before the timer runs out until after: no aim starts, the timer runs on.
    ASSERT_TRUE(e.config->takeDebuff({EquipmentPassiveType::FREEZE, 0, 3.0f}));
    run(2.9f);
    EXPECT_FALSE(e.ai->isAiming());
    EXPECT_LT(e.ai->getAttackTimer(), -0.8f);
    const int thaw = framesUntil([&] { return e.ai->isAiming(); });
    EXPECT_LE(static_cast<float>(thaw) * kFrame, 0.2f);
    // Frozen mid-sweep: the bow stops where it is.
    run(0.2f);
    const float angle = e.ai->getCurrentAngle();
    ASSERT_TRUE(e.config->takeDebuff({EquipmentPassiveType::FREEZE, 0, 0.5f}));
    run(0.4f);
    EXPECT_FLOAT_EQ(e.ai->getCurrentAngle(), angle);
    EXPECT_TRUE(e.ai->isAiming());
    framesUntil([&] { return !e.ai->isAiming(); });

    // Slowed to half speed, the 60-degree sweep takes 1.2 s (and the next shot waits longer).
    ASSERT_TRUE(e.config->takeDebuff({EquipmentPassiveType::SLOW, 50, 10.0f}));
    framesUntil([&] { return e.ai->isAiming(); });
    const int sweep = 1 + framesUntil([&] { return !e.ai->isAiming(); });
    EXPECT_NEAR(static_cast<float>(sweep) * kFrame, 1.2f, 1.01f * kFrame);
    EXPECT_FLOAT_EQ(e.ai->getAttackTimer(), 3.0f);
}

TEST_F(EnemyAITest, AShotOfNoLengthLoosesNothingAndTheTimerStartsAgain) {
    playerAt(200.0f);
    Enemy e = place("grunt");
    e.config->setShotForceRange(0, 0);
    framesUntil([&] { return e.ai->isAiming(); });
    framesUntil([&] { return !e.ai->isAiming(); });
    frames(3);
    EXPECT_TRUE(enemyArrows().empty());
    EXPECT_FALSE(e.ai->isAttacking());
    EXPECT_EQ(e.state->getCurrentState(), State::Idle);
    EXPECT_NEAR(e.ai->getAttackTimer(), 2.0f - 3.0f * kFrame, 1e-4f);
}

TEST_F(EnemyAITest, TheBodyTouchesOnlyThePlayersArrowsAndPostsNoArrowCount) {
    Enemy e = place("grunt");
    EXPECT_EQ(e.ai->getCategoryBits(), 0x0002);
    EXPECT_EQ(e.ai->getMaskBits(), 0x0010);
    ASSERT_EQ(e.ai->getHitBoxes().size(), 2u);
    for (b2Fixture* box : e.ai->getHitBoxes()) {
        EXPECT_EQ(box->GetFilterData().categoryBits, 0x0002);
        EXPECT_EQ(box->GetFilterData().maskBits, 0x0010);
    }
    EXPECT_FALSE(e.ai->sendEventUpdateArrow());
    // Found as the physics family by both its own type and the family's.
    EXPECT_EQ(e.node->getComponent<PhysicsComponent>(), e.ai);
    EXPECT_EQ(e.node->getComponent<PlayerPhysics>(), e.ai);
    EXPECT_EQ(e.ai->getEnemyConfig(), e.config);
    EXPECT_EQ(e.ai->getEnemyState(), e.state);
    EXPECT_EQ(e.ai->getEnemyAnimation(), e.animation);
    EXPECT_EQ(e.ai->getActor(), e.node);
}

TEST_F(EnemyAITest, DeathIsAnnouncedAtOnceAndTheActorLeavesFourSecondsAfterItsDeathAnimation) {
    EventLog log({EventId::ACTOR_DIED});
    Enemy e = place("grunt");
    engine::Node* ground = e.node->getGroundNode();
    ASSERT_NE(ground, nullptr);
    e.node->retain();  // both watched after they leave
    ground->retain();
    e.config->onTakeDamage(false, playerHit(nullptr, 500));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].data, e.node);
    EXPECT_EQ(e.state->getCurrentState(), State::Die);
    frames(1);
    EXPECT_TRUE(e.ai->getHitBoxes().empty());  // the body lost its shapes after the step
    EXPECT_FALSE(e.ai->isAiming());

    run(0.9f);  // "die" lasts 1 s
    EXPECT_TRUE(e.node->isVisible());
    run(0.2f);
    EXPECT_FALSE(e.node->isVisible());
    EXPECT_EQ(e.node->getGroundNode(), nullptr);
    EXPECT_EQ(ground->getParent(), nullptr);
    EXPECT_EQ(e.node->getParent(), worldNode);
    run(3.8f);
    EXPECT_EQ(e.node->getParent(), worldNode);
    run(0.3f);
    EXPECT_EQ(e.node->getParent(), nullptr);
    // Announced once: not again when the death animation ended, nor by a second death.
    e.state->playerDie();
    EXPECT_EQ(log.entries.size(), 1u);
    ground->release();
    e.node->release();
}

TEST_F(EnemyAITest, AnEnemyWithoutADeathAnimationStillLeavesTheField) {
    // Art missing the death: a skeleton without "die", or no skeleton at all (logged when made).
    for (const bool noSkeleton : {false, true}) {
        SCOPED_TRACE(noSkeleton);
        engine::ValueMap asked = entry("grunt");
        if (noSkeleton) {
            asked["animation"] = engine::Value(engine::ValueMap{{"name", engine::Value("no_such_rig")}});
        }
        Enemy e = place(asked);
        if (!noSkeleton) {
            StateInfo die = e.state->getStateInfo(State::Die);
            die.animationName = "no_such_die";
            e.state->setStateInfo(State::Die, die);
        }
        engine::Node* ground = e.node->getGroundNode();
        ASSERT_NE(ground, nullptr);
        e.node->retain();
        ground->retain();
        LogCapture logs(engine::log::Level::Warn);
        e.config->onTakeDamage(false, playerHit(nullptr, 500));
        EXPECT_EQ(logs.lines.size(), noSkeleton ? 0u : 1u);
        frames(2);
        EXPECT_FALSE(e.node->isVisible());
        EXPECT_EQ(ground->getParent(), nullptr);
        run(4.1f);
        EXPECT_EQ(e.node->getParent(), nullptr);
        ground->release();
        e.node->release();
    }
}

TEST_F(EnemyAITest, EnemiesDieWithTheirOwnSoundsAndAddStatesOnlyOnce) {
    auto audio = std::make_unique<battle_test::RecordingAudio>();
    battle_test::RecordingAudio* played = audio.get();
    engine::AudioEngine::setBackend(std::move(audio));
    Enemy e = place("grunt");
    EXPECT_EQ(e.state->getDieSounds(), (std::vector<std::string>{"die1", "die2", "die3", "die4"}));
    auto* sound = e.node->getComponent<SoundComponent>();
    EXPECT_EQ(sound->getSoundTable().at("die1"), "sfx_dieenemy1");
    EXPECT_EQ(sound->getSoundTable().at("die4"), "sfx_dieenemy4");

    e.state->addNewState(State::Idle, StateInfo{"idle2", true, State::None});
    EXPECT_EQ(e.state->getStateInfo(State::Idle).animationName, "idle");
    e.state->addNewState(static_cast<State>(7), StateInfo{"active", false, State::Idle});
    EXPECT_EQ(e.state->getStateInfo(static_cast<State>(7)).animationName, "active");

    e.state->playerDie();
    ASSERT_EQ(played->played.size(), 1u);
    EXPECT_TRUE(played->played[0] == "sfx_dieenemy2.mp3" || played->played[0] == "sfx_dieenemy3.mp3" ||
                played->played[0] == "sfx_dieenemy4.mp3")
        << played->played[0];

    Enemy boss = place("chief");
    boss.state->setDieSfxList({"die"});
    sound = boss.node->getComponent<SoundComponent>();
    sound->setSoundEffect("die", "sfx_boss1_die");
    played->played.clear();
    boss.state->playerDie();
    EXPECT_EQ(played->played, std::vector<std::string>{"sfx_boss1_die.mp3"});
    engine::AudioEngine::setBackend(nullptr);
}

}  // namespace
}  // namespace enemy_test
