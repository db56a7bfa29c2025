// Wood logs: arrows may stick, no gravity, the skeleton's bounding slot as a further fixture, and the
// break that takes stuck arrows and touching bodies after the step, then the log, then the callback.
#include "game/battle/object/PhysicsWoodLog.h"

#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "game/battle/component/CollisionCategory.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

namespace cc = CollisionCategory;

int fixtureCount(b2Body* body) {
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

// The smallest and largest x of a polygon fixture, points.
std::pair<float, float> xRange(const b2Fixture* fixture) {
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < polygon->m_count; ++i) {
        lo = std::min(lo, polygon->m_vertices[i].x * 32.0f);
        hi = std::max(hi, polygon->m_vertices[i].x * 32.0f);
    }
    return {lo, hi};
}

class PhysicsWoodLogTest : public StageObjectTest {
protected:
    static PhysicsWoodLog* log(engine::Node* node) { return node->getComponent<PhysicsWoodLog>(); }
    // An arrow welded into the log, as a stuck arrow is.
    TestProjectile* stick(PhysicsWoodLog* target, const engine::Vec2& at) {
        TestProjectile* arrow = shoot(cc::kPlayerArrow, cc::kPlayerArrowMask, at);
        b2WeldJointDef weld;
        weld.Initialize(arrow->getBody(), target->getBody(), arrow->getBody()->GetPosition());
        world->getB2World()->CreateJoint(&weld);
        return arrow;
    }
    void breakNow(PhysicsWoodLog* target) {
        TestProjectile* arrow = shoot(cc::kEnemyBullet, cc::kEnemyBulletMask, engine::Vec2(-900, -900));
        target->onBeginContact(arrow->getBody()->GetFixtureList(), nullptr);
    }
};

TEST_F(PhysicsWoodLogTest, ALogWithoutSkeletonGoesAtOnceWithItsStuckArrowsThenCallsBack) {
    engine::Node* node =
        place(R"({"x": 600, "y": 100, "size": [40, 160], "durability": 1})", "break_wood_log");
    PhysicsWoodLog* component = log(node);
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->allowStick());
    EXPECT_EQ(component->getBody()->GetGravityScale(), 0.0f);
    TestProjectile* stuck = stick(component, engine::Vec2(620, 200));
    // Touching the log (boss 9's fire balls do not wear it down, so it does not break yet).
    TestProjectile* touching = shoot(cc::kBoss09Bullet, cc::kBoss09BulletMask, engine::Vec2(615, 150));
    TestProjectile* away = shoot(cc::kPlayerArrow, cc::kPlayerArrowMask, engine::Vec2(100, 600));
    frames(1);  // the touching arrow's contact exists now
    int calls = 0;
    engine::Node* calledWith = nullptr;
    component->breakCallback = [&](engine::Node* owner) {
        ++calls;
        calledWith = owner;
    };

    breakNow(component);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledWith, node);
    // Nothing is removed inside the contact: the world does it after its step, the node's action next.
    EXPECT_TRUE(inScene(stuck->getOwner()));
    world->update(kFrame);
    EXPECT_FALSE(inScene(stuck->getOwner()));
    EXPECT_FALSE(inScene(touching->getOwner()));
    EXPECT_TRUE(inScene(away->getOwner()));
    EXPECT_EQ(fixtureCount(component->getBody()), 0);
    frames(1);
    EXPECT_FALSE(inScene(node));
    EXPECT_EQ(audio->count("sfx_wall_break"), 1);
    // A second break (two hits in one step) changes nothing more.
    component->onBreak();
    EXPECT_EQ(calls, 1);
}

TEST_F(PhysicsWoodLogTest, TheSkeletonsBoundingSlotIsAFurtherFixtureFacingTheLogsWay) {
    for (float scaleX : {1.0f, -1.0f}) {
        SCOPED_TRACE(scaleX);
        engine::Node* node = keep(objects()->newObject(
            settings(
                R"({"x": 600, "y": 100, "size": [20, 20], "animation": {"name": "test_log", "bounding": ["bounding"]}})"),
            "wood_log"));
        node->setScaleX(scaleX);
        scene->addChild(node, 1);
        frames(1);
        PhysicsWoodLog* component = log(node);
        ASSERT_NE(component->getAnimation(), nullptr);
        EXPECT_EQ(component->getAnimation()->getParent(), node);
        ASSERT_EQ(fixtureCount(component->getBody()), 2);
        // The bounding box spans x 10..40 in the skeleton; the fixture added last heads the list.
        const auto [lo, hi] = xRange(component->getBody()->GetFixtureList());
        EXPECT_NEAR(lo, scaleX > 0 ? 10.0f : -40.0f, 0.01f);
        EXPECT_NEAR(hi, scaleX > 0 ? 40.0f : -10.0f, 0.01f);
        node->removeFromParent();
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PhysicsWoodLogTest, ALogWithASkeletonGoesWhenItsBreakAnimationEnds) {
    engine::Node* node = place(
        R"({"x": 600, "y": 100, "size": [20, 20], "durability": 1, "animation": {"name": "test_log", "bounding": ["bounding"]}})",
        "wood_log");
    PhysicsWoodLog* component = log(node);
    int calls = 0;
    component->breakCallback = [&](engine::Node*) { ++calls; };
    breakNow(component);
    world->update(kFrame);
    // The fixture added last (the skeleton's) is gone; the box stays while the log breaks.
    EXPECT_EQ(fixtureCount(component->getBody()), 1);
    frames(20);
    EXPECT_TRUE(inScene(node));
    EXPECT_EQ(calls, 0);
    frames(12);  // "break" lasts 0.5 s
    EXPECT_EQ(calls, 1);
    frames(1);
    EXPECT_FALSE(inScene(node));
}

TEST_F(PhysicsWoodLogTest, ABoundingSlotTheSkeletonLacksAddsNothing) {
    engine::Node* node = place(
        R"({"size": [20, 20], "animation": {"name": "test_log", "bounding": ["no_such_slot"]}})", "wood_log");
    EXPECT_EQ(fixtureCount(log(node)->getBody()), 1);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(PhysicsWoodLogTest, ALogWhoseComponentWentBeforeTheStepEndsDoesNothingThen) {
    engine::Node* node = objects()->newObject(settings(R"({"size": [20, 20], "durability": 1})"), "wood_log");
    scene->addChild(node, 1);
    frames(1);
    breakNow(log(node));
    node->removeFromParent();  // the whole battle goes, say: the queued removal must not run on it
    engine::AutoreleasePool::getInstance().clear();
    world->update(kFrame);
    SUCCEED();
}

}  // namespace
