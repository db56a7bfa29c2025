// The stack of skeletons: insertion order, selection, what applies to every skeleton, speeds by
// animation name, and a skeleton that does not load.
#include "game/battle/component/SpineComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ActorTestSupport.h"
#include "game/battle/Character.h"

namespace {

// Drives the skeleton stack of a real actor placed in the test scene. Each test starts with an
// empty stack, adds skeletons by name, then checks two kinds of call: selection, which shows one
// skeleton and hides the rest, and calls such as position or track changes, which must reach the
// unselected skeletons too. Failed loads and bad indices must leave the stack usable and are
// checked through the collected warnings.
class SpineComponentTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        actor = Character::create();
        scene->addChild(actor);
        spine = actor->addComponent<SpineComponent>();
        // A fatal failure here makes gtest skip the test body, so the tests can use the pointer
        // unchecked.
        ASSERT_NE(spine, nullptr);
    }

    // Borrowed pointer: the scene's child list keeps the actor alive between frames.
    Character* actor = nullptr;
    SpineComponent* spine = nullptr;
};

TEST_F(SpineComponentTest, SkeletonsStackInOrderAndOnlyTheSelectedOneShows) {
    EXPECT_FALSE(spine->hasAnimation("idle"));
    EXPECT_FALSE(spine->setAnimation("idle", true));  // no skeleton yet: nothing, no crash

    skeleton::SkeletonNode* body = spine->addSpine("actor");
    skeleton::SkeletonNode* layer = spine->addSpine("actor_layer", 0);  // in front of the body
    ASSERT_TRUE(body && layer);
    // Inserting at 0 moves the body from index 0 to 1, which is why selectSpine(1) below picks the
    // body.
    EXPECT_EQ(spine->getSpines(), (std::vector<skeleton::SkeletonNode*>{layer, body}));
    EXPECT_EQ(body->getParent(), actor);
    EXPECT_FALSE(body->isVisible());
    EXPECT_FALSE(layer->isVisible());

    spine->selectSpine(1);
    EXPECT_EQ(spine->getCurrentSpine(), body);
    EXPECT_TRUE(body->isVisible());
    EXPECT_FALSE(layer->isVisible());
    warnings.clear();
    // With two skeletons the valid indices are 0 and 1, so 2 warns once and keeps the earlier
    // selection.
    spine->selectSpine(2);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(spine->getCurrentSpine(), body);
    EXPECT_TRUE(body->isVisible());

    spine->setPosition(engine::Vec2(3.0f, 4.0f));
    // Read from the hidden layer, to show that the position isn't applied to the selected skeleton
    // alone.
    EXPECT_EQ(layer->getPosition(), engine::Vec2(3.0f, 4.0f));
}

TEST_F(SpineComponentTest, TracksAreSetClearedAndSpedUpOnEverySkeleton) {
    skeleton::SkeletonNode* body = spine->addSpine("actor");
    skeleton::SkeletonNode* layer = spine->addSpine("actor_layer");
    spine->selectSpine(0);
    ASSERT_TRUE(spine->setTrackAnimation(1, "attack", false, nullptr, nullptr, 0.5f));
    // Index 0 is the body here, so an entry on the layer proves the unselected skeleton plays too.
    ASSERT_NE(layer->getCurrent(1), nullptr);
    EXPECT_FLOAT_EQ(layer->getCurrent(1)->getTimeScale(), 0.5f);

    // The name guards the speed: track 1 plays "attack", so 3.0 is dropped and 0.5 stays.
    spine->updateTrack(1, "idle", 3.0f);  // not what plays: unchanged
    EXPECT_FLOAT_EQ(body->getCurrent(1)->getTimeScale(), 0.5f);
    spine->updateTrack(1, "attack", 2.0f);
    EXPECT_FLOAT_EQ(body->getCurrent(1)->getTimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(layer->getCurrent(1)->getTimeScale(), 2.0f);

    spine->clearTrack(1);
    EXPECT_EQ(body->getCurrent(1), nullptr);
    EXPECT_EQ(layer->getCurrent(1), nullptr);
}

TEST_F(SpineComponentTest, ASkeletonThatDoesNotLoadLeavesAWorkingActor) {
    warnings.clear();
    EXPECT_EQ(spine->addSpine("no_such_skeleton"), nullptr);
    // The loaders say which file failed; the component adds one line of its own.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.rfind("SPINE:", 0) == 0; }),
              1);
    EXPECT_TRUE(spine->getSpines().empty());
    EXPECT_FALSE(spine->setAnimation("idle", true));
    // Clearing a track and running frames must also cope with an empty stack.
    spine->clearTrack(0);
    director->runFrames(2);
}

}  // namespace
