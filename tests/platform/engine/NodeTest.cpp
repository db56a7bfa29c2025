// Nodes: child order, placement and space conversions, enter/exit/cleanup, pausing, schedules
// and actions through the director's frame, and the autorelease rules of the frame.
#include "platform/engine/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/Scheduler.h"

namespace engine {
namespace {

// Gives the names in the order getChildren holds them, so the ordering tests can compare whole
// lists.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

// The scene, director and log used by these tests are inherited from SceneTest.
class NodeTest : public SceneTest {};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    const std::vector<std::pair<const char*, int>> adds = {
        {"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
    for (const auto& [name, z] : adds) parent->addChild(Node::create(), z, std::string(name));
    // Z -1 comes first with b before e as they were added, then a and d at 0, then c at 2.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "a", "d", "c"}));

    // A reordered child counts as the latest arrival among its new equals.
    parent->reorderChild(parent->getChildByName("a"), 0);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
    // At -1, c joins b and e as the newest arrival, so it goes behind them but before d and a at
    // 0.
    parent->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "c", "d", "a"}));
}

TEST_F(NodeTest, FindsAndRemovesChildrenByTagAndName) {
    Node* parent = Node::create();
    // An integer as third argument sets the tag; a string sets the name.
    parent->addChild(Node::create(), 0, 7);
    parent->addChild(Node::create(), 0, "bow");
    Node* stranger = Node::create();
    EXPECT_NE(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("bow")->getParent(), parent);

    parent->removeChild(stranger);  // not a child: nothing happens
    parent->removeChildByTag(7);
    parent->removeChildByName("missing");
    // Only the child with tag 7 is gone; the stranger and the unknown name changed nothing.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->getChildByName("bow")->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// The test parent stands at (100, 50), so each expected point includes that offset. The child
// measures 40 by 20, which makes a centred anchor (20, 10) in points.
struct PlacementCase {
    const char* label;
    Vec2 position;
    float rotation;  // degrees clockwise
    Vec2 scale;
    Vec2 anchor;
    bool ignoreAnchor;
    Vec2 local;     // a point in the child's space
    Vec2 expected;  // that point in world space
};

// Test listings show the case by its label.
inline void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.label;
}

// Combines the scene fixture with a parameter, so each case runs with a fresh scene.
class NodePlacement : public NodeTest, public ::testing::WithParamInterface<PlacementCase> {};

// A local point has the anchor subtracted, is scaled, rotated, then moved by the child's position
// and the parent's. For "turn about the anchor", (40, 10) minus (20, 10) is (20, 0), a clockwise
// quarter turn makes it (0, -20), and the parent's offset gives (100, 30).
TEST_P(NodePlacement, MapsNodeSpaceToWorldAndBack) {
    const PlacementCase& c = GetParam();
    // The parent is moved, so the child's world point includes a parent transform too.
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setPosition(c.position);
    child->setRotation(c.rotation);
    child->setScale(c.scale.x, c.scale.y);
    child->setAnchorPoint(c.anchor);
    child->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    parent->addChild(child);

    Vec2 world = child->convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.expected.x, 1e-3f) << c.label;
    EXPECT_NEAR(world.y, c.expected.y, 1e-3f) << c.label;
    // Converting back has to undo the whole chain, including mirrored and unevenly scaled cases.
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f) << c.label;
    EXPECT_NEAR(back.y, c.local.y, 1e-3f) << c.label;
    // The AR forms measure from the anchor.
    Vec2 anchorPoints = child->getAnchorPointInPoints();
    Vec2 ar = child->convertToNodeSpaceAR(world);
    EXPECT_NEAR(ar.x, c.local.x - anchorPoints.x, 1e-3f) << c.label;
    EXPECT_NEAR(ar.y, c.local.y - anchorPoints.y, 1e-3f) << c.label;
    Vec2 arWorld = child->convertToWorldSpaceAR(ar);
    EXPECT_NEAR(arWorld.x, world.x, 1e-3f) << c.label;
    EXPECT_NEAR(arWorld.y, world.y, 1e-3f) << c.label;
}

// Two more cases worked through: "scale about the anchor" takes (20, 10) from the anchor, scales
// it by (2, 3) to (40, 30) and lands on (140, 80). "half turn scaled" turns (2, 2) into (-2, -2),
// which lands on (98, 48).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodePlacement,
    ::testing::Values(
        PlacementCase{"plain", {10, 10}, 0, {1, 1}, {0, 0}, false, {5, 5}, {115, 65}},
        PlacementCase{"centred anchor", {10, 10}, 0, {1, 1}, {0.5f, 0.5f}, false, {20, 10}, {110, 60}},
        // Clockwise: +x of the child points down (-y) in the parent.
        PlacementCase{"quarter turn clockwise", {0, 0}, 90, {1, 1}, {0, 0}, false, {10, 0}, {100, 40}},
        PlacementCase{"turn about the anchor", {0, 0}, 90, {1, 1}, {0.5f, 0.5f}, false, {40, 10}, {100, 30}},
        PlacementCase{"scale about the anchor", {0, 0}, 0, {2, 3}, {0.5f, 0.5f}, false, {40, 20}, {140, 80}},
        PlacementCase{"mirrored", {0, 0}, 0, {-1, 1}, {0, 0}, false, {10, 0}, {90, 50}},
        PlacementCase{
            "position places the corner", {10, 10}, 0, {1, 1}, {0.5f, 0.5f}, true, {0, 0}, {110, 60}},
        PlacementCase{"half turn scaled", {0, 0}, 180, {2, 2}, {0, 0}, false, {1, 1}, {98, 48}}));

TEST_F(NodeTest, BoundingBoxIsInParentSpaceAndCoversRotation) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    Rect box = node->getBoundingBox();
    // The centre is at (100, 100), so the corner is half the size away: 100 - 20 and 100 - 10.
    EXPECT_EQ(box, Rect(80, 90, 40, 20));
    node->setRotation(90);
    box = node->getBoundingBox();
    // A quarter turn swaps width and height around the same centre, which moves the corner to (90,
    // 80). The comparison is approximate because the rotation is computed in floats.
    EXPECT_NEAR(box.origin.x, 90, 1e-3f);
    EXPECT_NEAR(box.origin.y, 80, 1e-3f);
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is about 64. The child's own opacity stays 128, so the cascade changes only
    // what is displayed.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    // The child is white, so multiplying by the parent's colour gives the parent's colour.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->setOpacity(0);  // a fade of the parent fades the child
    EXPECT_EQ(child->getDisplayedOpacity(), 0);

    child->removeFromParentAndCleanup(false);
    // With no parent the displayed value returns to the node's own. The child can still be read
    // here because the autorelease pool holds it until a frame ends.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, EnteringAndExitingFollowTheRunningTree) {
    Node* branch = TrackedNode::create("branch", &log);
    branch->addChild(TrackedNode::create("leaf", &log));
    EXPECT_FALSE(branch->isRunning());

    // The scene runs: the subtree enters. TrackedNode logs after the base notification, which
    // has already passed it on to the children, so the leaf logs first.
    scene->addChild(branch);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:enter", "branch:enter"}));
    EXPECT_TRUE(branch->getChildByName("leaf")->isRunning());

    log.clear();
    branch->addChild(TrackedNode::create("late", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"late:enter"}));

    log.clear();
    // Holds the branch after the scene lets go of it, so the checks below do not depend on the
    // pool; the release at the end balances it.
    branch->retain();
    branch->removeFromParentAndCleanup(false);
    // Children exit in child order and before their parent, the same way round as on entering.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:exit", "late:exit", "branch:exit"}));
    EXPECT_FALSE(branch->getChildByName("leaf")->isRunning());
    branch->release();
}

TEST_F(NodeTest, RemovingWithCleanupDropsSchedulesAndActionsAndDestroysTheNode) {
    int destroyed = 0;
    TrackedNode* node = TrackedNode::create("n", nullptr, &destroyed);
    scene->addChild(node);
    int ticks = 0;
    // Without an interval the callback runs once per frame. It counts in a local variable, which
    // can still be read after the node is destroyed.
    node->schedule([&](float) { ++ticks; }, "tick");
    node->scheduleUpdate();
    node->runAction(MoveBy::create(10.0f, Vec2(100, 0)));
    // The end of a frame also drains the pool, so from here only the scene and the running action
    // keep the node alive. That is why the removal below can destroy it at once.
    director->runFrames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    node->removeFromParent();  // the running action no longer keeps it alive
    EXPECT_EQ(destroyed, 1);
    // Further frames show that no schedule of the destroyed node is called.
    director->runFrames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, RemovingWithoutCleanupKeepsSchedulesAndActionsForLater) {
    int destroyed = 0;
    TrackedNode* node = TrackedNode::create("n", nullptr, &destroyed);
    // While the node is out of the scene it has no parent to own it, so the test holds a reference
    // until the end.
    node->retain();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    director->runFrames(1);

    node->removeFromParentAndCleanup(false);
    director->runFrames(5);  // out of the scene: it stands still
    EXPECT_EQ(ticks, 1);
    float x = node->getPositionX();
    EXPECT_TRUE(node->isScheduled("tick"));
    // Schedule and action are both still registered; they are only halted while the node is
    // outside the running tree.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene->addChild(node);  // back in: everything continues where it was
    director->runFrames(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_GT(node->getPositionX(), x);
    // This removal does clean up, which drops the action and its hold on the node, so the release
    // that follows is the last one.
    node->removeFromParent();
    node->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(NodeTest, PauseHoldsUpdatesTimersAndActionsAndResumeContinues) {
    TrackedNode* node = TrackedNode::create("n", nullptr);
    scene->addChild(node);
    int ticks = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // Six frames reach the 0.1 second interval once, while the per-frame update runs six times.
    director->runFrames(6);
    EXPECT_EQ(ticks, 1);
    Vec2 before = node->getPosition();

    node->pause();
    // Adding 100 instead of 1 lets the final count tell the one-shot from the repeating timer.
    node->scheduleOnce([&](float) { ticks += 100; }, 0.0f, "whilePaused");  // waits too
    director->runFrames(30);
    EXPECT_EQ(node->updates, 6);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->getPosition(), before);

    node->resume();
    director->runFrames(6);
    // Six updates before the pause and six after: the 30 paused frames are not made up for.
    EXPECT_EQ(node->updates, 12);
    // 1 from before the pause, 100 from the one-shot and 1 from the next full interval.
    EXPECT_EQ(ticks, 102);
    EXPECT_GT(node->getPositionX(), before.x);

    // The exit notification pauses the same way (a layer under a popup); enter resumes.
    node->onExit();
    // The node is still a child of the scene here; the exit call alone is what stops its updates.
    director->runFrames(3);
    EXPECT_EQ(node->updates, 12);
    node->onEnter();
    director->runFrames(1);
    EXPECT_EQ(node->updates, 13);
}

TEST_F(NodeTest, OneShotScheduledInsideAnUpdateRunsInTheNextFrame) {
    TrackedNode* node = TrackedNode::create("n", nullptr);
    scene->addChild(node);
    std::vector<int> ranAt;
    node->schedule(
        [&](float) {
            // The spawner runs each frame, and this condition limits it to scheduling the one-shot
            // once, in the first.
            if (director->getTotalFrames() == 0)
                node->scheduleOnce(
                    [&](float) { ranAt.push_back(static_cast<int>(director->getTotalFrames())); }, 0.0f,
                    "remove");
        },
        "spawner");
    director->runFrames(1);
    // A delay of 0 still does not run within the frame that scheduled it, so a callback cannot
    // make the same pass go on growing.
    EXPECT_TRUE(ranAt.empty());
    EXPECT_TRUE(node->isScheduled("remove"));
    director->runFrames(3);
    EXPECT_EQ(ranAt, std::vector<int>{1});  // the second frame (frames count from 0 while running)
    // A one-shot drops its key after running, so the key no longer counts as scheduled.
    EXPECT_FALSE(node->isScheduled("remove"));
}

// Removal cleans up the node's schedules, including the one whose callback is running at that
// moment, so the scheduler has to cope with entries that vanish during its pass.
TEST_F(NodeTest, ANodeMayRemoveItselfFromItsOwnCallbacks) {
    int destroyed = 0;
    TrackedNode* byTimer = TrackedNode::create("timer", nullptr, &destroyed);
    TrackedNode* byUpdate = TrackedNode::create("update", nullptr, &destroyed);
    scene->addChild(byTimer);
    scene->addChild(byUpdate);
    byTimer->scheduleOnce([byTimer](float) { byTimer->removeFromParent(); }, 0.0f, "remove");
    byUpdate->schedule([byUpdate](float) { byUpdate->removeFromParent(); }, "every");
    // After two frames both callbacks have run and the pool has given up its references, so both
    // nodes are destroyed.
    director->runFrames(2);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AutoreleasedNodesLiveOnlyIfRetainedBeforeTheFrameEnds) {
    int loose = 0, kept = 0;
    // Nothing takes this node, so the pool holds its only reference and the end of the frame
    // destroys it.
    TrackedNode::create("loose", nullptr, &loose);
    scene->addChild(TrackedNode::create("kept", nullptr, &kept));
    EXPECT_EQ(loose, 0);
    director->runFrames(1);
    EXPECT_EQ(loose, 1);
    EXPECT_EQ(kept, 0);
    scene->removeAllChildren();
    // The pool's reference went with the frame, so the scene held the last one and removal
    // destroys the node immediately.
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace engine
