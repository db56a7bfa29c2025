// Touch and key delivery: top-most node first, fixed priorities around the scene, claiming and
// swallowing, stopPropagation, paused nodes, and listeners changing while an event is delivered.
#include "platform/engine/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Touch.h"

namespace engine {
namespace {

// The helpers build listeners that write to the fixture's log, so each test can compare the order
// of delivery as a list of strings.
class EventDispatcherTest : public SceneTest {
protected:
    EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

    // A touch listener on `node` (or with `fixedPriority` when node is null) that logs
    // "<name> began/moved/ended/cancelled" and claims when `claims`.
    EventListenerTouchOneByOne* touchListener(const std::string& name, Node* node, bool claims, bool swallows,
                                              int fixedPriority = 0) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name and the claim are captured by value, because the callbacks run long after this
        // helper has returned.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        // The choice of registration decides where the listener is heard: with a node its place
        // follows the scene graph and fixedPriority is ignored, without one the number alone
        // counts.
        if (node) {
            dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        } else {
            dispatcher()->addEventListenerWithFixedPriority(listener, fixedPriority);
        }
        return listener;
    }

    EventListenerKeyboard* keyListener(const std::string& name, Node* node, bool stops) {
        auto* listener = EventListenerKeyboard::create();
        // Only the release callback is set, so a key press leaves no trace in the log. The key is
        // logged as "back" or "other", which is enough to tell the two keys used here apart.
        listener->onKeyReleased = [this, name, stops](EventKeyboard::KeyCode code, Event* event) {
            log.push_back(name + (code == EventKeyboard::KeyCode::KEY_BACK ? " back" : " other"));
            if (stops) event->stopPropagation();
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The parent's reference keeps the node alive, so tests may use the returned pointer for as
    // long as the node stays attached.
    Node* child(Node* parent, const std::string& name, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }
};

// Negative fixed priorities come first in ascending order, -7 and then -3. Then come the nodes in
// reverse drawing order, and last the positive priority 3. The listeners are registered in a
// different order, so the result can't come from registration.
TEST_F(EventDispatcherTest, TopMostNodesHearFirstBetweenTheFixedPriorities) {
    Node* layer = child(scene, "layer");
    Node* below = child(layer, "below", -1);
    Node* above = child(layer, "above", 1);
    Node* popup = child(scene, "popup", 5);
    Node* lifted = child(below, "lifted");
    // The global z of 10 outranks the tree: its parent "below" is heard last of the nodes, but
    // this one is heard first.
    lifted->setGlobalZOrder(10);  // drawn over everything despite its place in the tree
    touchListener("late", nullptr, false, false, 3);
    touchListener("early", nullptr, false, false, -3);
    touchListener("below", below, false, false);
    touchListener("layer", layer, false, false);
    touchListener("above", above, false, false);
    touchListener("popup", popup, false, false);
    touchListener("lifted", lifted, false, false);
    touchListener("first", nullptr, false, false, -7);

    dispatcher()->dispatchTouchBegan(1, Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "early began", "lifted began", "popup began",
                                             "above began", "layer began", "below began", "late began"}));
}

// Claiming and swallowing are separate. "top" declines, so it hears no more of the touch. "middle"
// claims without swallowing, so the touch goes on to "bottom", which claims and swallows, and
// "ground" never hears it.
TEST_F(EventDispatcherTest, ClaimedTouchesReachOnlyTheirClaimersAndSwallowingStopsLowerOnes) {
    Node* top = child(scene, "top", 3);
    Node* middle = child(scene, "middle", 2);
    Node* bottom = child(scene, "bottom", 1);
    touchListener("top", top, false, false);       // looks, does not claim
    touchListener("middle", middle, true, false);  // claims, lets others see it
    auto* swallower = touchListener("bottom", bottom, true, true);
    // The listener is on the scene itself, which is drawn before its children and so comes after
    // them in delivery.
    touchListener("ground", scene, true, false);  // below the swallower

    dispatcher()->dispatchTouchBegan(4, Vec2(1, 1));
    dispatcher()->dispatchTouchMoved(4, Vec2(2, 2));
    dispatcher()->dispatchTouchEnded(4, Vec2(3, 3));
    dispatcher()->dispatchTouchMoved(4, Vec2(4, 4));  // over: nobody hears it
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "middle began", "bottom began", "middle moved",
                                             "bottom moved", "middle ended", "bottom ended"}));
    // The end of a touch must clear both the listener's claim and the dispatcher's record, so that
    // the same id can be used for a new touch.
    EXPECT_FALSE(swallower->hasClaimed(4));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);

    // A swallower that does not claim lets the touch through.
    log.clear();
    // The callback is replaced while the listener stays registered with swallowing still on.
    // Swallowing takes effect only together with a claim, so this time "ground" is reached and can
    // claim.
    swallower->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("bottom declines");
        return false;
    };
    dispatcher()->dispatchTouchBegan(5, Vec2(1, 1));
    // A cancel goes to the claimers only, like a move or an end: "middle" and "ground" hear it,
    // while "top" and "bottom" do not.
    dispatcher()->dispatchTouchCancelled(5, Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "middle began", "bottom declines", "ground began",
                                             "middle cancelled", "ground cancelled"}));
}

TEST_F(EventDispatcherTest, TouchLocationsFollowTheTouch) {
    Node* target = child(scene, "target");
    target->setPosition(100, 100);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event* event) {
        EXPECT_EQ(event->getCurrentTarget(), target);
        // The node sits at (100, 100), so the touch at (110, 120) is (10, 20) in its own space.
        seen.push_back(target->convertTouchToNodeSpace(touch));
        return true;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) {
        seen.push_back(touch->getStartLocation());
        seen.push_back(touch->getPreviousLocation());
        // The delta runs from the previous location and not from the start: (130, 150) - (130,
        // 120) = (0, 30).
        seen.push_back(touch->getDelta());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
    dispatcher()->dispatchTouchBegan(0, Vec2(110, 120));
    dispatcher()->dispatchTouchMoved(0, Vec2(130, 120));
    dispatcher()->dispatchTouchEnded(0, Vec2(130, 150));
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {110, 120}, {130, 120}, {0, 30}}));
}

// The popup is above the screen and stops the event, so the screen does not hear the first
// release.
TEST_F(EventDispatcherTest, KeysStopAtTheListenerThatStopsPropagation) {
    Node* popup = child(scene, "popup", 2);
    Node* screen = child(scene, "screen", 1);
    auto* popupKeys = keyListener("popup", popup, true);
    keyListener("screen", screen, false);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);  // nobody listens to presses
    EXPECT_EQ(log, std::vector<std::string>{"popup back"});

    log.clear();
    // A disabled listener is passed over and can't stop anything, so the key now reaches the
    // screen below it.
    popupKeys->setEnabled(false);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_ESCAPE, false);
    EXPECT_EQ(log, std::vector<std::string>{"screen other"});
}

TEST_F(EventDispatcherTest, ListenersOfPausedOrStoppedNodesHearNothing) {
    Node* layer = child(scene, "layer");
    Node* button = child(layer, "button");
    touchListener("layer", layer, true, false);
    keyListener("button", button, false);
    // A node that has not entered a running scene counts as paused, so its listener can be
    // registered but stays silent through the whole test.
    Node* offstage = Node::create();  // never entered
    touchListener("offstage", offstage, true, false);

    layer->pause();  // only the layer itself; its child still hears
    dispatcher()->dispatchTouchBegan(1, Vec2());
    dispatcher()->dispatchTouchEnded(1, Vec2());
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(log, std::vector<std::string>{"button back"});

    log.clear();
    // Unlike pause(), onExit() reaches the children as well, so the button goes quiet together
    // with the layer although both are still attached.
    layer->onExit();  // the layer under a popup: the subtree stops
    dispatcher()->dispatchTouchBegan(2, Vec2());
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_TRUE(log.empty());

    // Entering again resumes the whole subtree, including the layer, which had also been paused
    // explicitly before. The listeners need not be registered again.
    layer->onEnter();
    dispatcher()->dispatchTouchBegan(3, Vec2());
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "button back"}));
}

TEST_F(EventDispatcherTest, ListenersMayChangeWhileAnEventIsDelivered) {
    Node* top = child(scene, "top", 2);
    Node* bottom = child(scene, "bottom", 1);
    EventListenerTouchOneByOne* lower = touchListener("bottom", bottom, true, false);
    // The test looks at this listener after the dispatcher has dropped it, so it needs a reference
    // of its own.
    lower->retain();
    auto* upper = EventListenerTouchOneByOne::create();
    // The callback captures by reference because it needs the pointer to its own listener, which
    // is a local variable. That works only while the events are sent from within this test.
    upper->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top began");
        // Three changes are made in the middle of a delivery. Removals count at once, even for a
        // listener whose turn has not come yet. An added listener waits for the next event,
        // otherwise "added began" would show up for touch 1 as well.
        dispatcher()->removeEventListener(lower);    // not heard in this event either
        dispatcher()->removeEventListener(upper);    // itself
        touchListener("added", scene, true, false);  // hears from the next event on
        return true;
    };
    upper->onTouchEnded = [&](Touch*, Event*) { log.push_back("top ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(upper, top);

    dispatcher()->dispatchTouchBegan(1, Vec2());
    // Returning true claimed touch 1, but the listener removed itself during that call, so "top
    // ended" must not appear. "added" did not claim this touch and hears nothing either.
    dispatcher()->dispatchTouchEnded(1, Vec2());  // the claimer is gone
    dispatcher()->dispatchTouchBegan(2, Vec2());
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "added began"}));
    EXPECT_FALSE(lower->isRegistered());
    // The reference from create() may still be in the pool. Clearing it first means the count of 1
    // is the test's own reference and nothing else.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(lower->getReferenceCount(), 1u);  // the dispatcher let go of it
    lower->release();
}

TEST_F(EventDispatcherTest, RemovingANodeWithCleanupRemovesItsListeners) {
    Node* button = child(scene, "button");
    EventListenerTouchOneByOne* listener = touchListener("button", button, true, false);
    // Keeps the listener alive past its removal, so that isRegistered() can still be asked.
    listener->retain();
    Node* kept = child(scene, "kept");
    EventListenerKeyboard* keptKeys = keyListener("kept", kept, false);

    // Taking the node off its parent drops the parent's reference, so the test holds the node
    // until it is added back.
    kept->retain();
    kept->removeFromParentAndCleanup(false);  // without cleanup the listener stays, silent
    button->removeFromParent();
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_TRUE(keptKeys->isRegistered());
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_TRUE(log.empty());
    // Adding the node back is enough to wake its listener, because it was only silenced and never
    // unregistered.
    scene->addChild(kept);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(log, std::vector<std::string>{"kept back"});
    kept->release();
    listener->release();
}

// The node is destroyed while its own listener is handling a touch, and the rest of that touch
// must still be handled without it.
TEST_F(EventDispatcherTest, ANodeRemovedWhileHoldingATouchIsSafelyForgotten) {
    int destroyed = 0;
    TrackedNode* button = TrackedNode::create("button", nullptr, &destroyed);
    scene->addChild(button);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [button](Touch*, Event*) {
        // After the frame above, the scene holds the last reference, so this call starts the
        // destruction of the node. The callback must not use the button afterwards.
        button->removeFromParent();  // a button that closes its own screen
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    director->runFrames(1);  // only the scene holds the button now
    dispatcher()->dispatchTouchBegan(1, Vec2());
    // The node is gone by the time the dispatch returns; the dispatcher does not keep it alive for
    // the length of the touch.
    EXPECT_EQ(destroyed, 1);
    dispatcher()->dispatchTouchMoved(1, Vec2(5, 5));
    dispatcher()->dispatchTouchEnded(1, Vec2(5, 5));
    // Returning true came too late to keep a claim alive on a removed node, and ending the touch
    // leaves no active record behind.
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

}  // namespace
}  // namespace engine
