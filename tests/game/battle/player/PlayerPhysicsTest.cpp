// The actor's body: hit boxes made from the bounding slots where the actor stands, head shots on
// the first box, arrows shown riding the struck bone, the platform and the shields.
#include "game/battle/player/PlayerPhysics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/bullet/BodyTestScene.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/object/PhysicBlockShiled.h"
#include "game/battle/object/PhysicsGround.h"
#include "platform/engine/Sprite.h"

namespace {

class PlayerPhysicsTest : public BodyTestScene {
protected:
    // The centre of a fixture's box in the world, points.
    static engine::Vec2 centreOf(b2Fixture* fixture) {
        const b2AABB box = fixture->GetAABB(0);
        const b2Vec2 centre = box.GetCenter();
        return engine::Vec2(centre.x * 32.0f, centre.y * 32.0f);
    }
    // A hit with that damage and no chance of a critical.
    static HitInfo plainHit(int damage) {
        HitInfo hit;
        hit.damage = damage;
        return hit;
    }
    // Enemy bullets of `damage` flying right, one every `spacing` points up from `fromY`, hitting
    // the body box (x 280..320, y 200..300 for the dummy at (300, 200)) in the same step.
    void volley(int count, float fromY, float spacing, int damage = 10) {
        for (int i = 0; i < count; ++i) {
            makeArrow<EnemyBulletPhysics>(engine::Vec2(240, fromY + spacing * static_cast<float>(i)),
                                          engine::Vec2(600, 0), 0.0f, damage);
        }
    }
    size_t spritesOnSkeleton() {
        size_t n = 0;
        for (engine::Node* child : animation->getCurrentSpine()->getChildren()) {
            n += dynamic_cast<engine::Sprite*>(child) != nullptr ? 1 : 0;
        }
        return n;
    }
    engine::Node* shieldOf(engine::Node* node) { return node->getChildByName(PlayerPhysics::kShieldName); }
};

TEST_F(PlayerPhysicsTest, BodyStandsWhereTheActorIsWithOneHitBoxPerUsableSlot) {
    makeActor(300, 200, false);
    physics->initComponent();  // before any frame: the boxes as made, not yet reshaped by the animation

    b2Body* body = physics->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_kinematicBody);
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_TRUE(body->IsBullet());
    EXPECT_EQ(body->GetGravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().x * 32.0f, 300.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y * 32.0f, 200.0f);

    // The flat box makes no polygon: no hit box for it, and the arm's box takes index 2.
    const std::vector<b2Fixture*>& boxes = physics->getHitBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    skeleton::SkeletonNode* spine = animation->getCurrentSpine();
    const char* slots[] = {"head_box", "body_box", "arm_box"};
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->GetUserData().pointer, reinterpret_cast<uintptr_t>(spine->findSlot(slots[i])))
            << i;
        EXPECT_EQ(boxes[i]->GetFilterData().categoryBits, CollisionCategory::kPlayerBody);
        EXPECT_EQ(boxes[i]->GetFilterData().maskBits, CollisionCategory::kPlayerBodyMask);
        EXPECT_EQ(boxes[i]->GetShape()->m_radius, PlayerPhysics::kHitBoxRadius);
    }
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("flat_box") != std::string::npos; }));
    // The head box (body 40 + head 80 + box 20 above the feet) sits over the actor, not twice as far.
    const engine::Vec2 head = centreOf(boxes[0]);
    EXPECT_NEAR(head.x, 300.0f, 0.5f);
    EXPECT_NEAR(head.y, 340.0f, 0.5f);
}

TEST_F(PlayerPhysicsTest, ActorRightOfTheMiddleFacesLeft) {
    const struct {
        float x;
        int facing;
    } cases[] = {{641.0f, -1}, {640.0f, 1}, {200.0f, 1}};
    for (const auto& c : cases) {
        makeActor(c.x, 200);
        EXPECT_EQ(animation->getAnimationFaceDirection(), c.facing) << c.x;
        // Mirrored, the boxes are mirrored too: the arm box (right of the body) moves to the left.
        const float armX = centreOf(physics->getHitBoxes()[2]).x;
        EXPECT_EQ(armX > c.x, c.facing > 0) << c.x;
    }
}

TEST_F(PlayerPhysicsTest, FirstBoxIsTheHeadOtherBoxesAndStrayFixturesAreNot) {
    makeActor();
    const std::vector<b2Fixture*>& boxes = physics->getHitBoxes();

    physics->hit(boxes[0], plainHit(10));
    EXPECT_EQ(config->getHp(), 80);  // 200 percent
    EXPECT_EQ(config->getLastHitInfo().hitPart, 0);

    physics->hit(boxes[2], plainHit(10));
    EXPECT_EQ(config->getHp(), 70);
    EXPECT_EQ(config->getLastHitInfo().hitPart, 2);

    b2Fixture* stray = physics->addBoxShape(10, 10);
    physics->hit(stray, plainHit(10));
    EXPECT_EQ(config->getHp(), 70);

    physics->hit(plainHit(10));  // lightning: no box, never the head
    EXPECT_EQ(config->getHp(), 60);
}

TEST_F(PlayerPhysicsTest, StruckArrowRidesItsBoneForThreeSeconds) {
    makeActor();
    volley(1, 290, 0);
    frames(6);
    ASSERT_EQ(physics->getStickArrows().size(), 1u);
    EXPECT_EQ(config->getHp(), 90);  // the body box: no head shot
    EXPECT_EQ(vibration->vibrations, std::vector<float>{0.1f});

    const PlayerPhysics::StickArrow& stuck = physics->getStickArrows()[0];
    engine::Sprite* sprite = stuck.sprite;
    EXPECT_EQ(sprite->getParent(), animation->getCurrentSpine());
    EXPECT_EQ(sprite->getLocalZOrder(), -1);
    EXPECT_EQ(stuck.slot, animation->getCurrentSpine()->findSlot("body_box"));
    // The idle animation lifts the body bone; the arrow goes up with it.
    const skeleton::Bone& bone = stuck.slot->getBone();
    const engine::Vec2 spriteBefore = sprite->getPosition();
    const engine::Vec2 boneBefore = bone.getWorldPosition();
    run(0.5f);
    const float lifted = bone.getWorldPosition().y - boneBefore.y;
    EXPECT_GT(lifted, 5.0f);
    EXPECT_NEAR(sprite->getPosition().y - spriteBefore.y, lifted, 0.5f);
    EXPECT_NEAR(sprite->getPosition().x, spriteBefore.x, 0.5f);
    EXPECT_NEAR(sprite->getRotation(), 0.0f, 0.5f);  // it flew level

    sprite->retain();
    run(2.6f);
    EXPECT_TRUE(physics->getStickArrows().empty());
    EXPECT_EQ(sprite->getParent(), nullptr);
    sprite->release();
}

TEST_F(PlayerPhysicsTest, TenthArrowIsShownTheEleventhIsNot) {
    makeActor();
    volley(11, 205, 9, 5);
    frames(6);
    EXPECT_EQ(physics->getStickArrows().size(), 10u);
    EXPECT_EQ(spritesOnSkeleton(), 10u);
    EXPECT_EQ(config->getHp(), 100 - 11 * 5);  // every one of them still hurts
}

TEST_F(PlayerPhysicsTest, ArrowsStayHiddenWhenTheActorDoesNotShowThem) {
    makeActor();
    physics->setAllowStickArrow(false);
    volley(2, 250, 20);
    frames(6);
    EXPECT_TRUE(physics->getStickArrows().empty());
    EXPECT_EQ(config->getHp(), 80);
}

TEST_F(PlayerPhysicsTest, ShapesWithoutContactLetArrowsPass) {
    makeActor();
    physics->setAllShapesContact(false);
    for (b2Fixture* box : physics->getHitBoxes()) EXPECT_EQ(box->GetFilterData().categoryBits, 0);
    // Level with the body box only (the arm's box is higher up).
    EnemyBulletPhysics* bullet = makeArrow<EnemyBulletPhysics>(engine::Vec2(240, 250), engine::Vec2(600, 0));
    frames(12);
    EXPECT_FALSE(bullet->isStopped());
    EXPECT_GT(bullet->getOwner()->getPositionX(), 330.0f);
    EXPECT_EQ(config->getHp(), 100);

    physics->setAllShapesContact(true);
    for (b2Fixture* box : physics->getHitBoxes()) {
        EXPECT_EQ(box->GetFilterData().categoryBits, CollisionCategory::kPlayerBody);
        EXPECT_EQ(box->GetFilterData().maskBits, CollisionCategory::kPlayerBodyMask);
    }
    makeArrow<EnemyBulletPhysics>(engine::Vec2(240, 250), engine::Vec2(600, 0));
    frames(6);
    EXPECT_EQ(config->getHp(), 90);
}

TEST_F(PlayerPhysicsTest, AnActorOutlivingItsWorldForgetsItsHitBoxesAndCanStillDie) {
    makeActor();
    ASSERT_FALSE(physics->getHitBoxes().empty());
    world.reset();  // the battle's world goes first: its bodies and fixtures with it
    EXPECT_EQ(physics->getBody(), nullptr);
    EXPECT_TRUE(physics->getHitBoxes().empty());
    physics->setAllShapesContact(false);  // what a death does: it must touch no freed fixture
    physics->setAllShapesContact(true);
}

TEST_F(PlayerPhysicsTest, ShieldReplacesTheOldOneAndTakesTimeAndHp) {
    BodyTestConfig::outfit.data["shield"] = engine::Value(engine::ValueMap{{"radius", engine::Value(40)}});
    makeActor();
    physics->useShield(4.0f, 3);
    engine::Node* first = shieldOf(actor);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), PlayerPhysics::kShieldZOrder);
    ASSERT_NE(first->getComponent<PhysicBlockShiled>(), nullptr);
    const engine::ValueMap& data = first->getComponent<ConfigComponent>()->getData();
    EXPECT_FLOAT_EQ(data.at("time").asFloat(), 4.0f);
    EXPECT_EQ(data.at("hp").asInt(), 3);

    physics->useShield(0.0f, 1);  // no time: the settings' own (none) stay
    frames(1);
    engine::Node* second = shieldOf(actor);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(std::count_if(actor->getChildren().begin(), actor->getChildren().end(),
                            [](engine::Node* n) { return n->getName() == PlayerPhysics::kShieldName; }),
              1);
    EXPECT_EQ(second->getComponent<ConfigComponent>()->getData().count("time"), 0u);
}

TEST_F(PlayerPhysicsTest, ShieldWithoutSettingsOnlyTakesTheOldOneAway) {
    makeActor();
    engine::Node* old = engine::Node::create();
    actor->addChild(old, 1, PlayerPhysics::kShieldName);
    physics->useShield(5.0f, 1);
    EXPECT_EQ(shieldOf(actor), nullptr);
}

TEST_F(PlayerPhysicsTest, OneHitShieldComesEveryIntervalAndAShieldItemRestartsTheCount) {
    BodyTestConfig::outfit.data["shield"] = engine::Value(engine::ValueMap{{"radius", engine::Value(40)}});
    makeActor();
    physics->useOneHitShield(5.0f);
    EXPECT_TRUE(physics->isOneHitShieldRunning());
    run(4.9f);
    EXPECT_EQ(shieldOf(actor), nullptr);
    run(0.2f);  // 5.1 s
    engine::Node* oneHit = shieldOf(actor);
    ASSERT_NE(oneHit, nullptr);
    EXPECT_EQ(oneHit->getComponent<ConfigComponent>()->getData().at("hp").asInt(), 1);

    // Still up at the next tick: none is added over it.
    oneHit->retain();
    run(5.0f);  // 10.1 s
    EXPECT_EQ(shieldOf(actor), oneHit);
    oneHit->release();

    // A shield item at 10.1 s lasting 2 s: the next one-hit shield comes 5 s after the item, not at 15 s.
    physics->useShield(2.0f, -1);
    run(2.2f);  // 12.3 s: the item's shield has timed out
    EXPECT_EQ(shieldOf(actor), nullptr);
    run(2.6f);  // 14.9 s
    EXPECT_EQ(shieldOf(actor), nullptr);
    run(0.3f);  // 15.2 s
    ASSERT_NE(shieldOf(actor), nullptr);
    EXPECT_EQ(shieldOf(actor)->getComponent<ConfigComponent>()->getData().at("hp").asInt(), 1);
}

TEST_F(PlayerPhysicsTest, PlatformSitsUnderTheActorAndCarriesIt) {
    BodyTestConfig::outfit.data["ground"] = engine::Value(
        engine::ValueMap{{"size", engine::Value(engine::ValueVector{engine::Value(80), engine::Value(14)})}});
    makeActor(300, 200, false, true);
    config->setAdditionalData(engine::ValueMap{
        {"movement", engine::Value(engine::ValueMap{
                         {"speed", engine::Value(50)},
                         {"path", engine::Value(engine::ValueVector{engine::Value(
                                      engine::ValueVector{engine::Value(100), engine::Value(0)})})}})}});
    frames(1);

    engine::Node* ground = actor->getGroundNode();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getParent(), scene);
    EXPECT_EQ(ground->getLocalZOrder(), -1);
    const engine::ValueMap& data = ground->getComponent<ConfigComponent>()->getData();
    EXPECT_FLOAT_EQ(data.at("x").asFloat(), 300.0f);
    EXPECT_FLOAT_EQ(data.at("y").asFloat(), 193.0f);
    EXPECT_EQ(data.count("movement"), 1u);
    auto* platform = ground->getComponent<PhysicsGround>();
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(platform->getBody(), nullptr);  // initialised at once
    EXPECT_TRUE(platform->isMoving());
    // Carried: the actor's body rides the moving platform.
    const float before = physics->getPosition().x;
    run(0.5f);
    EXPECT_GT(physics->getPosition().x, before + 10.0f);
}

}  // namespace
