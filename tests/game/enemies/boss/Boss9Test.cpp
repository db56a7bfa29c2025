// Boss 9: the walls around the screen, the shot on the "attack" event, and the fire ball that
// bounces between the walls, stops on the ground and the player, and goes with the third arrow.
#include <cmath>

#include "game/battle/object/ReflectGround.h"
#include "game/enemies/boss/Boss09BulletPhysics.h"
#include "game/enemies/boss/Boss9.h"
#include "tests/game/enemies/boss/Boss9to14Scene.h"

namespace {

using boss_test::Boss9to14Scene;

class Boss9Test : public Boss9to14Scene {
protected:
    // A quiet boss at the arena's right: its own shots would cross the balls of a test.
    boss_test::BossActor<Boss9> makeQuietBoss() {
        return makeBoss<Boss9>("boss_09", 1060.0f, 180.0f, {{"delay", engine::Value(100.0f)}});
    }
    // A fire ball of the boss at `from` flying at `velocity` (points, points per second).
    Boss09BulletPhysics* launchBall(Boss9* boss, const engine::Vec2& from, const engine::Vec2& velocity) {
        engine::Node* node = boss->createBullet(velocity);
        EXPECT_NE(node, nullptr);
        if (node == nullptr) return nullptr;
        node->setPosition(from);
        worldNode->addChild(node, 1);
        return node->getComponent<Boss09BulletPhysics>();
    }
    // Whether any body of the world still carries a fixture of a boss-9 bullet.
    bool ballBodyInWorld() const {
        for (b2Body* body = world->getB2World()->GetBodyList(); body != nullptr; body = body->GetNext()) {
            for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
                if (f->GetFilterData().categoryBits == CollisionCategory::kBoss09Bullet) return true;
            }
        }
        return false;
    }
};

TEST_F(Boss9Test, AnArrowWithoutARadiusIsToldOnceAndItsBallsStillFly) {
    auto boss =
        makeBoss<Boss9>("boss_09", 1060.0f, 180.0f,
                        {{"delay", engine::Value(100.0f)},
                         {"arrow", engine::Value(engine::ValueMap{{"bullet_radius", engine::Value(0)}})}});
    ASSERT_NE(boss.ai, nullptr);
    warnings.clear();
    for (int i = 0; i < 3; ++i) {
        Boss09BulletPhysics* ball =
            launchBall(boss.ai, engine::Vec2(600.0f, 400.0f + 60.0f * i), engine::Vec2(-300.0f, 0.0f));
        ASSERT_NE(ball, nullptr);
    }
    EXPECT_EQ(warnings.size(), 1u) << "said once, not once per ball";
    warnings.clear();
}

TEST_F(Boss9Test, FourWallsFrameTheScreenInTheBossParentsSpace) {
    // The world node is moved: the walls still stand on the screen's edges.
    worldNode->setPosition(engine::Vec2(40.0f, 25.0f));
    makeQuietBoss();
    frames(1);  // the walls set themselves up
    const std::vector<ReflectGround*> walls = inWorld<ReflectGround>();
    ASSERT_EQ(walls.size(), 4u);
    const engine::Rect expected[] = {engine::Rect(-10, 0, 10, 720), engine::Rect(0, 720, 1280, 10),
                                     engine::Rect(1280, 0, 10, 720), engine::Rect(0, -10, 1280, 10)};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(walls[i]->getBody(), nullptr);
        const b2Fixture* fixture = walls[i]->getBody()->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, CollisionCategory::kReflectWall);
        engine::Rect r = boundsOf(fixture);
        r.origin = worldNode->convertToWorldSpace(r.origin);
        EXPECT_NEAR(r.origin.x, expected[i].origin.x, 0.01f) << "wall " << i + 1;
        EXPECT_NEAR(r.origin.y, expected[i].origin.y, 0.01f) << "wall " << i + 1;
        EXPECT_NEAR(r.size.width, expected[i].size.width, 0.01f) << "wall " << i + 1;
        EXPECT_NEAR(r.size.height, expected[i].size.height, 0.01f) << "wall " << i + 1;
    }
}

TEST_F(Boss9Test, ShotLeavesOnTheAttackEventAsOneStraightBall) {
    facePlayerAt(200.0f);
    auto boss = makeBoss<Boss9>("boss_09", 1060.0f, 180.0f);
    EXPECT_EQ(timesPlayed("sfx_boss9_appear.mp3"), 1);
    // The shot starts when the 1 s delay runs out; the ball leaves on the event 0.2 s into "attack".
    ASSERT_GE(runUntil([&] { return boss.state->getCurrentState() == State::Attack; }, 1.1f), 0.0f);
    EXPECT_TRUE(inWorld<Boss09BulletPhysics>().empty());
    ASSERT_GE(runUntil([&] { return !inWorld<Boss09BulletPhysics>().empty(); }, 0.3f), 0.0f);
    frames(2);
    EXPECT_EQ(boss.state->getCurrentState(), State::None);  // the attack animation plays on
    ASSERT_EQ(inWorld<Boss09BulletPhysics>().size(), 1u);
    Boss09BulletPhysics* ball = inWorld<Boss09BulletPhysics>().front();
    EXPECT_EQ(timesPlayed("sfx_boss9_atk.mp3"), 1);
    ASSERT_NE(ball->getBody(), nullptr);
    EXPECT_EQ(ball->getBody()->GetGravityScale(), 0.0f);
    EXPECT_EQ(ball->getBody()->GetFixtureList()->GetShape()->GetType(), b2Shape::e_circle);
    EXPECT_NEAR(ball->getBody()->GetFixtureList()->GetShape()->m_radius * GamePhysicsWorld::kPointsPerMetre,
                16.0f, 1e-3f);
    // Towards the player, up at 30 degrees, at 100 x 8 points per second, in a straight line.
    const engine::Vec2 start = ball->getCurrentVelocity();
    EXPECT_NEAR(start.x, -800.0f * std::cos(0.5235988f), 0.5f);
    EXPECT_NEAR(start.y, 800.0f * std::sin(0.5235988f), 0.5f);
    frames(10);
    EXPECT_NEAR(ball->getCurrentVelocity().y, start.y, 0.01f);
    ASSERT_GE(runUntil([&] { return boss.state->getCurrentState() == State::Idle; }, 0.5f), 0.0f);
}

TEST_F(Boss9Test, BallBouncesOffAllFourWallsWithoutLosingSpeed) {
    auto boss = makeQuietBoss();
    Boss09BulletPhysics* ball =
        launchBall(boss.ai, engine::Vec2(640.0f, 360.0f), engine::Vec2(900.0f, 650.0f));
    ASSERT_NE(ball, nullptr);
    frames(1);
    const float speed = ball->getCurrentVelocity().length();
    ASSERT_GT(speed, 1000.0f);
    bool right = false, top = false, left = false, bottom = false;
    engine::Vec2 last = ball->getCurrentVelocity();
    for (int i = 0; i < 600 && !(right && top && left && bottom); ++i) {
        frames(1);
        ASSERT_NE(ball->getOwner()->getParent(), nullptr) << "the ball went at frame " << i;
        const engine::Vec2 v = ball->getCurrentVelocity();
        EXPECT_NEAR(v.length(), speed, speed * 0.002f) << "frame " << i;
        right = right || (last.x > 0.0f && v.x < 0.0f);
        left = left || (last.x < 0.0f && v.x > 0.0f);
        top = top || (last.y > 0.0f && v.y < 0.0f);
        bottom = bottom || (last.y < 0.0f && v.y > 0.0f);
        last = v;
    }
    EXPECT_TRUE(right && top && left && bottom) << right << top << left << bottom;
    EXPECT_GE(timesPlayed("sfx_ball_impact_obj.mp3"), 4);
    EXPECT_EQ(ball->getHitsLeft(), Boss09BulletPhysics::kHits);
}

TEST_F(Boss9Test, BallGoesOnTheGroundAndHurtsThePlayer) {
    auto boss = makeQuietBoss();
    makeObject(
        engine::ValueMap{{"x", engine::Value(400.0f)},
                         {"y", engine::Value(100.0f)},
                         {"size", engine::Value(engine::ValueVector{engine::Value(200), engine::Value(20)})}},
        "");
    scenes::Actor player = makePlayer(200.0f, 400.0f);
    const int hp = player.config->getHp();

    launchBall(boss.ai, engine::Vec2(500.0f, 300.0f), engine::Vec2(0.0f, -600.0f));
    ASSERT_GE(runUntil([&] { return inWorld<Boss09BulletPhysics>().empty(); }, 1.0f), 0.0f);
    EXPECT_EQ(timesPlayed("sfx_ball_impact_obj.mp3"), 1);
    EXPECT_EQ(player.config->getHp(), hp);

    const engine::Vec2 body = centreOf(boundsOf(player.physics->getHitBoxes().at(1)));
    launchBall(boss.ai, body + engine::Vec2(300.0f, 0.0f), engine::Vec2(-600.0f, 0.0f));
    ASSERT_GE(runUntil([&] { return inWorld<Boss09BulletPhysics>().empty(); }, 1.0f), 0.0f);
    EXPECT_LT(player.config->getHp(), hp);
    EXPECT_EQ(timesPlayed("sfx_ball_impact_player.mp3"), 1);
}

TEST_F(Boss9Test, ThirdArrowTakesTheBallAwayAndItsBodyAfterTheStep) {
    auto boss = makeQuietBoss();
    Boss09BulletPhysics* ball = launchBall(boss.ai, engine::Vec2(640.0f, 400.0f), engine::Vec2());
    frames(1);
    for (int shot = 1; shot <= 3; ++shot) {
        const engine::Vec2 target = ball->getOwner()->getPosition();
        PlayerBulletPhysics* arrow =
            fireArrow(target - engine::Vec2(200.0f, 0.0f), engine::Vec2(900.0f, 0.0f));
        arrow->retain();  // looked at after it has gone
        bool stopped = false;
        float stoppedAt = 0.0f;  // x, points
        for (int i = 0; i < 60 && !stopped; ++i) {
            frames(1);
            stopped = arrow->isStopped();
            if (stopped && arrow->getOwner() != nullptr) stoppedAt = arrow->getOwner()->getPositionX();
        }
        EXPECT_TRUE(stopped) << "arrow " << shot << " flew through the ball";
        EXPECT_GT(stoppedAt, target.x - 40.0f) << "arrow " << shot;
        EXPECT_LT(stoppedAt, target.x) << "arrow " << shot;
        arrow->release();
        if (shot < 3) {
            ASSERT_EQ(inWorld<Boss09BulletPhysics>().size(), 1u) << "after arrow " << shot;
            EXPECT_EQ(ball->getHitsLeft(), 3 - shot);
        }
    }
    // Out of the scene in the step of the third hit; its body destroyed once that step was over.
    EXPECT_TRUE(inWorld<Boss09BulletPhysics>().empty());
    EXPECT_FALSE(ballBodyInWorld());
    frames(30);
    EXPECT_FALSE(ballBodyInWorld());
}

}  // namespace
