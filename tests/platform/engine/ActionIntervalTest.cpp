/*
 * Steps actions by fixed amounts of time on a test node and checks the node's state against
 * worked-out values. A table of one-second actions goes through one shared test body, which
 * samples each action halfway and again past its end. Separate tests cover zero durations,
 * overlapping relative moves, instant actions and cloning. All of them start an action with run,
 * advance time with step, and then read the node or the manager.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/EaseBackOut.h"
#include "platform/engine/EaseElasticOut.h"
#include "platform/engine/EaseIn.h"
#include "platform/engine/EaseInOut.h"
#include "platform/engine/EaseOut.h"
#include "platform/engine/EaseSineInOut.h"
#include "platform/engine/FadeIn.h"
#include "platform/engine/FadeOut.h"
#include "platform/engine/FadeTo.h"
#include "platform/engine/Hide.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/Place.h"
#include "platform/engine/RotateBy.h"
#include "platform/engine/RotateTo.h"
#include "platform/engine/ScaleBy.h"
#include "platform/engine/ScaleTo.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Show.h"
#include "platform/engine/Spawn.h"
#include "tests/platform/engine/ActionTestNode.h"

namespace engine {
namespace {

using Probe = std::function<std::vector<float>(const Node&)>;

// The probes flatten different node properties into float lists, so that one test body can compare
// any of them.
std::vector<float> positionOf(const Node& n) {
    return {n.getPosition().x, n.getPosition().y};
}
std::vector<float> rotationOf(const Node& n) {
    // The angle is compared as stored, so 360 and 0, or 560 and 200, count as different results.
    return {n.getRotation()};
}
std::vector<float> scaleOf(const Node& n) {
    return {n.getScaleX(), n.getScaleY()};
}
std::vector<float> opacityOf(const Node& n) {
    // Opacity is a whole number: fading in from 100 to 255 is at 177.5 halfway, and the table
    // expects 178.
    return {static_cast<float>(n.getOpacity())};
}

struct IntervalCase {
    std::string name;
    // A factory and not a finished action, because the table is shared and each test needs an
    // action with no progress of its own.
    std::function<ActionInterval*()> make;  // a one-second action
    Probe probe;
    std::vector<float> halfway;  // after 0.5 s, from the node's start state (see makeNode)
    std::vector<float> end;      // exactly, after 1 s
};

// Start state: position (10, 10), rotation 350, scale 2, opacity 100.
const std::vector<IntervalCase>& intervalCases() {
    // RotateTo takes the shorter way but ends on the angle as given. From 350 to 560 is 210
    // degrees forward, so it turns 150 back: 275 halfway, then 560 at the end and not 200. Easing
    // bends the progress before it reaches the inner action: EaseIn with rate 2 turns 0.5 into
    // 0.25, giving 10 + 100 x 0.25 = 35. EaseBackOut gives about 1.0877 at half time, which would
    // take the fade from 100 to about 263, so the expected opacity is held at 255.
    static const std::vector<IntervalCase> cases = {
        {"MoveTo",
         [] { return MoveTo::create(1.0f, Vec2(100.0f, -50.0f)); },
         positionOf,
         {55, -20},
         {100, -50}},
        {"MoveBy", [] { return MoveBy::create(1.0f, Vec2(30.0f, -20.0f)); }, positionOf, {25, 0}, {40, -10}},
        {"RotateToShortWayOverZero", [] { return RotateTo::create(1.0f, 10.0f); }, rotationOf, {360}, {10}},
        {"RotateToShortWayBack", [] { return RotateTo::create(1.0f, 560.0f); }, rotationOf, {275}, {560}},
        {"RotateToHalfTurn", [] { return RotateTo::create(1.0f, 170.0f); }, rotationOf, {260}, {170}},
        {"RotateToFromFarAngle",
         [] { return RotateTo::create(1.0f, -725.0f); },
         rotationOf,
         {352.5f},
         {-725}},
        {"RotateBy", [] { return RotateBy::create(1.0f, 90.0f); }, rotationOf, {395}, {440}},
        {"ScaleTo", [] { return ScaleTo::create(1.0f, 0.5f, 3.0f); }, scaleOf, {1.25f, 2.5f}, {0.5f, 3.0f}},
        {"ScaleBy", [] { return ScaleBy::create(1.0f, 1.5f); }, scaleOf, {2.5f, 2.5f}, {3.0f, 3.0f}},
        {"FadeTo", [] { return FadeTo::create(1.0f, 200); }, opacityOf, {150}, {200}},
        {"FadeIn", [] { return FadeIn::create(1.0f); }, opacityOf, {178}, {255}},
        {"FadeOut", [] { return FadeOut::create(1.0f); }, opacityOf, {50}, {0}},
        {"EaseIn",
         [] { return EaseIn::create(MoveTo::create(1.0f, Vec2(110.0f, 10.0f)), 2.0f); },
         positionOf,
         {35, 10},
         {110, 10}},
        {"EaseOut",
         [] { return EaseOut::create(MoveTo::create(1.0f, Vec2(110.0f, 10.0f)), 2.0f); },
         positionOf,
         {80.7107f, 10},
         {110, 10}},
        {"EaseInOut",
         [] { return EaseInOut::create(MoveTo::create(1.0f, Vec2(110.0f, 10.0f)), 3.0f); },
         positionOf,
         {60, 10},
         {110, 10}},
        {"EaseSineInOut",
         [] { return EaseSineInOut::create(MoveTo::create(1.0f, Vec2(110.0f, 10.0f))); },
         positionOf,
         {60, 10},
         {110, 10}},
        {"EaseBackOutOvershoots",
         [] { return EaseBackOut::create(MoveTo::create(1.0f, Vec2(110.0f, 10.0f))); },
         positionOf,
         {118.7698f, 10},
         {110, 10}},
        {"EaseElasticOutOvershoots",
         [] { return EaseElasticOut::create(MoveTo::create(1.0f, Vec2(110.0f, 10.0f))); },
         positionOf,
         {111.5625f, 10},
         {110, 10}},
        {"EasedFadeStaysInRange",
         [] { return EaseBackOut::create(FadeTo::create(1.0f, 250)); },
         opacityOf,
         {255},
         {250}},
    };
    return cases;
}

// Joins the shared action fixture with a table row; every row runs in a fixture of its own.
class IntervalEndValues : public ActionTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalEndValues, HalfwayAndExactEnd) {
    const IntervalCase& c = GetParam();
    ActionTestNode* node = makeNode();
    Action* action = run(c.make(), node);
    // The manager drops the action once it finishes, and isDone is still read after that, so the
    // test holds its own reference until the release below.
    action->retain();

    step(0.5f);
    std::vector<float> half = c.probe(*node);
    // Must stop here on a mismatch, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(half.size(), c.halfway.size());
    for (size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], c.halfway[i], 1e-3f) << "component " << i;
    EXPECT_FALSE(action->isDone());

    // Two frames that overshoot the end: the end value is exact and the action is gone.
    step(0.3f, 2);
    // Time has gone 0.5, 0.8, 1.1, so the last frame runs past the end. The comparison has no
    // tolerance, unlike the halfway one: the final value must land exactly, without rounding drift
    // or overshoot.
    EXPECT_EQ(c.probe(*node), c.end);
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u);
    action->release();
}

INSTANTIATE_TEST_SUITE_P(Actions, IntervalEndValues, ::testing::ValuesIn(intervalCases()),
                         [](const ::testing::TestParamInfo<IntervalCase>& param) {
                             // Becomes part of the test's name, so each row needs a unique name
                             // made of letters and digits only.
                             return param.param.name;
                         });

TEST_F(ActionTest, ZeroLengthIntervalFinishesOnItsFirstStep) {
    ActionTestNode* node = makeNode();
    run(MoveTo::create(0.0f, Vec2(5.0f, 6.0f)), node);
    run(DelayTime::create(0.0f), node);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 2u);
    // Even a frame with no elapsed time must complete both actions, so progress cannot come from
    // plainly dividing elapsed time by the duration, which would be 0 / 0.
    step(0.0f);
    EXPECT_EQ(node->getPosition(), Vec2(5.0f, 6.0f));
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u);
}

TEST_F(ActionTest, RelativeMovesAddUpWithOtherMoves) {
    ActionTestNode* node = makeNode();
    // Both moves change the same position, so each must add its own share per frame; writing start
    // plus offset would wipe out the other's movement.
    run(Spawn::create(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), MoveBy::create(0.5f, Vec2(0.0f, 50.0f))),
        node);
    step(0.25f, 2);
    // Something else pushes the node halfway through; the moves carry on from there.
    node->setPosition(node->getPosition() + Vec2(0.0f, -1000.0f));
    // At 0.5 s the node is at (60, 60) and the push takes it to (60, -940). Only the longer move
    // is left, adding the last 50 to x.
    step(0.25f, 3);
    EXPECT_EQ(node->getPosition(), Vec2(110.0f, -940.0f));
}

TEST_F(ActionTest, InstantActionsSetTheirState) {
    ActionTestNode* node = makeNode();
    run(Sequence::create({Hide::create(), Place::create(Vec2(-3.0f, 4.0f))}), node);
    // One frame is enough for both parts: instant actions in a sequence do not use up a frame
    // each.
    step(1.0f / 60.0f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(-3.0f, 4.0f));
    run(Show::create(), node);
    step(1.0f / 60.0f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, CloneIsAFreshCopyThatRunsTheSame) {
    int calls = 0;
    // The nullptr marks the end of the argument list and is not counted as a part.
    Sequence* original = Sequence::create(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)),
                                          CallFunc::create([&calls] { ++calls; }), nullptr);
    ActionTestNode* first = makeNode();
    ActionTestNode* second = makeNode();
    run(original, first);
    step(0.25f);

    // Cloned mid-run: the copy starts from the beginning on its own target.
    Sequence* copy = original->clone();
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getPartCount(), 2u);
    // The clone arrives autoreleased, so the caller has nothing to release unless it retains the
    // copy.
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(copy));
    run(copy, second);
    // The original ends on the first of these frames and the copy on the second; the third shows
    // that neither moves its node or fires its callback again.
    step(0.25f, 3);
    EXPECT_EQ(first->getPosition(), Vec2(20.0f, 10.0f));
    EXPECT_EQ(second->getPosition(), Vec2(20.0f, 10.0f));
    // The copied callback captures the same counter by reference, so one call from each sequence
    // makes two.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
