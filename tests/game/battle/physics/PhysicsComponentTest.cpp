/*
 * Checks the physics component against a real Box2D world, and with no world at all. The tests set
 * values in points and degrees, then read the raw body or fixtures in metres and radians, or go
 * the other way round, at 32 points to the metre. A component takes the living default world when
 * it is constructed, so tests that need bodies run on a fixture that supplies one, and the test
 * without a body first requires that there is none. Locals holding components or nodes release
 * them before the fixture's world goes.
 */
#include "game/battle/component/PhysicsComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/battle/component/CollisionCategory.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "tests/game/battle/physics/PhysicsTestSupport.h"

namespace {

using namespace CollisionCategory;

constexpr float kPi = 3.14159265f;

// A fixture's shape in points: centre and radius (circles) or bounds (polygons), body space.
struct ShapeInPoints {
    b2Shape::Type type;
    engine::Vec2 centre;
    // For a circle this is in points. For a polygon it is Box2D's skin radius, left in metres.
    float radius = 0.0f;
    engine::Rect bounds;
};

// The factor 32 is written out here, so a changed scale in the component shows up as a failure
// instead of cancelling out. Whatever is not a circle is cast to a polygon, so pass no edge or
// chain fixtures.
ShapeInPoints describe(const b2Fixture* fixture) {
    ShapeInPoints out{fixture->GetType(), {}, 0.0f, {}};
    if (fixture->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
        out.centre = {circle->m_p.x * 32.0f, circle->m_p.y * 32.0f};
        out.radius = circle->m_radius * 32.0f;
    } else {
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        // The limits start crossed over, so the first vertex replaces all four. A box 2 m wide
        // around the origin has vertices at x = -1 and 1 and ends with minX = -32 and a width of
        // 64.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (int i = 0; i < polygon->m_count; ++i) {
            minX = std::min(minX, polygon->m_vertices[i].x * 32.0f);
            maxX = std::max(maxX, polygon->m_vertices[i].x * 32.0f);
            minY = std::min(minY, polygon->m_vertices[i].y * 32.0f);
            maxY = std::max(maxY, polygon->m_vertices[i].y * 32.0f);
        }
        out.bounds = engine::Rect(minX, minY, maxX - minX, maxY - minY);
        out.centre = {polygon->m_centroid.x * 32.0f, polygon->m_centroid.y * 32.0f};
        out.radius = polygon->m_radius;
    }
    return out;
}

// The tolerance is a thousandth of a point, which absorbs the rounding of single-precision
// conversions between points and metres.
void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(PhysicsComponentWithoutBodyTest, EveryOperationIsHarmlessAndGivesZeroValues) {
    // A world left alive by an earlier test would be adopted by the new component and give it a
    // body, so nothing below would test the case without one.
    ASSERT_EQ(GamePhysicsWorld::getPhysicsWorldDefault(), nullptr);
    std::unique_ptr<RecordingComponent, RefReleaser> c(new RecordingComponent());
    c->initComponent();
    EXPECT_EQ(c->getBody(), nullptr);
    // Without a body the gravity scale reads -1, not zero. A fresh body reads 1, so the two can be
    // told apart.
    EXPECT_EQ(c->getGravityScale(), -1.0f);
    EXPECT_EQ(c->getRotation(), 0.0f);
    EXPECT_EQ(c->getPosition(), engine::Vec2());
    EXPECT_EQ(c->getVelocity(), engine::Vec2());
    EXPECT_FALSE(c->isActive());
    EXPECT_EQ(c->addBoxShape(10, 10), nullptr);
    EXPECT_EQ(c->addCircleShape(5), nullptr);
    EXPECT_EQ(c->addPolygonShape({{0, 0}, {10, 0}, {0, 10}}), nullptr);
    EXPECT_TRUE(c->addCapsuleShape(10, 30, {}).empty());
    EXPECT_TRUE(c->addSemiCapsuleShape(10, 30, {}).empty());
    EXPECT_EQ(c->getContactManifoldVector(nullptr), b2Vec2_zero);
    EXPECT_EQ(c->rayCastObject({0, 0}, {10, 0}, 0xFFFF), nullptr);
    EXPECT_FALSE(c->checkOwnerInScreen());
    // None of these may touch a body that is not there.
    c->applyForce({1, 1}, {});
    c->applyImpulse({1, 1}, {});
    c->applyTorque(1);
    c->setVelocity({1, 1});
    c->setAngularVelocity(1);
    c->setBodyTransform({1, 1}, 10);
    c->setActive(false);
    c->setCategoryBits(kGround);
    c->setMaskBits(kGroundMask);
    c->setBodySensor(true);
    c->setGravityScale(2);
    c->removeAllShape();
    c->removeShape(nullptr);
    c->updatePhysicsTransform();
    c->updateNodeTransform();
    c->destroyBody();
    // The setter stores the bits in the component even when there is no fixture to write them to.
    // That is what lets a category be chosen before the body is made.
    EXPECT_EQ(c->getCategoryBits(), kGround);
}

TEST_F(PhysicsWorldTest, BodyIsAStaticBodyAtTheOriginOwnedByTheComponent) {
    std::unique_ptr<PhysicsComponent, RefReleaser> c(new PhysicsComponent());
    c->initComponent();
    b2Body* body = c->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(body->GetPosition(), b2Vec2_zero);
    // The user data is a plain address with no ownership. A body that outlived its component would
    // lead back to freed memory, hence the body counts checked below.
    EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(c.get()));
    EXPECT_EQ(c->getGravityScale(), 1.0f);
    EXPECT_TRUE(c->isActive());

    // A second initBody replaces the body rather than leaving one behind that names this component.
    c->initBody();
    EXPECT_EQ(bodyCount(), 1);
    // This drops the only reference, so the component is deleted and must take its body with it.
    // No step is running, so the body is gone at once.
    c.reset();
    EXPECT_EQ(bodyCount(), 0);
}

TEST_F(PhysicsWorldTest, CapsulesAndSemiCapsulesAreBuiltFromCirclesAndABox) {
    RecordingComponent* c = makeBody(b2_staticBody, {}, kPlayerBody, kPlayerBodyMask);
    const engine::Vec2 centre(10, 40);

    std::vector<b2Fixture*> round = c->addCapsuleShape(20, 20, centre);
    ASSERT_EQ(round.size(), 1u) << "width equal to height: one circle";
    ShapeInPoints circle = describe(round[0]);
    EXPECT_EQ(circle.type, b2Shape::e_circle);
    EXPECT_FLOAT_EQ(circle.radius, 10.0f);
    expectNear(circle.centre, centre, "round capsule");

    // The result order is top circle, bottom circle, box. Width 20 gives radius 10, and the circle
    // centres lie 60 / 2 - 10 = 20 above and below y = 40, at 60 and 20. The box fills the 40
    // between them and is one point narrower than the capsule, 19 instead of 20.
    std::vector<b2Fixture*> tall = c->addCapsuleShape(20, 60, centre);
    ASSERT_EQ(tall.size(), 3u);
    expectNear(describe(tall[0]).centre, {10, 60}, "top circle");
    expectNear(describe(tall[1]).centre, {10, 20}, "bottom circle");
    ShapeInPoints box = describe(tall[2]);
    EXPECT_NEAR(box.bounds.size.width, 19.0f, 1e-3f);
    EXPECT_NEAR(box.bounds.size.height, 40.0f, 1e-3f);
    expectNear(box.centre, centre, "capsule box");

    // Here the point passed in is the middle of the base, not the centre. The circle sits at 40 +
    // 60 - 10 = 90, so the shape's top is at 100, and the box runs from 40 up to 90 at the full
    // width of 20.
    std::vector<b2Fixture*> semi = c->addSemiCapsuleShape(20, 60, centre);
    ASSERT_EQ(semi.size(), 2u);
    ShapeInPoints head = describe(semi[0]);
    EXPECT_FLOAT_EQ(head.radius, 10.0f);
    expectNear(head.centre, {10, 90}, "circle 50 above the base");
    ShapeInPoints trunk = describe(semi[1]);
    EXPECT_NEAR(trunk.bounds.size.width, 20.0f, 1e-3f);
    EXPECT_NEAR(trunk.bounds.size.height, 50.0f, 1e-3f);
    EXPECT_NEAR(trunk.bounds.getMinY(), 40.0f, 1e-3f) << "the box stands on the base";

    // Wider than tall leaves no height for a trunk, so a single fixture comes back.
    EXPECT_EQ(c->addSemiCapsuleShape(30, 20, centre).size(), 1u);
}

TEST_F(PhysicsWorldTest, FixturesCarryTheComponentsFilterAndNoFrictionOrDensity) {
    RecordingComponent* c = makeBody(b2_staticBody, {}, kPlayerArrow, kPlayerArrowMask);
    b2Fixture* box = c->addBoxShape(64, 32, {32, 0});
    ShapeInPoints shape = describe(box);
    expectNear(shape.centre, {32, 0}, "box offset");
    EXPECT_NEAR(shape.bounds.size.width, 64.0f, 1e-3f);
    EXPECT_NEAR(shape.bounds.size.height, 32.0f, 1e-3f);
    EXPECT_FLOAT_EQ(shape.radius, b2_polygonRadius);

    b2Fixture* polygon = c->addPolygonShape({{0, 0}, {32, 0}, {32, 32}, {0, 32}});
    ASSERT_NE(polygon, nullptr);
    EXPECT_NEAR(describe(polygon).bounds.getMaxX(), 32.0f, 1e-3f);
    const b2Vec2 metres[] = {{0, 0}, {1, 0}, {0, 1}};
    ASSERT_NE(c->addPolygonShape(metres, 3), nullptr);

    // The list holds the box, the square and the triangle made above, so each way of building a
    // fixture has to apply the same material and filter. Zero density means these shapes add no
    // mass, which matters for dynamic bodies.
    for (b2Fixture* f = c->getBody()->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        EXPECT_EQ(f->GetFriction(), 0.0f);
        EXPECT_EQ(f->GetRestitution(), 0.0f);
        EXPECT_EQ(f->GetDensity(), 0.0f);
        EXPECT_FALSE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, kPlayerArrow);
        EXPECT_EQ(f->GetFilterData().maskBits, kPlayerArrowMask);
        EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    }
}

TEST_F(PhysicsWorldTest, PolygonsBox2DCannotBuildAreSkippedNotTurnedIntoABox) {
    RecordingComponent* c = makeBody(b2_staticBody, {}, kPlayerBody, kPlayerBodyMask);
    // These are points, so in the third list 0.01 is about 0.0003 m. Box2D merges vertices closer
    // than half its linear slop, 0.0025 m, which leaves one vertex of the three. The last list has
    // one vertex more than the eight a Box2D polygon can hold.
    const std::vector<std::vector<engine::Vec2>> bad = {
        {{0, 0}, {10, 0}},                                                           // too few
        {{0, 0}, {10, 0}, {20, 0}, {30, 0}},                                         // in a line
        {{0, 0}, {0.01f, 0}, {0, 0.01f}},                                            // welded into one point
        {{0, 0}, {1, 0}, {2, 1}, {3, 3}, {2, 5}, {1, 6}, {0, 6}, {-1, 5}, {-2, 3}},  // nine
    };
    for (const auto& points : bad) {
        EXPECT_EQ(c->addPolygonShape(points), nullptr) << points.size() << " points";
    }
    // A null return alone would not reveal a fixture that was created and then forgotten. The
    // empty list does.
    EXPECT_EQ(c->getBody()->GetFixtureList(), nullptr);
}

TEST_F(PhysicsWorldTest, FilterSensorAndRemovalRewriteExistingFixtures) {
    RecordingComponent* c = makeBody(b2_staticBody, {}, kEnemyBody, kEnemyBodyMask);
    b2Fixture* first = c->addBoxShape(10, 10);
    b2Fixture* second = c->addCircleShape(5);
    // The group is set on the fixture directly, behind the component's back. SetFilterData
    // replaces the whole filter, so a setter that started from a fresh b2Filter instead of the
    // fixture's current one would reset -3 to 0.
    b2Filter grouped = second->GetFilterData();
    grouped.groupIndex = -3;
    second->SetFilterData(grouped);

    c->setCategoryBits(0);
    for (b2Fixture* f : {first, second}) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 0);
        EXPECT_EQ(f->GetFilterData().maskBits, kEnemyBodyMask) << "the mask half stays";
    }
    EXPECT_EQ(second->GetFilterData().groupIndex, -3) << "the group stays";
    c->setMaskBits(kPlayerBodyMask);
    EXPECT_EQ(first->GetFilterData().maskBits, kPlayerBodyMask);
    EXPECT_EQ(first->GetFilterData().categoryBits, 0) << "the category half stays";
    EXPECT_EQ(c->addCircleShape(1)->GetFilterData().maskBits, kPlayerBodyMask) << "new fixtures follow";

    c->setBodySensor(true);
    EXPECT_TRUE(first->IsSensor());
    EXPECT_TRUE(second->IsSensor());

    c->setActive(false);
    EXPECT_FALSE(c->isActive());
    c->setActive(true);
    EXPECT_TRUE(c->isActive());

    // This destroys the fixture, so the pointer must not be used again. The list is still not
    // empty because the second fixture and the circle of radius 1 remain.
    c->removeShape(first);
    EXPECT_NE(c->getBody()->GetFixtureList(), nullptr);
    c->removeAllShape();
    EXPECT_EQ(c->getBody()->GetFixtureList(), nullptr);
}

TEST_F(PhysicsWorldTest, TransformsConvertPointsAndDegreesBothWays) {
    std::unique_ptr<engine::Node, RefReleaser> node(new engine::Node());
    ASSERT_TRUE(node->init());
    auto* c = new RecordingComponent();
    c->setName(PhysicsComponent::kName);
    ASSERT_TRUE(node->addComponent(c));
    c->release();  // the node holds it now
    c->initComponent();

    // Node rotation is clockwise in degrees, the body's angle counter-clockwise in radians.
    node->setPosition({64, 32});
    node->setRotation(90);
    // Position (64, 32) becomes (2, 1) m, and 90 degrees clockwise becomes -pi / 2, since the sign
    // flips along with the unit.
    c->updatePhysicsTransform();
    EXPECT_NEAR(c->getBody()->GetPosition().x, 2.0f, 1e-6f);
    EXPECT_NEAR(c->getBody()->GetPosition().y, 1.0f, 1e-6f);
    EXPECT_NEAR(c->getBody()->GetAngle(), -kPi / 2, 1e-5f);

    // The way back flips the sign too: (-1, 3) m gives (-32, 96) points, and pi / 4
    // counter-clockwise gives -45 on the node.
    c->getBody()->SetTransform({-1.0f, 3.0f}, kPi / 4);
    c->updateNodeTransform();
    expectNear(node->getPosition(), {-32, 96}, "node from body");
    EXPECT_NEAR(node->getRotation(), -45.0f, 1e-4f);

    // The body's own transform in points and degrees keeps the body's sense of rotation.
    c->setBodyTransform({16, -16}, 30);
    // No sign change on this path: 30 degrees goes in as about +0.524 radians and reads back as
    // +30. Copied to the node, the same angle would be -30.
    EXPECT_NEAR(c->getBody()->GetAngle(), 30.0f * kPi / 180.0f, 1e-5f);
    EXPECT_NEAR(c->getRotation(), 30.0f, 1e-4f);
    expectNear(c->getPosition(), {16, -16}, "body position in points");
}

TEST_F(PhysicsWorldTest, VelocitiesAndImpulsesAreInPoints) {
    RecordingComponent* c = makeBody(b2_dynamicBody, {}, kPlayerArrow, kPlayerArrowMask);
    // Fixtures from the component have density 0, and a body without mass does not react to
    // impulses. SetDensity does not refresh the body's mass by itself, so ResetMassData must
    // follow it before the mass is read.
    c->addBoxShape(10, 10)->SetDensity(1.0f);
    c->getBody()->ResetMassData();
    const float mass = c->getBody()->GetMass();
    // No step runs in this test, so gravity cannot alter the velocities. Dividing by 32 is exact
    // in binary, which allows comparing for equality.
    c->setVelocity({64, -32});
    EXPECT_EQ(c->getBody()->GetLinearVelocity(), b2Vec2(2.0f, -1.0f));
    expectNear(c->getVelocity(), {64, -32}, "velocity back in points");

    c->setVelocity({});
    // Divided by 32, the impulse is mass x 1 m/s, so the velocity becomes 1 m/s, or 32 points per
    // second. It acts at the centre of the box, so it causes no spin.
    c->applyImpulse({32.0f * mass, 0}, c->getPosition());
    expectNear(c->getVelocity(), {32, 0}, "an impulse of mass x 1 m/s");
    c->setAngularVelocity(2.0f);
    EXPECT_EQ(c->getBody()->GetAngularVelocity(), 2.0f);
    c->setGravityScale(0.5f);
    EXPECT_EQ(c->getGravityScale(), 0.5f);
}

TEST_F(PhysicsWorldTest, ContactHelpersNameEachSideWhicheverFixtureBox2DPutFirst) {
    RecordingComponent* left = makeBody(b2_dynamicBody, {0, 0}, kPlayerArrow, kPlayerArrowMask);
    // The boxes span -10 to 10 and 6 to 26 in x, so they overlap by 4 points and touch in the
    // first step. The overlap in y is the full 20, so the contact normal lies along x.
    RecordingComponent* right = makeBody(b2_staticBody, {16, 0}, kGround, kGroundMask);
    left->addBoxShape(20, 20);
    right->addBoxShape(20, 20);
    left->getBody()->SetGravityScale(0);

    struct Seen {
        b2Body* me = nullptr;
        b2Body* other = nullptr;
        b2Vec2 normal = b2Vec2_zero;
    };
    Seen seenByLeft, seenByRight;
    // Everything is copied out inside the callback because a contact may be gone once the step is
    // over. The returned lambda keeps a reference to its Seen, which must therefore outlive the
    // update.
    auto record = [](Seen& seen) {
        return [&seen](RecordingComponent& self, b2Fixture*, b2Contact* contact) {
            seen.me = self.getContactMe(contact)->GetBody();
            seen.other = self.getContactOther(contact)->GetBody();
            seen.normal = self.getContactManifoldVector(contact);
        };
    };
    left->onBegin = record(seenByLeft);
    right->onBegin = record(seenByRight);
    world->update(GamePhysicsWorld::kMaxStep);

    EXPECT_EQ(seenByLeft.me, left->getBody());
    EXPECT_EQ(seenByLeft.other, right->getBody());
    EXPECT_EQ(seenByRight.me, right->getBody());
    EXPECT_EQ(seenByRight.other, left->getBody());
    // Both sides are told of the same contact, whose Box2D normal runs from fixture A to fixture
    // B. One side must therefore see it reversed for both to get a normal pointing away from
    // themselves.
    EXPECT_NEAR(seenByLeft.normal.x, 1.0f, 1e-4f) << "from the left body towards the right one";
    EXPECT_NEAR(seenByRight.normal.x, -1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, OwnerInScreenTestsTheContentAgainstTheVisibleRectangle) {
    // The director is a singleton shared with other tests, so it is reset before this one sets its
    // resolution and again at the end.
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setDesignResolutionSize(1280, 720,
                                                             engine::ResolutionPolicy::FIXED_WIDTH);
    std::unique_ptr<engine::Node, RefReleaser> node(new engine::Node());
    ASSERT_TRUE(node->init());
    node->setContentSize({50, 50});
    auto* c = new RecordingComponent();
    c->setName(PhysicsComponent::kName);
    ASSERT_TRUE(node->addComponent(c));
    c->release();

    struct Case {
        engine::Vec2 position;
        bool inScreen;
    };
    // The position is the lower left corner of the 50 by 50 content. At x = -40 it reaches to 10,
    // so a strip still shows; at x = -60 it ends at -10 and is out. At x = 1300 it starts beyond
    // the design width of 1280.
    for (const Case& k : {Case{{600, 300}, true}, Case{{-40, 300}, true}, Case{{-60, 300}, false},
                          Case{{1300, 300}, false}, Case{{600, 740}, false}}) {
        node->setPosition(k.position);
        EXPECT_EQ(c->checkOwnerInScreen(), k.inScreen) << k.position.x << ", " << k.position.y;
    }
    engine::Director::getInstance()->reset();
}

}  // namespace
