// The world's arrow pool: an actor made fills it with what it shoots; an arrow that struck goes
// back at the moment it would have been deleted (its body with it) and flies again as the next
// shot, fresh; its trail and the arrow shown stuck in an actor come back and are reused the same
// way; kinds and pictures are never mixed up.
#include "game/battle/bullet/ArrowPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/battle/bullet/BodyTestScene.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/object/PhysicsGround.h"

namespace {

class ArrowPoolTest : public BodyTestScene {
protected:
    void SetUp() override {
        BodyTestScene::SetUp();
        std::ifstream png(std::string(QUIVERLINE_FIXTURES_DIR) + "/battle/body/anims/dummy.png",
                          std::ios::binary);
        folder.write("tail_01.png", std::string(std::istreambuf_iterator<char>(png), {}));
    }
    // The arrows flying or standing in the scene, in child order.
    std::vector<PlayerBulletPhysics*> arrows() const {
        std::vector<PlayerBulletPhysics*> found;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* bullet = child->getComponent<PlayerBulletPhysics>()) found.push_back(bullet);
        }
        return found;
    }
    void shoot(const engine::Vec2& drag) {
        physics->dragWeapon(drag, true);
        physics->attack();
    }
    // A wall of plain ground that stops arrows.
    void wall(float x) {
        makeObject<PhysicsGround>(
            engine::ValueMap{
                {"x", engine::Value(x)},
                {"y", engine::Value(0.0f)},
                {"size", engine::Value(engine::ValueVector{engine::Value(40.0f), engine::Value(700.0f)})}},
            "");
    }
    int bodies() const { return world->getB2World()->GetBodyCount(); }
    ArrowPool& pool() { return world->getArrowPool(); }
};

TEST_F(ArrowPoolTest, AnActorMadeHasItsArrowsTrailsAndStuckPicturesWaiting) {
    BodyTestConfig::outfit.arrow.tailImage = "tail_01";
    BodyTestConfig::outfit.weapon.multipleShot = 3;
    makeActor();
    const PlayerPhysics::PreparedArrows prepared = physics->getPreparedArrows();
    EXPECT_EQ(pool().getSpareArrowCount(), static_cast<size_t>(prepared.arrows * 3));
    EXPECT_EQ(pool().getSpareTrailCount(), static_cast<size_t>(prepared.trails * 3));
    EXPECT_EQ(pool().getSpareStuckArrowCount(), static_cast<size_t>(prepared.stuck));
    // Ready as its shots will be: its kind, picture and shape, no body yet, nothing in the scene.
    PooledArrow* arrow = pool().takeArrow(typeid(PlayerBulletPhysics), "arrow_01");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getBullet()->getShape().size(), 4u);
    EXPECT_EQ(arrow->getBullet()->getBody(), nullptr);
    EXPECT_EQ(arrow->getChildrenCount(), 1u) << "its picture";
    EXPECT_TRUE(arrows().empty());
}

TEST_F(ArrowPoolTest, AnArrowThatStruckFliesAgainAsTheNextShotWithAFreshBody) {
    BodyTestConfig::outfit.arrow.tailImage = "tail_01";
    makeActor();
    wall(700.0f);
    const size_t waiting = pool().getSpareArrowCount();
    const size_t trails = pool().getSpareTrailCount();
    const int standing = bodies();
    shoot(engine::Vec2(300, 0));
    frames(2);
    ASSERT_EQ(arrows().size(), 1u);
    engine::Node* first = arrows()[0]->getOwner();
    engine::MotionStreak* firstTrail = arrows()[0]->getTail();
    ASSERT_NE(firstTrail, nullptr);
    EXPECT_EQ(pool().getSpareArrowCount(), waiting - 1) << "a waiting arrow flies";
    EXPECT_EQ(bodies(), standing + 1);
    for (int i = 0; i < 60 && !arrows().empty(); ++i) frames(1);
    ASSERT_TRUE(arrows().empty()) << "it struck the wall and went";
    // Back in the pool with its trail, its body gone with it as it went with a deleted arrow.
    EXPECT_EQ(pool().getSpareArrowCount(), waiting);
    EXPECT_EQ(pool().getSpareTrailCount(), trails);
    EXPECT_EQ(bodies(), standing);
    EXPECT_EQ(first->getParent(), nullptr);

    // The next shot is the same node (the last back is the first out), flying as a new arrow does.
    shoot(engine::Vec2(300, 60));
    frames(2);
    ASSERT_EQ(arrows().size(), 1u);
    PlayerBulletPhysics* again = arrows()[0];
    EXPECT_EQ(again->getOwner(), first);
    EXPECT_EQ(again->getTail(), firstTrail);
    ASSERT_NE(again->getBody(), nullptr);
    EXPECT_EQ(bodies(), standing + 1);
    EXPECT_TRUE(again->getBody()->IsBullet());
    EXPECT_FALSE(again->isStopped());
    EXPECT_FALSE(again->isWelded());
    EXPECT_EQ(again->getTail()->getParent(), scene);
    EXPECT_EQ(again->getTail()->getPointCount(), 0u) << "no ribbon across the jump from its last flight";
    const engine::Vec2 launch = again->getLaunchVelocity();
    EXPECT_NEAR(std::atan2(launch.y, launch.x), std::atan2(60.0f, 300.0f), 1e-4f);
    EXPECT_NEAR(launch.length(), 1200.0f, 0.1f);
    EXPECT_FLOAT_EQ(again->getOwner()->getScaleY(), 1.0f);
    EXPECT_LT(again->getOwner()->getRotation(), 0.0f) << "turned up along its flight";
    EXPECT_EQ(again->getHitInfo().owner, config);
}

TEST_F(ArrowPoolTest, AnArrowComesBackOnlyAsItsKindAndPicture) {
    makeActor();
    const size_t waiting = pool().getSpareArrowCount();
    ASSERT_GT(waiting, 0u);
    EXPECT_EQ(pool().takeArrow(typeid(EnemyBulletPhysics), "arrow_01"), nullptr) << "another kind";
    EXPECT_EQ(pool().takeArrow(typeid(PlayerBulletPhysics), "arrow_02"), nullptr) << "another picture";
    EXPECT_NE(pool().takeArrow(typeid(PlayerBulletPhysics), "arrow_01"), nullptr);
    EXPECT_EQ(pool().getSpareArrowCount(), waiting - 1);
}

TEST_F(ArrowPoolTest, TheArrowShownStuckInAnActorIsReusedByTheNextHit) {
    // The dummy is an enemy here, struck by loose arrows flying into its head box.
    makeActor();
    physics->setCategoryBits(CollisionCategory::kEnemyBody);
    physics->setMaskBits(CollisionCategory::kEnemyBodyMask);
    const size_t waiting = pool().getSpareStuckArrowCount();
    makeArrow(engine::Vec2(200, 340), engine::Vec2(900, 0));
    run(0.3f);
    ASSERT_EQ(physics->getStickArrows().size(), 1u);
    engine::Sprite* stuck = physics->getStickArrows()[0].sprite;
    EXPECT_EQ(pool().getSpareStuckArrowCount(), waiting - 1);
    run(PlayerPhysics::kStickArrowSeconds + 0.1f);
    ASSERT_TRUE(physics->getStickArrows().empty());
    EXPECT_EQ(pool().getSpareStuckArrowCount(), waiting);
    EXPECT_EQ(stuck->getParent(), nullptr);

    makeArrow(engine::Vec2(200, 340), engine::Vec2(900, 0));
    run(0.3f);
    ASSERT_EQ(physics->getStickArrows().size(), 1u);
    EXPECT_EQ(physics->getStickArrows()[0].sprite, stuck);
    EXPECT_EQ(stuck->getParent(), animation->getCurrentSpine());
    EXPECT_EQ(pool().getSpareStuckArrowCount(), waiting - 1);
}

TEST_F(ArrowPoolTest, AFullPoolLetsItsLongestWaitingPieceGo) {
    addArrowFrame("arrow_02", 40, 8);
    const size_t full = ArrowPool::kMaxSpare;
    pool().prepareStuckArrows("arrow_01", full);
    pool().prepareStuckArrows("arrow_02", 1);  // the battle's newest kind
    ASSERT_EQ(pool().getSpareStuckArrowCount(), full);
    EXPECT_NE(pool().takeStuckArrow("arrow_02"), nullptr);
    EXPECT_EQ(pool().getSpareStuckArrowCount(), full - 1) << "the newest one was kept";
    for (size_t i = 0; i + 1 < full; ++i) pool().takeStuckArrow("arrow_01");
    EXPECT_EQ(pool().getSpareStuckArrowCount(), 0u) << "one of the oldest went to make room";
}

TEST_F(ArrowPoolTest, ArrowsFlyingWhenTheWorldGoesAreDeletedLater) {
    makeActor();
    shoot(engine::Vec2(300, 100));
    frames(2);
    ASSERT_EQ(arrows().size(), 1u);
    engine::Node* flying = arrows()[0]->getOwner();
    flying->retain();
    // The world (and its pool) goes first, as when a battle ends; the arrow then leaves safely.
    world.reset();
    flying->removeFromParent();
    EXPECT_EQ(flying->getReferenceCount(), 1u);
    flying->release();
}

}  // namespace
