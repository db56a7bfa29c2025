// Black holes: two sensor circles at the configured centre, a pull of force / distance towards the
// centre on every projectile inside the outer one, a swallow in the inner one, and no pull on a body
// that left or that something else destroyed.
#include "game/battle/object/PhysicBlackHole.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ObjectTestSupport.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/SoundComponent.h"

namespace {

namespace cc = CollisionCategory;

class PhysicBlackHoleTest : public StageObjectTest {
protected:
    // A hole at (640, 360) pulling within 6 m (192 points) and swallowing within 0.5 m.
    PhysicBlackHole* hole(float force = 100.0f) {
        const std::string json = R"({"x": 640, "y": 360, "mass_radius": 192, "core_radius": 16, "force": )" +
                                 std::to_string(force) + "}";
        return place(json, "black_hole")->getComponent<PhysicBlackHole>();
    }
    TestProjectile* arrowAt(const engine::Vec2& at, const engine::Vec2& velocity = engine::Vec2()) {
        return shoot(cc::kPlayerArrow, cc::kPlayerArrowMask, at, velocity);
    }
    static float speed(TestProjectile* p) { return p->getBody()->GetLinearVelocity().Length(); }
};

TEST_F(PhysicBlackHoleTest, IsAStaticBodyWithAPullAndASwallowSensorAtItsCentre) {
    PhysicBlackHole* component = hole();
    b2Body* body = component->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_NEAR(component->getPosition().x, 640.0f, 0.01f);
    EXPECT_NEAR(component->getPosition().y, 360.0f, 0.01f);
    std::vector<float> radii;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, cc::kBlackHole);
        EXPECT_EQ(f->GetFilterData().maskBits, cc::kBlackHoleMask);
        radii.push_back(f->GetShape()->m_radius * 32.0f);
    }
    std::sort(radii.begin(), radii.end());
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_NEAR(radii[0], 16.0f, 0.01f);
    EXPECT_NEAR(radii[1], 192.0f, 0.01f);
    ASSERT_EQ(audio->loops.size(), 1u);
    EXPECT_EQ(audio->loops[0], "sfx_blackhole_loop");
}

TEST_F(PhysicBlackHoleTest, EveryProjectileInsideIsPulledTowardsTheCentreByForceOverDistance) {
    hole(100.0f);
    // 2 m right of the centre and 4 m above it: both at rest.
    TestProjectile* near = arrowAt(engine::Vec2(640 + 64, 360));
    TestProjectile* far = shoot(cc::kEnemyBullet, cc::kEnemyBulletMask, engine::Vec2(640, 360 + 128));
    frames(1);  // the contacts begin
    frames(1);  // the first pull
    const b2Vec2 vNear = near->getBody()->GetLinearVelocity();
    const b2Vec2 vFar = far->getBody()->GetLinearVelocity();
    EXPECT_LT(vNear.x, 0.0f);
    EXPECT_NEAR(vNear.y, 0.0f, 1e-5f);
    EXPECT_LT(vFar.y, 0.0f);
    EXPECT_NEAR(vFar.x, 0.0f, 1e-5f);
    // Same mass, one frame of force: the nearer one, at half the distance, moves twice as fast.
    EXPECT_NEAR(speed(near) / speed(far), 2.0f, 0.05f);
    // force / distance for a body of Box2D's unit mass over one step.
    EXPECT_NEAR(speed(near), 100.0f / 2.0f / near->getBody()->GetMass() * kFrame, 0.05f);
}

TEST_F(PhysicBlackHoleTest, BossNineBulletsAndBodiesOutsideAreNotPulled) {
    hole();
    TestProjectile* fireBall = shoot(cc::kBoss09Bullet, cc::kBoss09BulletMask, engine::Vec2(640 + 64, 360));
    TestProjectile* outside = arrowAt(engine::Vec2(640 + 300, 360));
    frames(5);
    EXPECT_EQ(speed(fireBall), 0.0f);
    EXPECT_EQ(speed(outside), 0.0f);
}

TEST_F(PhysicBlackHoleTest, AProjectileReachingTheCoreIsSwallowed) {
    PhysicBlackHole* component = hole(10.0f);
    TestProjectile* arrow = arrowAt(engine::Vec2(640 - 150, 360), engine::Vec2(600, 0));
    engine::Node* node = arrow->getOwner();
    int frame = 0;
    while (node->isVisible() && frame < 30) {
        frames(1);
        ++frame;
    }
    ASSERT_LT(frame, 30);
    // Hidden at once, removed through an action: still in the scene until the next frame's actions.
    EXPECT_TRUE(inScene(node));
    frames(1);
    EXPECT_FALSE(inScene(node));
    EXPECT_TRUE(component->getAttracted().empty());
}

TEST_F(PhysicBlackHoleTest, AProjectileThatLeavesIsNoLongerPulled) {
    PhysicBlackHole* component = hole(10.0f);
    TestProjectile* arrow = arrowAt(engine::Vec2(640 + 100, 360), engine::Vec2(1500, 0));
    frames(2);
    EXPECT_FALSE(component->getAttracted().empty());
    frames(10);  // 250 points further: outside the 192-point circle
    EXPECT_TRUE(component->getAttracted().empty());
    const b2Vec2 before = arrow->getBody()->GetLinearVelocity();
    frames(5);
    const b2Vec2 after = arrow->getBody()->GetLinearVelocity();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
}

TEST_F(PhysicBlackHoleTest, ABodyDestroyedElsewhereIsDroppedNotPushed) {
    PhysicBlackHole* component = hole();
    TestProjectile* doomed = arrowAt(engine::Vec2(640 + 64, 360));
    TestProjectile* other = arrowAt(engine::Vec2(640 - 64, 360));
    frames(2);
    ASSERT_EQ(component->getAttracted().size(), 2u);
    // Another contact removes the first arrow: its body goes with its user data cleared, so no contact
    // end reaches the hole. The next pull must neither touch the freed body nor stop pulling the other.
    doomed->destroyBody();
    const float before = speed(other);
    frames(1);
    ASSERT_EQ(component->getAttracted().size(), 1u);
    EXPECT_EQ(component->getAttracted()[0], other->getBody());
    EXPECT_GT(speed(other), before);
}

TEST_F(PhysicBlackHoleTest, WithoutRadiiNothingIsCaught) {
    PhysicBlackHole* component =
        place(R"({"x": 100, "y": 100})", "black_hole")->getComponent<PhysicBlackHole>();
    EXPECT_EQ(component->getBody()->GetFixtureList(), nullptr);
    arrowAt(engine::Vec2(100, 100));
    frames(3);
    EXPECT_TRUE(component->getAttracted().empty());
}

// The game's own black hole, against a full shot of the game's arrow (56 x 6 points of density 1,
// about 0.34 kg, at 150 points of drag x speed ratio 8): the path bends visibly, the arrow gets past.
TEST_F(PhysicBlackHoleTest, TheGamesBlackHoleBendsAFullShotButLetsItPast) {
    TempSettingsFolder::searchIn({std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"});
    objects()->clearObjectData();
    // Aimed at the centre it is swallowed; passing outside the core it bends by 8 to 45 degrees.
    for (float miss : {0.0f, 60.0f, 100.0f, 160.0f}) {
        SCOPED_TRACE(miss);
        engine::Node* holeNode = place(R"({"x": 640, "y": 360})", "black_hole");
        TestProjectile* arrow = arrowAt(engine::Vec2(640 - 400, 360 + miss), engine::Vec2(1200, 0));
        arrow->setMass(0.34f);
        frames(40);
        if (miss == 0.0f) {
            EXPECT_FALSE(arrow->getOwner()->isVisible());
        } else {
            const b2Vec2 v = arrow->getBody()->GetLinearVelocity();
            const float turn = std::atan2(-v.y, v.x) * 57.29578f;
            EXPECT_TRUE(arrow->getOwner()->isVisible());
            EXPECT_GT(arrow->getPosition().x, 640.0f + 220.0f);
            EXPECT_GT(turn, 8.0f);
            EXPECT_LT(turn, 45.0f);
        }
        holeNode->removeFromParent();
        arrow->getOwner()->removeFromParent();
    }
}

}  // namespace
