// Grounds and platforms: where the body goes and what shape it takes, the picture, durability worn
// by arrows and enemy bullets only, and the looping movement that carries a standing character.
#include "game/battle/object/PhysicsGround.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/object/ReflectGround.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"

namespace {

namespace cc = CollisionCategory;

// The polygon's vertices in points, in the body's space.
std::vector<engine::Vec2> polygonPoints(const b2Fixture* fixture) {
    std::vector<engine::Vec2> points;
    // The cast is unchecked, so the fixture must hold a polygon; a circle fixture must not be
    // passed in. Box2D works in metres, and 32 points make one.
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    for (int i = 0; i < polygon->m_count; ++i)
        points.emplace_back(polygon->m_vertices[i].x * 32.0f, polygon->m_vertices[i].y * 32.0f);
    return points;
}

int fixtureCount(b2Body* body) {
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

class PhysicsGroundTest : public StageObjectTest {
protected:
    // Looks the component up by its base type, so it also finds a ReflectGround, which the
    // reflecting wall test then casts down to.
    static PhysicsGround* ground(engine::Node* node) { return node->getComponent<PhysicsGround>(); }
    static void expectNear(const engine::Vec2& actual, const engine::Vec2& expected,
                           float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
    // A hit on the ground by a fixture of that category, as the world reports it.
    void hit(PhysicsGround* target, uint16_t category) {
        // Only the category matters to these tests. The projectile rests far from the grounds
        // under test, so the world adds no hits, and the mask can be the same for every category.
        TestProjectile* projectile = shoot(category, cc::kPlayerArrowMask, engine::Vec2(-500, -500));
        // The contact argument is null, so the ground has to judge a hit by the other fixture
        // alone.
        target->onBeginContact(projectile->getBody()->GetFixtureList(), nullptr);
    }
};

TEST_F(PhysicsGroundTest, SizeGivesABoxCentredOnTheLowerLeftCornerPlusHalfTheSize) {
    // A stage map writes every property as text; the numbers and the size list must still be read.
    for (const char* json :
         {R"({"x": 100, "y": 50, "size": [200, 40]})", R"({"x": "100", "y": "50", "size": "[200, 40]"})"}) {
        SCOPED_TRACE(json);
        engine::Node* node = place(json, "");
        PhysicsGround* component = ground(node);
        ASSERT_NE(component, nullptr);
        b2Body* body = component->getBody();
        ASSERT_NE(body, nullptr);
        // 100 + 200 / 2 = 200 and 50 + 40 / 2 = 70. The home position and the body have to agree
        // with the node.
        expectNear(node->getPosition(), engine::Vec2(200, 70));
        expectNear(component->getHomePosition(), engine::Vec2(200, 70));
        EXPECT_EQ(body->GetType(), b2_staticBody);
        expectNear(component->getPosition(), engine::Vec2(200, 70));
        ASSERT_EQ(fixtureCount(body), 1);
        b2Fixture* box = body->GetFixtureList();
        // Box2D keeps vertices relative to the body, so a centred box has every corner at half the
        // size: 100 across and 20 up. Absolute values make the order of the corners irrelevant.
        for (const engine::Vec2& corner : polygonPoints(box)) {
            EXPECT_NEAR(std::fabs(corner.x), 100.0f, 0.01f);
            EXPECT_NEAR(std::fabs(corner.y), 20.0f, 0.01f);
        }
        // A box made from a size is frictionless, while a polygon made from a shape has friction
        // 1, as the next test checks.
        EXPECT_EQ(box->GetFriction(), 0.0f);
        EXPECT_EQ(box->GetFilterData().categoryBits, cc::kGround);
        EXPECT_EQ(box->GetFilterData().maskBits, cc::kGroundMask);
        EXPECT_FALSE(component->allowStick());
    }
}

TEST_F(PhysicsGroundTest, ShapeIsScaledWithItsPictureAndHasFriction) {
    // Four bytes for each of the 16 pixels. The content is irrelevant; the frame only needs a
    // texture behind it.
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithData(pixels, 4, 4);
    // The frame must be in the cache before the ground is made, because the picture is found by
    // this name. Its original size of 24 x 16 differs from the 4 x 4 texture area, so the width
    // check below shows which of the two the picture reports. TearDown empties the cache again.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4), false, engine::Vec2(),
                                    engine::Size(24, 16)),
        "test_block.png");

    engine::Node* node = place(
        R"({"x": 300, "y": 200, "shape": "[[-10, -10], [10, -10], [0, 10]]", "scale": "2", "image": "test_block.png"})",
        "");
    b2Body* body = ground(node)->getBody();
    // Without a size the corner is the centre.
    expectNear(node->getPosition(), engine::Vec2(300, 200));
    ASSERT_EQ(fixtureCount(body), 1);
    std::vector<engine::Vec2> points = polygonPoints(body->GetFixtureList());
    ASSERT_EQ(points.size(), 3u);
    float maxX = 0.0f, maxY = 0.0f;
    // Box2D may reorder the vertices of a polygon, so the extents are compared instead of single
    // corners. The triangle reaches 10 points each way, and the scale of 2 makes that 20.
    for (const engine::Vec2& p : points) {
        maxX = std::max(maxX, std::fabs(p.x));
        maxY = std::max(maxY, std::fabs(p.y));
    }
    EXPECT_NEAR(maxX, 20.0f, 0.01f);
    EXPECT_NEAR(maxY, 20.0f, 0.01f);
    EXPECT_EQ(body->GetFixtureList()->GetFriction(), 1.0f);
    // The picture is a child of the scaled node: it is drawn twice its frame's size, centred.
    EXPECT_EQ(node->getScale(), 2.0f);
    ASSERT_EQ(node->getChildren().size(), 1u);
    auto* picture = dynamic_cast<engine::Sprite*>(node->getChildren().front());
    ASSERT_NE(picture, nullptr);
    // The content size stays unscaled at 24; the doubling comes from the parent's scale alone, and
    // scaling the picture as well would draw it four times its size.
    EXPECT_EQ(picture->getContentSize().width, 24.0f);
    expectNear(picture->getPosition(), engine::Vec2());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PhysicsGroundTest, MissingShapeAndPictureLeaveAnObjectNothingTouches) {
    // A width of 0 gives no box, and it does so silently: the single warning expected below is the
    // one for the picture.
    engine::Node* node = place(R"({"x": 10, "y": 10, "size": [0, 40], "image": "no_such_frame.png"})", "");
    EXPECT_EQ(fixtureCount(ground(node)->getBody()), 0);
    EXPECT_TRUE(node->getChildren().empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no_such_frame.png"), std::string::npos);
}

TEST_F(PhysicsGroundTest, ArrowsAndEnemyBulletsWearDurabilityDownBossNineBulletsDoNot) {
    struct Case {
        const char* settings;
        uint16_t category;
        int hits;
        bool removed;
        long hitSounds;
    };
    // Two hits on durability 3 leave the ground standing and the third removes it. Boss nine's
    // bullets and a black hole neither wear it nor make a sound, the latter even at durability 1.
    // Without a durability the ground still sounds on each hit but never breaks.
    const Case cases[] = {
        {R"({"size": [50, 50], "durability": 3})", cc::kPlayerArrow, 2, false, 2},
        {R"({"size": [50, 50], "durability": 3})", cc::kPlayerArrow, 3, true, 3},
        {R"({"size": [50, 50], "durability": "3"})", cc::kEnemyBullet, 3, true, 3},
        {R"({"size": [50, 50], "durability": 3})", cc::kBoss09Bullet, 5, false, 0},
        {R"({"size": [50, 50], "durability": 1})", cc::kBlackHole, 2, false, 0},
        {R"({"size": [50, 50]})", cc::kPlayerArrow, 6, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " category " + std::to_string(c.category) + " hits " +
                     std::to_string(c.hits));
        // The audio log lives as long as the test, so it is emptied for each case or the sounds of
        // earlier cases would be counted too.
        audio->plays.clear();
        engine::Node* node = place(c.settings, "");
        for (int i = 0; i < c.hits; ++i) hit(ground(node), c.category);
        // Removal goes through an action, never inside the contact: still there until the frame runs.
        EXPECT_TRUE(inScene(node));
        frames(1);
        EXPECT_EQ(!inScene(node), c.removed);
        EXPECT_EQ(audio->count("sfx_impact_object"), c.hitSounds);
    }
}

TEST_F(PhysicsGroundTest, AnArrowFlyingIntoABreakableGroundBreaksItThroughTheWorld) {
    // The box covers x 400 to 440 and y 300 to 500, so an arrow flying level at y 400 meets it
    // halfway up.
    engine::Node* node = place(R"({"x": 400, "y": 300, "size": [40, 200], "durability": 1})", "");
    shoot(cc::kPlayerArrow, cc::kPlayerArrowMask, engine::Vec2(300, 400), engine::Vec2(1200, 0));
    // At 1200 points / s the arrow covers 20 points a frame and crosses the 100-point gap in about
    // five. The remaining frames let the removal action run.
    frames(10);
    EXPECT_FALSE(inScene(node));
    EXPECT_EQ(audio->count("sfx_impact_object"), 1);
}

TEST_F(PhysicsGroundTest, ReflectingWallTouchesOnlyBossNineBullets) {
    engine::Node* node = place(R"({"size": [20, 300]})", "reflect_ground");
    // The cast shows that the name passed to the manager selects the subclass, since the settings
    // alone would describe an ordinary ground.
    auto* wall = dynamic_cast<ReflectGround*>(ground(node));
    ASSERT_NE(wall, nullptr);
    const b2Filter filter = wall->getBody()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, cc::kReflectWall);
    EXPECT_EQ(filter.maskBits, cc::kBoss09Bullet);
}

TEST_F(PhysicsGroundTest, MovementVisitsEachWaypointAtItsSpeedAndRepeats) {
    // As a map map or as a map's JSON text; a zero-length step is skipped, not a move of no time.
    for (
        const char* json :
        {R"({"size": [100, 20], "movement": {"speed": 100, "path": [[100, 0], [0, 50]]}})",
         R"({"size": [100, 20], "movement": "{\"speed\": \"100\", \"path\": [[100, 0], [0, 0], [0, 50]]}"})"}) {
        SCOPED_TRACE(json);
        engine::Node* node = place(json, "");
        PhysicsGround* component = ground(node);
        // With no x or y the corner is at the origin, so home is half the size.
        const engine::Vec2 home(50, 10);
        ASSERT_TRUE(component->isMoving());
        EXPECT_NE(node->getActionByTag(PhysicsGround::kMovementTag), nullptr);
        EXPECT_EQ(component->getSpeed(), 100.0f);
        // Path entries are steps from the previous waypoint, not positions. Home, (100, 0) and
        // (100, 50) from home, then home again make four; the bound is a minimum because the
        // second case has an extra step of no length.
        ASSERT_GE(component->getWaypoints().size(), 4u);
        expectNear(component->getWaypoints().front(), home);
        expectNear(component->getWaypoints().back(), home);
        // The movement starts in the frame place() ran, after that frame's actions. Legs last 1 s,
        // 0.5 s and sqrt(100^2 + 50^2) / 100 s.
        frames(60);
        expectNear(node->getPosition(), home + engine::Vec2(100, 0), 0.5f);
        frames(30);
        expectNear(node->getPosition(), home + engine::Vec2(100, 50), 0.5f);
        // The way home is 111.8 points long, or 67.08 frames, so 67 frames stop just short of it.
        // The tolerance is therefore wider from here on, yet below the 1.67 points moved in a
        // frame.
        frames(67);  // 1.118 s
        expectNear(node->getPosition(), home, 1.0f);
        frames(60);  // and round again
        expectNear(node->getPosition(), home + engine::Vec2(100, 0), 1.0f);
        // The body follows the node while it moves.
        expectNear(component->getPosition(), node->getPosition(), 0.01f);
        node->removeFromParent();
    }
}

TEST_F(PhysicsGroundTest, MovementThatWouldTakeNoTimeOrIsUnreadableStaysStill) {
    // In turn: no speed, a negative speed, a path with no length, and text that is not valid JSON.
    // Each must leave the ground at home without a movement action.
    for (const char* json : {R"({"size": [100, 20], "movement": {"speed": 0, "path": [[100, 0]]}})",
                             R"({"size": [100, 20], "movement": {"speed": -50, "path": [[100, 0]]}})",
                             R"({"size": [100, 20], "movement": {"speed": 50, "path": [[0, 0]]}})",
                             R"({"size": [100, 20], "movement": "{speed: fast"})"}) {
        SCOPED_TRACE(json);
        engine::Node* node = place(json, "");
        frames(30);
        EXPECT_FALSE(ground(node)->isMoving());
        EXPECT_EQ(node->getActionByTag(PhysicsGround::kMovementTag), nullptr);
        expectNear(node->getPosition(), engine::Vec2(50, 10));
        node->removeFromParent();
    }
}

TEST_F(PhysicsGroundTest, MovingGroundCarriesItsCharacterAndPausesWhenAsked) {
    // A speed of 60 is one point a frame, so the outward leg of 120 points takes 120 frames and
    // the ground does not turn back during the first 30.
    engine::Node* node = place(R"({"size": [100, 20], "movement": {"speed": 60, "path": [[120, 0]]}})", "");
    PhysicsGround* component = ground(node);
    TestProjectile* rider = shoot(cc::kPlayerBody, cc::kPlayerBodyMask, engine::Vec2(0, 0));
    // The rider starts away from the ground at (0, 0); from here the ground sets its position, 7
    // points above the ground's own centre.
    component->setCharacterOnGround(rider, 7.0f);
    frames(30);
    expectNear(rider->getPosition(), node->getPosition() + engine::Vec2(0, 7), 0.01f);
    // The rider's node is copied from its body in the rider's own update, so it gets a looser
    // tolerance than the body. At one point a frame, 0.6 still rules out lagging a whole frame
    // behind.
    expectNear(rider->getOwner()->getPosition(), node->getPosition() + engine::Vec2(0, 7), 0.6f);

    component->stopMovement();
    EXPECT_FALSE(component->isMoving());
    const engine::Vec2 stopped = node->getPosition();
    frames(30);
    // A ground that kept moving would be about 30 points away by now, against a tolerance of 0.01.
    expectNear(node->getPosition(), stopped);
    component->startMovement();
    component->startMovement();  // a second start while running changes nothing
    EXPECT_TRUE(component->isMoving());
    frames(30);
    EXPECT_GT(node->getPosition().x, stopped.x + 10.0f);
}

TEST_F(PhysicsGroundTest, ACharacterRemovedBeforeItsGroundIsLetGo) {
    engine::Node* node = place(R"({"size": [100, 20], "movement": {"speed": 60, "path": [[120, 0]]}})", "");
    PhysicsGround* component = ground(node);
    // Not kept by the test: once out of the scene nothing but the ground holds it.
    engine::Node* character = engine::Node::create();
    auto* rider = TestProjectile::create(cc::kPlayerBody, cc::kPlayerBodyMask);
    rider->setName(PhysicsComponent::kName);
    character->addComponent(rider);
    scene->addChild(character, 1);
    // shoot() initialises its projectile by hand, but this one is left to the scene, so a frame
    // has to run before the rider is handed to the ground.
    frames(1);
    component->setCharacterOnGround(rider, 7.0f);
    frames(2);
    EXPECT_EQ(component->getStandingCharacter(), rider);
    // The actor's state machine removes it; the platform keeps moving and must not follow it.
    character->removeFromParent();
    // Emptying the pool drops references still waiting there, so the character's lifetime no
    // longer depends on it. From here on the character and rider pointers may dangle, and the test
    // asks only the ground.
    engine::AutoreleasePool::getInstance().clear();
    frames(30);
    EXPECT_EQ(component->getStandingCharacter(), nullptr);
    EXPECT_TRUE(component->isMoving());
}

TEST_F(PhysicsGroundTest, RotationTurnsTheNodeButNotTheBodyOfAStillGround) {
    // An angle without a duration is applied at once and stays; with a duration, as below, the
    // node turns by that angle over that many seconds.
    engine::Node* fixed = place(R"({"size": [100, 20], "rotation": {"angle": 30}})", "");
    EXPECT_EQ(fixed->getRotation(), 30.0f);
    engine::Node* turning =
        place(R"({"size": [100, 20], "rotation": "{\"angle\": 90, \"duration\": 1}"})", "");
    frames(30);
    // 90 degrees in 1 s is 1.5 a frame, so 30 frames give 45. The expected value adds one frame
    // for the one place() ran, and the tolerance allows about one frame either way.
    EXPECT_NEAR(turning->getRotation(), 45.0f + 1.5f, 1.6f);
    // The body keeps its angle of 0 although the node has turned, so the collision box of a ground
    // that does not move stays level.
    EXPECT_NEAR(ground(turning)->getRotation(), 0.0f, 1e-4f);
    // stopMovement leaves a rotation running.
    ground(turning)->stopMovement();
    const float before = turning->getRotation();
    // Six more frames add about 9 degrees, which keeps the turn well short of 90, so the angle can
    // only have grown.
    frames(6);
    EXPECT_GT(turning->getRotation(), before);
}

}  // namespace
