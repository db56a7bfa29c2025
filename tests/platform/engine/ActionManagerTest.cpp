/*
 * Drives an ActionManager frame by frame and checks when actions are stepped, dropped and deleted,
 * above all when a step itself changes the set of running actions. Tests put actions on nodes with
 * run(), advance with step(), which updates the manager and then clears the autorelease pool, and
 * afterwards read positions, reference counts or probe counters. The pool also holds a newly
 * created action until that clearing, so a removal shows up as a deletion only once the pool has
 * let go.
 */
#include <functional>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/RepeatForever.h"
#include "platform/engine/Sequence.h"
#include "tests/platform/engine/ActionTestNode.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts its steps and its deletion; `onStep` runs inside the step, like a game callback would.
class ProbeAction : public ActionInterval {
public:
    // Lives outside the probe so it can be read after the probe is gone. The destructor still
    // writes to it, so a test must see its probes deleted before its counters go out of scope;
    // TearDown runs too late for that.
    struct Counters {
        int steps = 0;
        int deleted = 0;
    };
    // The default of ten seconds outlasts the few frames stepped in the tests that use a probe, so
    // a probe ends by being removed and not by running out.
    static ProbeAction* create(Counters* counters, float seconds = 10.0f) {
        auto* action = new ProbeAction(counters);
        action->initWithDuration(seconds);
        action->autorelease();
        return action;
    }
    ~ProbeAction() override { ++_counters->deleted; }
    // The hook runs last and may remove this very action. The manager has to keep the action alive
    // until step() returns, because the running function is itself a member of it.
    void step(float dt) override {
        ++_counters->steps;
        ActionInterval::step(dt);
        if (onStep) onStep();
    }
    void update(float /*time*/) override {}
    ProbeAction* clone() const override { return create(_counters, _duration); }

    std::function<void()> onStep;

private:
    explicit ProbeAction(Counters* counters) : _counters(counters) {}
    Counters* _counters;
};

using ActionManagerTest = ActionTest;

// Two actions on one node cost a single retain, held until the last of them ends. At 0.15 s the
// 0.1 s delay is over but the 0.2 s one still runs, so the count stays at before + 1; at 0.25 s
// both are done and it drops back.
TEST_F(ActionManagerTest, TargetIsRetainedWhileItHasActions) {
    ActionTestNode* node = makeNode();
    const unsigned int before = node->getReferenceCount();
    run(DelayTime::create(0.1f), node);
    run(DelayTime::create(0.2f), node);
    EXPECT_EQ(node->getReferenceCount(), before + 1);
    step(0.15f);
    EXPECT_EQ(node->getReferenceCount(), before + 1);
    step(0.1f);
    EXPECT_EQ(node->getReferenceCount(), before);
}

TEST_F(ActionManagerTest, RemovedActionIsNeverSteppedAgainAndReleasedOnce) {
    // Each way of removing an action, from outside and from inside a step of the same frame.
    const std::vector<std::function<void(ActionManager&, Node*, Action*)>> removals = {
        [](ActionManager& m, Node*, Action* a) { m.removeAction(a); },
        [](ActionManager& m, Node* n, Action*) { m.removeActionByTag(7, n); },
        [](ActionManager& m, Node* n, Action*) { m.removeAllActionsByTag(7, n); },
        [](ActionManager& m, Node* n, Action*) { m.removeAllActionsFromTarget(n); },
        [](ActionManager& m, Node*, Action*) { m.removeAllActions(); },
    };
    for (size_t i = 0; i < removals.size(); ++i) {
        for (bool fromInsideStep : {false, true}) {
            ProbeAction::Counters victim, caller;
            ActionTestNode* node = makeNode();
            ProbeAction* first = ProbeAction::create(&caller);
            ProbeAction* removed = ProbeAction::create(&victim);
            // Only the victim gets tag 7, so the two removals by tag leave `first` running.
            removed->setTag(7);
            run(first, node);
            run(removed, node);
            // Gives the victim its one expected step and clears the pool, which leaves the manager
            // as its only holder. From here on a removal must delete it at once.
            step(kFrame);
            if (fromInsideStep) {
                // Once: afterwards `removed` is gone.
                first->onStep = [&, node, removed, fired = false]() mutable {
                    if (!fired) removals[i](manager, node, removed);
                    fired = true;
                };
                // `first` was added first and so steps first. The victim is still due in this same
                // frame when it is removed, and its count must stay at 1.
                step(kFrame);
            } else {
                removals[i](manager, node, removed);
            }
            EXPECT_EQ(victim.steps, 1) << "removal " << i << " inside " << fromInsideStep;
            EXPECT_EQ(victim.deleted, 1) << "removal " << i << " inside " << fromInsideStep;
            step(kFrame, 3);
            EXPECT_EQ(victim.steps, 1) << "removal " << i << " inside " << fromInsideStep;
            // Three of the five removals leave `first` running. It has to be deleted inside this
            // iteration, since its destructor writes to `caller`.
            manager.removeAllActions();
            AutoreleasePool::getInstance().clear();
            EXPECT_EQ(caller.deleted, 1);
        }
    }
}

// The first call removes the sequence that is being stepped along with the probe queued behind it.
// The second call must then not run, although it takes no time and would otherwise follow in the
// same step.
TEST_F(ActionManagerTest, CallThatStopsItsOwnTargetEndsTheSequenceThere) {
    int later = 0;
    ProbeAction::Counters other;
    ActionTestNode* node = makeNode();
    run(Sequence::create(CallFunc::create([this, node] { manager.removeAllActionsFromTarget(node); }),
                         CallFunc::create([&later] { ++later; }), nullptr),
        node);
    run(ProbeAction::create(&other), node);
    step(kFrame, 3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(other.steps, 0);
    EXPECT_EQ(other.deleted, 1);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u);
}

// The middle target removes the actions of one target already stepped in this frame and of one
// still to come, so the manager's walk over its targets has to survive changes on both sides of
// its current place.
TEST_F(ActionManagerTest, CallThatStopsAnotherTargetsActions) {
    ProbeAction::Counters earlier, later;
    ActionTestNode* first = makeNode();
    ActionTestNode* middle = makeNode();
    ActionTestNode* last = makeNode();
    run(ProbeAction::create(&earlier), first);
    run(CallFunc::create([this, first, last] {
            manager.removeAllActionsFromTarget(first);
            manager.removeAllActionsFromTarget(last);
        }),
        middle);
    run(ProbeAction::create(&later), last);
    step(kFrame, 2);
    EXPECT_EQ(earlier.steps, 1);  // stepped before the call ran in the same frame
    EXPECT_EQ(later.steps, 0);
    EXPECT_EQ(earlier.deleted + later.deleted, 2);
}

// The first step only runs the call; had the new moves been stepped with it, both nodes would
// already stand at 40. The second step covers half of the 60 units: 10 + 30 = 40. One move joins
// the node being stepped, the other a node that had no actions.
TEST_F(ActionManagerTest, ActionAddedDuringAStepStartsOnTheNextFrame) {
    ActionTestNode* node = makeNode();
    ActionTestNode* fresh = makeNode();
    run(CallFunc::create([this, node, fresh] {
            manager.addAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)), node, false);
            manager.addAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)), fresh, false);
        }),
        node);
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10.0f, 10.0f));
    EXPECT_EQ(fresh->getPosition(), Vec2(10.0f, 10.0f));
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(40.0f, 10.0f));
    EXPECT_EQ(fresh->getPosition(), Vec2(40.0f, 10.0f));
}

// The node is owned by its parent alone; removing itself inside a sequence deletes it during the
// step, and the rest of the sequence (and the node's other actions) must not touch it.
TEST_F(ActionManagerTest, RemoveSelfInASequenceDestroysTheNodeSafely) {
    int destroyed = 0;
    int later = 0;
    ProbeAction::Counters other;
    ActionTestNode* parent = makeNode();
    // Not made with makeNode(), because the fixture would keep a reference until TearDown and the
    // node could not be destroyed during the test.
    auto* child = new ActionTestNode(&manager, &destroyed);
    parent->addChild(child);
    child->release();
    run(Sequence::create(
            {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&later] { ++later; })}),
        child);
    run(ProbeAction::create(&other), child);
    run(RepeatForever::create(MoveBy::create(1.0f, Vec2(1.0f, 0.0f))), parent);

    // Five frames are 5/60 = 0.083 s, short of the 0.1 s delay. The sixth reaches it and removes
    // the node, which is why the probe ends with five steps.
    step(kFrame, 5);
    EXPECT_EQ(destroyed, 0);
    step(kFrame, 5);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(other.steps, 5);  // not stepped in the frame its node went away
    EXPECT_EQ(other.deleted, 1);
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(parent), 1u);
}

// Time spent paused is not made up later. `moving` covers 2 x 0.25 of 100 units to reach 60, sits
// out five seconds that would have finished it, then gains 25 more to 85. `waiting` starts from
// its untouched 10 and reaches 35.
TEST_F(ActionManagerTest, PausedTargetWaitsAndContinuesOnResume) {
    ActionTestNode* waiting = makeNode();
    ActionTestNode* moving = makeNode();
    manager.addAction(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), waiting, true);
    run(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), moving);
    step(0.25f, 2);
    EXPECT_EQ(waiting->getPosition().x, 10.0f);
    manager.pauseTarget(moving);
    step(5.0f);
    EXPECT_EQ(moving->getPosition().x, 60.0f);

    manager.resumeTarget(waiting);
    manager.resumeTarget(moving);
    step(0.25f);
    EXPECT_EQ(waiting->getPosition().x, 35.0f);
    EXPECT_EQ(moving->getPosition().x, 85.0f);
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    ActionTestNode* node = makeNode();
    ActionTestNode* other = makeNode();
    Action* a = run(DelayTime::create(1.0f), node);
    Action* b = run(DelayTime::create(1.0f), node);
    Action* c = run(DelayTime::create(1.0f), node);
    Action* elsewhere = run(DelayTime::create(1.0f), other);
    a->setTag(1);
    b->setTag(2);
    c->setTag(2);
    elsewhere->setTag(2);

    EXPECT_EQ(manager.getActionByTag(2, node), b);
    EXPECT_EQ(manager.getActionByTag(3, node), nullptr);
    EXPECT_EQ(manager.getNumberOfRunningActionsByTag(node, 2), 2u);
    // Takes out just the first match in the order of adding, so the next look-up finds `c`.
    manager.removeActionByTag(2, node);
    EXPECT_EQ(manager.getActionByTag(2, node), c);
    manager.addAction(DelayTime::create(1.0f), node, false);
    // Tags are compared at the time of removal, so `a` now goes together with `c`. The untagged
    // delay added above is the one action left.
    a->setTag(2);
    manager.removeAllActionsByTag(2, node);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 1u);
    EXPECT_EQ(manager.getActionByTag(2, other), elsewhere);
}

}  // namespace
}  // namespace engine
