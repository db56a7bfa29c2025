// Block shields: a kinematic circle that follows its character at an offset and goes at its last hp or
// when its time is up, whichever comes first.
#include "game/battle/object/PhysicBlockShiled.h"

#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "game/battle/component/CollisionCategory.h"

namespace {

namespace cc = CollisionCategory;

class PhysicBlockShiledTest : public StageObjectTest {
protected:
    // A shield made as a child of a character standing at (300, 200).
    engine::Node* shield(const std::string& json) {
        // Each call makes a new character and points the member at it, so a test that calls this
        // twice moves only the later shield's character.
        character = keep(engine::Node::create());
        character->setPosition(300, 200);
        scene->addChild(character, 1);
        // place() would hang the node on the scene; the shield needs the character as its parent,
        // so it is built and added by hand, then initialised by the frame below.
        engine::Node* node = keep(objects()->newObject(settings(json), "shield"));
        character->addChild(node, 1);
        frames(1);
        return node;
    }
    void contact(engine::Node* node) {
        // The bullet rests far from the shield, so the world reports no contact of its own and
        // each call counts as exactly one hit.
        TestProjectile* bullet = shoot(cc::kEnemyBullet, cc::kEnemyBulletMask, engine::Vec2(-900, -900));
        node->getComponent<PhysicBlockShiled>()->onBeginContact(bullet->getBody()->GetFixtureList(), nullptr);
    }
    engine::Node* character = nullptr;
};

TEST_F(PhysicBlockShiledTest, FollowsItsCharacterAtTheOffset) {
    engine::Node* node = shield(R"({"radius": 60, "offset": "[0, 80]", "hp": 2})");
    auto* component = node->getComponent<PhysicBlockShiled>();
    b2Body* body = component->getBody();
    EXPECT_EQ(body->GetType(), b2_kinematicBody);
    ASSERT_NE(body->GetFixtureList(), nullptr);
    EXPECT_NEAR(body->GetFixtureList()->GetShape()->m_radius * 32.0f, 60.0f, 0.01f);
    EXPECT_EQ(body->GetFixtureList()->GetFilterData().categoryBits, cc::kBlockShield);
    EXPECT_EQ(body->GetFixtureList()->GetFilterData().maskBits, cc::kBlockShieldMask);
    // 200 for the character plus the offset of 80.
    EXPECT_NEAR(component->getPosition().y, 280.0f, 0.01f);
    character->setPosition(500, 220);
    frames(1);
    EXPECT_NEAR(component->getPosition().x, 500.0f, 0.01f);
    EXPECT_NEAR(component->getPosition().y, 300.0f, 0.01f);
}

TEST_F(PhysicBlockShiledTest, GoesAtItsLastHpOrWhenItsTimeIsUpWhicheverComesFirst) {
    engine::Node* hit = shield(R"({"radius": 60, "hp": 2, "time": 5})");
    contact(hit);
    frames(1);
    EXPECT_TRUE(inScene(hit));
    contact(hit);
    EXPECT_TRUE(inScene(hit));  // through an action, not inside the contact
    frames(1);
    EXPECT_FALSE(inScene(hit));

    // The time is given as text here and as a number above; both forms must be read.
    engine::Node* timed = shield(R"({"radius": 60, "hp": 2, "time": "5"})");
    contact(timed);
    // One hit leaves 1 hp, so only the time can end this shield. With the frame run in shield()
    // this makes 298 of the 300 frames in 5 s; the three below bring it to 301.
    frames(60 * 5 - 3);
    EXPECT_TRUE(inScene(timed));
    frames(3);
    EXPECT_FALSE(inScene(timed));
}

TEST_F(PhysicBlockShiledTest, WithoutRadiusOrTimeItBlocksNothingAndStays) {
    // A time of 0 means no limit, not an immediate end: the shield is still there after 120
    // frames, or 2 s.
    engine::Node* node = shield(R"({"hp": 1, "time": 0})");
    EXPECT_EQ(node->getComponent<PhysicBlockShiled>()->getBody()->GetFixtureList(), nullptr);
    frames(120);
    EXPECT_TRUE(inScene(node));
}

}  // namespace
