/*
 * Checks how timed and instant actions combine in sequences, repeats and spawns, wherever the
 * frame boundaries fall. A test starts an action on a node with run and moves time on with step;
 * the actions made by record append their names to a shared list, which shows the order and number
 * of calls. The manager's count of running actions tells whether the whole has ended. The expected
 * end states imply a node that starts at (10, 10) with a rotation of 350.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/Repeat.h"
#include "platform/engine/RepeatForever.h"
#include "platform/engine/RotateBy.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Spawn.h"
#include "tests/platform/engine/ActionTestNode.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SequenceTest : public ActionTest {
protected:
    // The name is captured by copy because the call runs long after record has returned; the
    // fixture itself is captured by pointer.
    CallFunc* record(const std::string& name) {
        return CallFunc::create([this, name] { calls.push_back(name); });
    }
    std::vector<std::string> calls;
};

TEST_F(SequenceTest, PartsRunInOrderWhenTheirTimeComes) {
    ActionTestNode* node = makeNode();
    run(Sequence::create({record("a"), DelayTime::create(0.5f), record("b"), record("c"),
                          DelayTime::create(0.25f), record("d")}),
        node);
    step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    step(kFrame, 28);  // 29 frames: just short of 0.5 s
    EXPECT_EQ(calls.size(), 1u);
    // The 30th frame completes 0.5 s, and both instant calls after the delay run in that same
    // frame.
    step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    step(kFrame, 15);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u);
}

// However the 0.5 s arrive, the call fires exactly once, when they have passed.
TEST_F(SequenceTest, DelayedCallFiresOnceWhateverTheFrameTimes) {
    // The lists cover one great overshoot, an exact hit, a crossing with time to spare, frames of
    // no length, and steps that do not divide 0.5 evenly.
    const std::vector<std::vector<float>> frameTimes = {
        {100.0f}, {0.5f}, {0.49f, 0.02f, 5.0f}, {0.0f, 0.0f, 0.25f, 0.25f}, {0.2f, 0.2f, 0.2f}};
    for (const auto& frames : frameTimes) {
        // The list belongs to the fixture, so calls from the previous pass must be dropped first.
        calls.clear();
        ActionTestNode* node = makeNode();
        run(Sequence::create(DelayTime::create(0.5f), record("call")), node);
        float elapsed = 0.0f;
        for (float dt : frames) {
            step(dt);
            elapsed += dt;
            EXPECT_EQ(calls.size(), elapsed >= 0.5f ? 1u : 0u) << "after " << elapsed << " s";
        }
        EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u);
    }
}

TEST_F(SequenceTest, HugeFrameRunsEveryPartAndLeavesTheEndState) {
    ActionTestNode* node = makeNode();
    run(Sequence::create({MoveBy::create(1.0f, Vec2(5.0f, 0.0f)), record("a"), DelayTime::create(3.0f),
                          MoveBy::create(2.0f, Vec2(0.0f, 7.0f)), record("b")}),
        node);
    // The parts last 6 s in all, so this one frame must carry its leftover time through each of
    // them.
    step(1000.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->getPosition(), Vec2(15.0f, 17.0f));
}

// Each run ends in its end state, the count is exact, and time left at the end of a run goes into the
// next one, however the frames fall on the run boundaries.
TEST_F(SequenceTest, RepeatRunsItsActionExactlyNTimes) {
    for (float dt : {kFrame, 0.07f, 0.1f, 100.0f}) {
        calls.clear();
        ActionTestNode* node = makeNode();
        run(Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(10.0f, 0.0f)), record("run")), 5),
            node);
        // Five runs of 0.1 s end at 0.5 s. The cast rounds down, so 0.07 gives 6 frames (0.42 s)
        // and 100 gives none at all.
        step(dt, static_cast<int>(0.45f / dt));  // short of the fifth run's end
        EXPECT_LT(calls.size(), 5u) << "dt " << dt;
        // The extra frame makes up for the rounding down, so more than enough time passes even at
        // dt 100, where it is the only frame.
        step(dt, static_cast<int>(1.0f / dt) + 1);
        EXPECT_EQ(calls.size(), 5u) << "dt " << dt;
        EXPECT_EQ(node->getPosition(), Vec2(60.0f, 10.0f)) << "dt " << dt;
        EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u);
    }
}

TEST_F(SequenceTest, RepeatOfInstantActionsRunsThemAllInOneFrame) {
    ActionTestNode* node = makeNode();
    run(Repeat::create(record("x"), 3), node);
    // A count of 0 ends without running its action even once.
    run(Repeat::create(record("never"), 0), node);
    step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>(3, "x")));
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u);
}

// Ten seconds of 1/60 s frames hold twenty half-second loops: leftover time is carried, not lost.
TEST_F(SequenceTest, RepeatForeverKeepsItsRhythmAndNeverEnds) {
    for (float dt : {kFrame, 0.25f, 2.5f}) {
        calls.clear();
        ActionTestNode* node = makeNode();
        Action* forever =
            run(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), record("tick"))), node);
        // Gives 600, 40 and 4 frames; rounding guards against a quotient just under 600. A 2.5 s
        // frame has to run five loops by itself.
        step(dt, static_cast<int>(std::lround(10.0 / dt)));
        EXPECT_EQ(calls.size(), 20u) << "dt " << dt;
        EXPECT_FALSE(forever->isDone());
        EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 1u);
        // The action does not end by itself, and left running it would add ticks to the next pass.
        manager.removeAllActionsFromTarget(node);
    }
}

TEST_F(SequenceTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    ActionTestNode* node = makeNode();
    // A loop of no length uses up no time, so it is held to one run per frame instead of repeating
    // without end inside one.
    run(RepeatForever::create(Sequence::create({record("x")})), node);
    step(kFrame, 3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SequenceTest, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    ActionTestNode* node = makeNode();
    run(Spawn::create(
            {MoveBy::create(0.5f, Vec2(10.0f, 0.0f)), RotateBy::create(1.0f, 90.0f), record("now")}),
        node);
    step(0.25f);
    EXPECT_EQ(calls.size(), 1u);
    step(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(20.0f, 10.0f));
    // At 0.5 s the move is complete and the turn half done: 350 + 45. The angle is not wrapped at
    // 360.
    EXPECT_FLOAT_EQ(node->getRotation(), 395.0f);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 1u);
    step(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 440.0f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u);
}

TEST_F(SequenceTest, ALongListRunsInOrderAndItsActionsReuseMemory) {
    // More parts than a sequence keeps inside, with a delay on either side of the boundary.
    ActionTestNode* node = makeNode();
    std::vector<FiniteTimeAction*> parts;
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        parts.push_back(record(std::to_string(i)));
        expected.push_back(std::to_string(i));
        if (i == 4 || i == 7) parts.push_back(DelayTime::create(0.1f));
    }
    Sequence* sequence = Sequence::create(parts);
    EXPECT_EQ(sequence->getPartCount(), 12u);
    run(sequence, node);
    // Twelve frames are 0.2 s, just the two delays of 0.1 s.
    step(kFrame, 12);
    EXPECT_EQ(calls, expected);

    // Actions dropped leave their memory to the next ones of their size.
    AutoreleasePool::getInstance().clear();
    step(kFrame);
    const size_t spare = BlockPool::getSpareBlockCount();
    EXPECT_GE(spare, 12u);
    // The new delays stay in the autorelease pool, so the blocks they took are still in use when
    // the count is read.
    for (int i = 0; i < 12; ++i) DelayTime::create(0.1f);
    EXPECT_LT(BlockPool::getSpareBlockCount(), spare);
}

}  // namespace
}  // namespace engine
