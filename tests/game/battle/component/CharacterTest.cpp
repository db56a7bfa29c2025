// The actor node: its head bar (shown part, visibility, offset), the pooled guide-line dots, the
// ground it stands on, its delayed removal, and a working actor when the frames are missing.
#include "game/battle/Character.h"

#include <gtest/gtest.h>

#include "ActorTestSupport.h"
#include "game/app/JSONParser.h"
#include "game/battle/component/ConfigComponent.h"
#include "game/battle/component/PhysicsComponent.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "platform/engine/Sprite.h"

namespace {

class CharacterTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        loadSheet();
        actor = Character::create();
        actor->setOnDestroyCallback([this](Character* gone) {
            EXPECT_EQ(gone, actor);
            ++destroyed;
        });
        scene->addChild(actor);
    }

    Character* actor = nullptr;
    int destroyed = 0;
};

TEST_F(CharacterTest, TheBarShowsItsLeftFractionFromItsOwnFrame) {
    engine::Sprite* bar = actor->getHpBar();
    engine::Sprite* background = actor->getHpBarBackground();
    EXPECT_FLOAT_EQ(actor->getFullBarWidth(), 60.0f);
    EXPECT_EQ(bar->getLocalZOrder(), 10);
    EXPECT_EQ(actor->getDotLayer()->getLocalZOrder(), 1);
    // Left edge of the bar at the background's centre minus half the bar.
    EXPECT_EQ(bar->getPosition(),
              engine::Vec2(background->getPosition().x - 30.0f, background->getPosition().y));

    actor->setHpPercent(0.5f);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(background->isVisible());
    // The frame lies at (2, 14) in the sheet: the shown half starts there, not at the sheet's corner.
    EXPECT_EQ(bar->getTextureRect(), engine::Rect(2.0f, 14.0f, 30.0f, 8.0f));
    actor->setHpPercent(1.5f);
    EXPECT_EQ(bar->getTextureRect(), engine::Rect(2.0f, 14.0f, 60.0f, 8.0f));

    actor->setHpPercent(0.0f);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(background->isVisible());
    actor->setHpPercent(0.01f);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(background->isVisible());

    const engine::Vec2 before = background->getPosition();
    actor->setHeadBarOffset(engine::Vec2(0.0f, 90.0f));
    EXPECT_EQ(background->getPosition(), before + engine::Vec2(0.0f, 90.0f));
}

TEST_F(CharacterTest, GuideLineDotsAreReusedFromOneAimToTheNext) {
    // The dots the layer shows, in the order drawn.
    auto shown = [this] {
        std::vector<engine::Node*> dots;
        for (engine::Node* dot : actor->getDotLayer()->getChildren()) {
            if (dot->isVisible()) dots.push_back(dot);
        }
        return dots;
    };
    actor->setPosition(engine::Vec2(100.0f, 50.0f));
    EXPECT_FALSE(actor->isShowingGuideLine());
    for (int i = 0; i < 12; ++i) actor->drawDot(engine::Vec2(110.0f + 10.0f * i, 60.0f), 0.0f);
    EXPECT_TRUE(actor->isShowingGuideLine());
    const std::vector<engine::Node*> first = shown();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first[0]->getPosition(), engine::Vec2(10.0f, 10.0f));  // relative to the actor

    // The next finger move redraws a shorter line from the same sprites.
    actor->clearDraw();
    EXPECT_FALSE(actor->isShowingGuideLine());
    EXPECT_TRUE(shown().empty());
    director->runFrames(1);  // a drained pool would free anything the layer alone held
    for (int i = 0; i < 8; ++i) actor->drawDot(engine::Vec2(200.0f, 50.0f + i), 0.0f);
    const std::vector<engine::Node*> again = shown();
    ASSERT_EQ(again.size(), 8u);
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i], first[i]);
    EXPECT_EQ(again[7]->getPosition(), engine::Vec2(100.0f, 7.0f));
    EXPECT_EQ(actor->getDotLayer()->getChildren().size(), 12u);  // nothing new was made

    // Someone emptied the layer: the pooled dots go back into it.
    actor->getDotLayer()->removeAllChildren();
    actor->clearDraw();
    actor->drawDot(engine::Vec2(100.0f, 50.0f), 0.0f);
    EXPECT_EQ(shown().size(), 1u);
    actor->clearDraw();
    EXPECT_FALSE(actor->isShowingGuideLine());
}

TEST_F(CharacterTest, GroundJoinsTheParentAndLeavesWhenDisabledOrOnRemoval) {
    engine::Node* ground = engine::Node::create();
    actor->addGroundNode(nullptr);
    actor->addGroundNode(ground);
    EXPECT_EQ(ground->getParent(), scene);
    EXPECT_EQ(ground->getLocalZOrder(), -1);
    EXPECT_EQ(actor->getGroundNode(), ground);

    actor->setHpPercent(1.0f);
    actor->setEnableGroundNode(false);
    EXPECT_EQ(ground->getParent(), nullptr);
    EXPECT_FALSE(actor->getHpBar()->isVisible());
    EXPECT_FALSE(actor->getHpBarBackground()->isVisible());
    engine::Node* other = engine::Node::create();
    actor->addGroundNode(other);  // disabled: ignored
    EXPECT_EQ(other->getParent(), nullptr);
    actor->stopGroundMoving();  // without a ground: nothing to stop
    actor->startGroundMoving();

    actor->setEnableGroundNode(true);
    actor->addGroundNode(other);
    actor->removeSelfAndGround();
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(actor->getGroundNode(), nullptr);
    EXPECT_FALSE(actor->isVisible());
    director->runFrames(230);  // 3.83 s: still there
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(actor->getParent(), scene);
    director->runFrames(20);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CharacterTest, GroundMovementStopsAndStartsThroughTheActor) {
    GamePhysicsWorld world;
    engine::Node* ground = engine::Node::create();
    auto* config = ground->addComponent<ConfigComponent>();
    config->setAdditionalData(
        JSONParser::valueFromString(R"({"size": [100, 20], "movement": {"speed": 60, "path": [[120, 0]]}})"));
    PhysicsGround* platform = ground->addComponent<PhysicsGround>();
    ASSERT_NE(platform, nullptr);
    actor->addGroundNode(ground);
    director->runFrames(1);
    ASSERT_TRUE(platform->isMoving());

    actor->stopGroundMoving();
    EXPECT_FALSE(platform->isMoving());
    actor->startGroundMoving();
    EXPECT_TRUE(platform->isMoving());
    ground->removeFromParent();
    director->runFrames(1);  // the ground's body goes before the world
}

// A platform with a durability breaks under arrows and leaves the field on its own; the actor
// standing on it must not keep pointing at the freed node (its death takes the ground away).
TEST_F(CharacterTest, ABrokenGroundIsForgottenByTheActorStandingOnIt) {
    GamePhysicsWorld world;
    PhysicsComponent* body = actor->addComponent<PhysicsComponent>();
    ASSERT_NE(body, nullptr);
    engine::Node* ground = engine::Node::create();
    ground->addComponent<ConfigComponent>()->setAdditionalData(
        JSONParser::valueFromString(R"({"size": [100, 20], "durability": 1})"));
    PhysicsGround* platform = ground->addComponent<PhysicsGround>();
    actor->addGroundNode(ground);
    platform->initComponent();
    platform->setCharacterOnGround(body, 7.0f);

    platform->onBreak();
    director->runFrames(2);  // the break's action removes the ground; the frame's drain frees it
    EXPECT_EQ(actor->getGroundNode(), nullptr);
    actor->stopGroundMoving();
    actor->removeSelfAndGround();
    actor->setEnableGroundNode(false);
    director->runFrames(250);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CharacterTest, MissingFramesLeaveAWorkingActor) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    warnings.clear();
    Character* bare = Character::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(warnings.size(), 2u);  // one line for each missing bar frame
    scene->addChild(bare);
    bare->setHpPercent(0.5f);
    bare->drawDot(engine::Vec2(1.0f, 1.0f), 0.0f);
    EXPECT_TRUE(bare->isShowingGuideLine());
    director->runFrames(2);
}

}  // namespace
