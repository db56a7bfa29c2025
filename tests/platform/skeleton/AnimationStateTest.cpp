// Play heads on tracks: events and completions across loop ends and long frames, ends of entries,
// scrubbing with a still play head, and which track wins a bone.
#include "platform/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonTestSupport.h"
#include "platform/skeleton/Skeleton.h"

namespace {

using skeleton::AnimationState;
using skeleton::TrackEntry;

// "walk" (1 s) steps at 0 and 0.5 and holds the arm back; "shoot" (0.5 s) aims, then lets go on its very last
// moment; "aim" turns the arm through 90 degrees over 1 s. "empty" has no keys at all.
const char* kRig = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": 10}, {"name": "leg", "parent": "root"}],
  "events": {"step": {}, "aim": {}, "release": {"string": "arrow"}},
  "animations": {
    "walk": {"duration": 1,
             "bones": {"leg": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 30}]},
                       "arm": {"rotate": [{"time": 0, "angle": -20}]}},
             "events": [{"time": 0, "name": "step", "int": 1}, {"time": 0.5, "name": "step", "int": 2}]},
    "shoot": {"events": [{"time": 0.1, "name": "aim"}, {"time": 0.5, "name": "release"}]},
    "aim": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "empty": {}
  }
})";

// Plays the animations of one small rig through an AnimationState and checks what the listeners
// report and where the play heads stand. A test usually starts an entry with play, whose listeners
// append to the shared list heard, then moves time with run or a single update and compares the
// list in order. Tests of the pose also apply the state to a Skeleton built from the same data.
// GoogleTest builds a new fixture for each test, so heard and the tracks start empty.
class AnimationStateTest : public ::testing::Test {
protected:
    AnimationStateTest() : data(skeletontest::read(kRig)), state(*data) {}

    // Records what the entry tells, as "<event name><int>" or "complete" or "end".
    TrackEntry* play(int track, const char* name, bool loop) {
        TrackEntry* entry = state.setAnimation(track, name, loop);
        // An unknown name gives no entry, so there is nothing to attach listeners to.
        if (!entry) return nullptr;
        // A zero int is left out of the text: "step" with int 1 is recorded as "step1", while
        // "aim" stays "aim".
        entry->setEventListener([this](TrackEntry&, const skeleton::Event& event) {
            heard.push_back(event.getName() + (event.intValue ? std::to_string(event.intValue) : ""));
        });
        entry->setCompleteListener([this](TrackEntry&) { heard.push_back("complete"); });
        entry->setEndListener([this](TrackEntry&) { heard.push_back("end"); });
        return entry;
    }
    // Makes seconds / step updates when step divides seconds exactly, as 2.25 / 0.125 = 18. A step
    // with no exact binary form could add or lose an update through rounding.
    void run(float seconds, float step) {
        for (float t = 0.0f; t < seconds; t += step) state.update(step);
    }

    // Must stay declared before state, which is constructed from *data: members are built in
    // declaration order and destroyed in reverse.
    std::unique_ptr<skeleton::SkeletonData> data;
    AnimationState state;
    std::vector<std::string> heard;
};

// At a loop end the completion comes before the next loop's event at time 0, so 1.0 s gives
// "complete" and then "step1". The event at time 0 also fires on the very first pass.
TEST_F(AnimationStateTest, LoopFiresEachEventEveryPassAndCompletesOncePerLoop) {
    play(0, "walk", true);
    run(2.25f, 0.125f);  // exact binary steps: the play head lands on every key time
    const std::vector<std::string> expected = {"step1", "step2",    "complete", "step1",
                                               "step2", "complete", "step1"};
    EXPECT_EQ(heard, expected);
}

TEST_F(AnimationStateTest, OneLongFrameFiresWhatManyShortFramesWould) {
    play(0, "walk", true);
    run(2.625f, 0.125f);
    const std::vector<std::string> shortFrames = heard;
    heard.clear();
    // Replacing the track makes the old entry report "end" into heard, hence the second clear.
    play(0, "walk", true);
    heard.clear();  // the first entry's end
    state.update(2.625f);
    EXPECT_EQ(heard, shortFrames);
    // 2.625 s is two whole 1 s loops and 0.625 s of the third.
    EXPECT_FLOAT_EQ(state.getCurrent(0)->getAnimationTime(), 0.625f);
}

TEST_F(AnimationStateTest, FrameOfAThousandLoopsPassesOnlyTheLatestOnes) {
    play(0, "walk", true);
    state.update(1000.25f);  // a game that stood still for a quarter of an hour
    // One loop of "walk" reports three things: two steps and a completion. The bounds allow for a
    // partly passed loop at either end of the kept stretch.
    EXPECT_LE(heard.size(), 3u * (AnimationState::kMaxLoopsPerFrame + 1));
    EXPECT_GE(heard.size(), 3u * AnimationState::kMaxLoopsPerFrame);
    EXPECT_EQ(heard.back(), "step1") << "the loop the play head is in has stepped once";
    // Dropping old loops must not shift the play head: 1000.25 s still lies 0.25 s into its loop.
    EXPECT_FLOAT_EQ(state.getCurrent(0)->getAnimationTime(), 0.25f);
}

// "shoot" gives no duration, so it lasts until its last key at 0.5 s. The event on that moment
// must fire before the completion, and the further 1 s update must add nothing.
TEST_F(AnimationStateTest, OnceThroughEndsWithTheLastEventThenCompletesAndHolds) {
    TrackEntry* entry = play(0, "shoot", false);
    state.update(0.25f);
    EXPECT_EQ(heard, std::vector<std::string>{"aim"});
    state.update(0.25f);  // lands exactly on the end
    state.update(1.0f);
    const std::vector<std::string> expected = {"aim", "release", "complete"};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(entry->isComplete());
    EXPECT_FLOAT_EQ(entry->getAnimationTime(), 0.5f);
    EXPECT_EQ(state.getCurrent(0), entry) << "a finished entry stays until replaced or cleared";
}

// With a length of zero, time can't be divided into loops, so looping must neither hang nor
// complete on each of the four updates.
TEST_F(AnimationStateTest, EmptyAnimationCompletesOnceEvenWhenLooping) {
    play(0, "empty", true);
    state.update(0.0f);
    EXPECT_TRUE(heard.empty()) << "a zero-time update passes nothing";
    run(1.0f, 0.25f);
    EXPECT_EQ(heard, std::vector<std::string>{"complete"});
}

TEST_F(AnimationStateTest, StillPlayHeadIsScrubbedWithoutFiringWhatItSkips) {
    skeleton::Skeleton body(*data);
    TrackEntry* entry = play(0, "walk", true);
    entry->setTimeScale(0.0f);
    state.update(0.5f);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.0f);
    entry->setTrackTime(0.75f);
    state.update(0.1f);
    state.apply(body);
    // The leg turns from 0 to 30 degrees over 1 s, so 0.75 s gives 22.5.
    EXPECT_FLOAT_EQ(body.findBone("leg")->rotation, 22.5f);
    EXPECT_TRUE(heard.empty()) << "nothing passed: the head was moved, not played";
    entry->setTimeScale(1.0f);
    // Playing resumes from the scrubbed time, so "step2" at 0.5 s lies behind the head and stays
    // silent.
    state.update(0.5f);  // 0.75 -> 1.25: the loop ends and the next one steps
    const std::vector<std::string> expected = {"complete", "step1"};
    EXPECT_EQ(heard, expected);
}

TEST_F(AnimationStateTest, SpeedsOfStateAndEntryMultiply) {
    TrackEntry* entry = play(0, "walk", true);
    state.setTimeScale(2.0f);
    entry->setTimeScale(0.25f);
    state.update(1.0f);
    // 1 s * 2 * 0.25 = 0.5 s.
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.5f);
}

TEST_F(AnimationStateTest, ReplacingOrClearingEndsTheEntryOnce) {
    TrackEntry* first = play(0, "walk", true);
    TrackEntry* second = play(0, "shoot", false);
    // Reads the replaced entry through its old pointer, so the state must keep an ended entry
    // alive at least this long.
    EXPECT_TRUE(first->hasEnded());
    EXPECT_EQ(state.getCurrent(0), second);
    state.clearTrack(0);
    // Clearing an empty track must not report a second "end".
    state.clearTrack(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"end", "end"}));
    EXPECT_EQ(state.getCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, ListenerThatReplacesTheTrackStopsTheRestOfTheOldPlay) {
    TrackEntry* walk = play(0, "walk", true);
    walk->setCompleteListener([this](TrackEntry&) {
        heard.push_back("complete");
        // Runs inside update, while the old entry is still being advanced. The swap ends "walk" on
        // the spot, which puts "end" right after "complete".
        play(0, "shoot", false);
    });
    state.update(2.6f);  // would be two loops and more, but the first completion swaps animations
    const std::vector<std::string> expected = {"step1", "step2", "complete", "end"};
    EXPECT_EQ(heard, expected);
    ASSERT_NE(state.getCurrent(0), nullptr);
    EXPECT_EQ(state.getCurrent(0)->getAnimation().getName(), "shoot");
    // The 1.6 s left of the update is not handed on to the new entry.
    EXPECT_FLOAT_EQ(state.getCurrent(0)->getTrackTime(), 0.0f) << "the new entry starts from its beginning";
}

TEST_F(AnimationStateTest, UnknownAnimationLeavesTheTrackAsItWas) {
    skeletontest::LogCapture log;
    TrackEntry* walk = play(0, "walk", true);
    EXPECT_EQ(state.setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.getCurrent(0), walk);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("dance"), std::string::npos);
}

TEST_F(AnimationStateTest, HigherTrackWinsWhatBothKeyAndKeysAreOffsetsFromSetup) {
    skeleton::Skeleton body(*data);
    state.setAnimation(0, "walk", true);
    TrackEntry* aim = state.setAnimation(1, "aim", false);
    // Freezes "aim" at 0.5 s, so the update below moves only "walk".
    aim->setTimeScale(0.0f);
    aim->setTrackTime(0.5f);
    state.update(0.5f);
    state.apply(body);
    // The setup turn is 10 degrees and "aim" at half way adds 45. Had "walk" won, its key of -20
    // would give -10.
    EXPECT_FLOAT_EQ(body.findBone("arm")->rotation, 10.0f + 45.0f)
        << "aim's turn wins, added to the setup turn";
    EXPECT_FLOAT_EQ(body.findBone("leg")->rotation, 15.0f) << "walk still moves what aim leaves alone";
}

}  // namespace
