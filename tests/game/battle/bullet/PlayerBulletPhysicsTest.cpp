// Arrows in flight: the body they fly with, turning with the velocity, leaving the field, the
// trail, and what grounds, wood logs, shields and bodies do to them.
#include "game/battle/bullet/PlayerBulletPhysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "game/battle/bullet/BodyTestScene.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/object/PhysicBlockShiled.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/battle/object/PhysicsWoodLog.h"
#include "platform/engine/MotionStreak.h"

namespace {

engine::Value pair(float a, float b) {
    return engine::Value(engine::ValueVector{engine::Value(a), engine::Value(b)});
}

class PlayerBulletPhysicsTest : public BodyTestScene {
protected:
    // A box-shaped stage object of `name` ("" a plain ground) with its lower-left corner at (x, y).
    template <class T>
    T* box(const std::string& name, float x, float y, float width, float height) {
        return makeObject<T>(
            engine::ValueMap{{"x", engine::Value(x)}, {"y", engine::Value(y)}, {"size", pair(width, height)}},
            name);
    }
    // A block shield of that radius around a holder node at `centre`.
    PhysicBlockShiled* shieldAt(const engine::Vec2& centre, float radius) {
        engine::Node* holder = engine::Node::create();
        holder->setPosition(centre);
        scene->addChild(holder);
        return makeObject<PhysicBlockShiled>(engine::ValueMap{{"radius", engine::Value(radius)}}, "shield",
                                             holder);
    }
    // Keeps the arrow's node alive after the scene lets it go, to look at it.
    engine::Node* keep(PlayerBulletPhysics* arrow) {
        engine::Node* node = arrow->getOwner();
        node->retain();
        kept.push_back(node);
        return node;
    }
    void TearDown() override {
        for (engine::Node* node : kept) node->release();
        BodyTestScene::TearDown();
    }
    std::vector<engine::Node*> kept;
};

TEST_F(PlayerBulletPhysicsTest, BodyIsADynamicBulletWithItsKindsFilter) {
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(200, 200), engine::Vec2(640, 320));
    EnemyBulletPhysics* bullet =
        makeArrow<EnemyBulletPhysics>(engine::Vec2(200, 400), engine::Vec2(-320, 0), -1.0f);
    frames(1);
    const struct {
        PlayerBulletPhysics* arrow;
        uint16_t category;
        uint16_t mask;
        float gravity;
    } cases[] = {{arrow, 0x0010, 0x00CE, 0.0f}, {bullet, 0x0020, 0x008D, 1.0f}};
    for (const auto& c : cases) {
        b2Body* body = c.arrow->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_TRUE(body->IsBullet());
        EXPECT_EQ(body->GetGravityScale(), c.gravity);
        b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetNext(), nullptr);
        EXPECT_EQ(fixture->GetType(), b2Shape::e_polygon);
        EXPECT_EQ(fixture->GetDensity(), 1.0f);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, c.category);
        EXPECT_EQ(fixture->GetFilterData().maskBits, c.mask);
        EXPECT_GT(body->GetMass(), 0.0f);
    }
    // Launched at the velocity over 32 (the first step has not moved it yet without gravity).
    EXPECT_FLOAT_EQ(arrow->getBody()->GetLinearVelocity().x, 20.0f);
    EXPECT_FLOAT_EQ(arrow->getBody()->GetLinearVelocity().y, 10.0f);
    EXPECT_EQ(arrow->getLaunchPosition(), engine::Vec2(200, 200));
}

TEST_F(PlayerBulletPhysicsTest, ShapeFallsBackToACircle) {
    const struct {
        std::vector<engine::Vec2> shape;
        float radius;
        float expected;  // metres
        bool warns;
    } cases[] = {
        {{}, 6.0f, 6.0f / 32.0f, false},
        {{}, 0.0f, 0.0f, false},                                 // an empty shape without radius: a point
        {{{0, 0}, {10, 0}, {20, 0}}, 4.0f, 4.0f / 32.0f, true},  // a flat polygon Box2D would turn into a box
    };
    for (const auto& c : cases) {
        warnings.clear();
        PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(300, 300), engine::Vec2(100, 0));
        arrow->setPolygon(c.shape, 1);
        arrow->setRadius(c.radius);
        frames(1);
        b2Fixture* fixture = arrow->getBody()->GetFixtureList();
        ASSERT_EQ(fixture->GetType(), b2Shape::e_circle);
        EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, c.expected);
        EXPECT_EQ(!warnings.empty(), c.warns);
    }
}

TEST_F(PlayerBulletPhysicsTest, PolygonIsMirroredOnlyForANegativeScale) {
    PlayerBulletPhysics* arrow = PlayerBulletPhysics::create();
    const std::vector<engine::Vec2> shape = {{-20, -2}, {20, 3}};
    arrow->setPolygon(shape, 1);
    EXPECT_EQ(arrow->getShape(), shape);
    arrow->setPolygon(shape, -1);
    EXPECT_EQ(arrow->getShape(), (std::vector<engine::Vec2>{{-20, 2}, {20, -3}}));
}

TEST_F(PlayerBulletPhysicsTest, ArrowTurnsWithItsVelocityUnderGravity) {
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(100, 100), engine::Vec2(600, 600), -1.0f);
    frames(30);
    b2Body* body = arrow->getBody();
    const b2Vec2 v = body->GetLinearVelocity();
    EXPECT_LT(v.y, v.x);  // gravity bent it down
    // Turned to the velocity it had before the last step (one step of gravity ago).
    const float turned = std::atan2(v.y + 50.0f / 60.0f, v.x);
    EXPECT_NEAR(body->GetAngle(), turned, 1e-3f);
    EXPECT_NEAR(arrow->getOwner()->getRotation(), -turned * 57.29578f, 0.1f);
    EXPECT_NEAR(arrow->getCurrentVelocity().x, v.x * 32.0f, 1.0f);
}

TEST_F(PlayerBulletPhysicsTest, ArrowLeavingTheFieldGoesAtOnce) {
    const struct {
        engine::Vec2 position;
        bool inside;
    } cases[] = {{{-5, 300}, false},   {{1285, 300}, false},
                 {{600, -5}, false},   {{600, 1430}, true},  // the field reaches twice the window's height
                 {{600, 1445}, false}, {{600, 300}, true}};
    for (const auto& c : cases) {
        PlayerBulletPhysics* arrow = makeArrow(c.position, engine::Vec2());
        engine::Node* node = keep(arrow);
        frames(1);
        EXPECT_EQ(node->getParent() != nullptr, c.inside) << c.position.x << ", " << c.position.y;
    }
}

TEST_F(PlayerBulletPhysicsTest, TrailFollowsTheTailEndUntilTheFirstContact) {
    std::ifstream png(std::string(QUIVERLINE_FIXTURES_DIR) + "/battle/body/anims/dummy.png",
                      std::ios::binary);
    folder.write("tail_01.png", std::string(std::istreambuf_iterator<char>(png), {}));
    box<PhysicsGround>("", 600, 0, 40, 600);
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(300, 300), engine::Vec2(900, 0));
    arrow->setTailImage("tail_01");
    frames(1);
    engine::MotionStreak* tail = arrow->getTail();
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->getParent(), scene);
    EXPECT_EQ(tail->getLocalZOrder(), -1);
    frames(3);
    const engine::Vec2 end = arrow->getOwner()->getPosition() - engine::Vec2(20, 0);
    EXPECT_NEAR(tail->getPositionX(), end.x, 0.01f);
    EXPECT_NEAR(tail->getPositionY(), end.y, 0.01f);

    tail->retain();
    keep(arrow);
    run(0.5f);
    EXPECT_TRUE(arrow->isStopped());
    EXPECT_EQ(arrow->getTail(), nullptr);
    EXPECT_EQ(tail->getParent(), nullptr);
    tail->release();
}

TEST_F(PlayerBulletPhysicsTest, PlainGroundStopsTheArrowAndItGoes) {
    box<PhysicsGround>("", 600, 0, 40, 600);
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(400, 300), engine::Vec2(900, 0));
    engine::Node* node = keep(arrow);
    for (int i = 0; i < 60 && !arrow->isStopped(); ++i) frames(1);
    ASSERT_TRUE(arrow->isStopped());
    EXPECT_FALSE(arrow->isWelded());
    EXPECT_LT(arrow->getBody()->GetLinearVelocity().Length(), 1e-3f);
    EXPECT_LT(node->getPositionX(), 600.0f);  // it did not go through
    frames(2);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(PlayerBulletPhysicsTest, WoodLogHoldsAnArrowForFiveSeconds) {
    box<PhysicsWoodLog>("wood_log", 600, 200, 40, 200);
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(400, 300), engine::Vec2(900, 0), -1.0f);
    engine::Node* node = keep(arrow);
    for (int i = 0; i < 60 && !arrow->isWelded(); ++i) frames(1);
    ASSERT_TRUE(arrow->isWelded());
    ASSERT_NE(arrow->getBody()->GetJointList(), nullptr);
    const float x = node->getPositionX();
    run(4.9f);
    EXPECT_EQ(node->getParent(), scene);
    EXPECT_NEAR(node->getPositionX(), x, 1.0f);  // held against gravity
    run(0.2f);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(PlayerBulletPhysicsTest, ArrowThatMayNotStickStopsAtAWoodLog) {
    box<PhysicsWoodLog>("wood_log", 600, 200, 40, 200);
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(400, 300), engine::Vec2(900, 0));
    arrow->setAllowStick(false);
    engine::Node* node = keep(arrow);
    run(0.5f);
    EXPECT_TRUE(arrow->isStopped());
    EXPECT_FALSE(arrow->isWelded());
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(PlayerBulletPhysicsTest, WeldedArrowGoesWithTheLog) {
    PhysicsWoodLog* log = box<PhysicsWoodLog>("wood_log", 600, 200, 40, 200);
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(400, 300), engine::Vec2(900, 0), -1.0f);
    engine::Node* node = keep(arrow);
    for (int i = 0; i < 60 && !arrow->isWelded(); ++i) frames(1);
    ASSERT_TRUE(arrow->isWelded());
    // The log goes (its body, and with it the joint, destroyed by Box2D) with its arrow still in it.
    log->getOwner()->removeFromParent();
    frames(2);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(arrow->getBody() != nullptr ? arrow->getBody()->GetJointList() : nullptr, nullptr);
}

TEST_F(PlayerBulletPhysicsTest, LogGoneBeforeTheWeldLeavesNothingDangling) {
    PhysicsWoodLog* log = box<PhysicsWoodLog>("wood_log", 600, 200, 40, 200);
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(560, 300), engine::Vec2(900, 0), -1.0f);
    engine::Node* node = keep(arrow);
    // Stop right after the step of the contact, before the arrow's next update makes the joint.
    engine::Node* logNode = log->getOwner();
    scene->schedule(
        [&](float) {
            if (logNode != nullptr && logNode->getParent() != nullptr) {
                for (b2ContactEdge* e = arrow->getBody() ? arrow->getBody()->GetContactList() : nullptr; e;
                     e = e->next) {
                    if (e->contact->IsTouching()) {
                        logNode->removeFromParent();
                        logNode = nullptr;
                        return;
                    }
                }
            }
        },
        "breakLog");
    run(0.5f);
    EXPECT_EQ(logNode, nullptr);
    EXPECT_FALSE(arrow->isWelded());
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(PlayerBulletPhysicsTest, ArrowLeavesItsShootersShieldAndIsStoppedByAnother) {
    shieldAt(engine::Vec2(300, 300), 60);
    shieldAt(engine::Vec2(700, 300), 60);
    frames(1);
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(300, 300), engine::Vec2(900, 0));
    engine::Node* node = keep(arrow);
    run(0.15f);
    EXPECT_FALSE(arrow->isStopped());
    EXPECT_GT(node->getPositionX(), 380.0f);  // out of the first shield, still flying
    EXPECT_TRUE(arrow->isShieldPassable());
    run(0.4f);
    EXPECT_TRUE(arrow->isStopped());
    EXPECT_LT(node->getPositionX(), 660.0f);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(PlayerBulletPhysicsTest, ArrowStrikingABodyHandsItTheHitWithItsAngle) {
    // A table of flights into the dummy's head box, made an enemy so player arrows strike it.
    const struct {
        engine::Vec2 from;
        engine::Vec2 velocity;
        float angle;  // degrees from the horizontal
    } cases[] = {
        {{200, 340}, {900, 0}, 0.0f},
        {{400, 340}, {-900, 0}, 0.0f},
        {{240, 400}, {600, -600}, 45.0f},  // falling to the right, through the head's centre
        {{370, 290}, {-600, 600}, 45.0f},  // rising to the left, clear of the arm
    };
    for (const auto& c : cases) {
        makeActor();
        physics->setCategoryBits(CollisionCategory::kEnemyBody);
        physics->setMaskBits(CollisionCategory::kEnemyBodyMask);
        vibration->vibrations.clear();
        PlayerBulletPhysics* arrow = makeArrow(c.from, c.velocity);
        engine::Node* node = keep(arrow);
        run(0.3f);
        EXPECT_TRUE(arrow->isStopped());
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(config->getHp(), 80) << c.velocity.x;  // head shot: 200 percent of 10
        EXPECT_EQ(config->getLastHitInfo().hitPart, 0);
        EXPECT_NEAR(config->getLastHitInfo().hitAngle, c.angle, 0.5f) << c.velocity.x << ", " << c.velocity.y;
        EXPECT_TRUE(vibration->vibrations.empty());  // only the player's body shakes the phone
        actor->removeFromParent();
    }
}

TEST_F(PlayerBulletPhysicsTest, ArrowWeldedInALogStrikesNothingAfterwards) {
    box<PhysicsWoodLog>("wood_log", 600, 200, 40, 200);
    PlayerBulletPhysics* arrow = makeArrow(engine::Vec2(400, 300), engine::Vec2(900, 0), -1.0f);
    engine::Node* node = keep(arrow);
    for (int i = 0; i < 60 && !arrow->isWelded(); ++i) frames(1);
    ASSERT_TRUE(arrow->isWelded());
    // An enemy steps into the arrow standing out of the log, its head box where the arrow is.
    makeActor(node->getPositionX(), node->getPositionY() - 140.0f);
    physics->setCategoryBits(CollisionCategory::kEnemyBody);
    physics->setMaskBits(CollisionCategory::kEnemyBodyMask);
    run(0.3f);
    EXPECT_EQ(config->getHp(), config->getMaxHp());
    EXPECT_TRUE(physics->getStickArrows().empty());
    EXPECT_EQ(node->getParent(), scene);  // still in the log, for its five seconds
    EXPECT_NE(arrow->getBody()->GetJointList(), nullptr);
}

}  // namespace
