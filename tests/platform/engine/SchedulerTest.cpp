// The scheduler on its own: timer cadence, catching up after long frames, changes made from
// inside callbacks, pausing, update priorities.
#include "platform/engine/Scheduler.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace engine {
namespace {

int targetA, targetB;  // any addresses serve as targets

// One timer set-up and the frames it should run in. The repeat value counts runs after the first,
// so 0 means one run and 2 means three. Frames last 0.25 s, so an interval of 0.5 s comes due in
// every second frame.
struct CadenceCase {
    const char* label;
    float interval;
    unsigned int repeat;
    float delay;
    int frames;
    std::vector<int> expectedFrames;  // frames (1-based) in which the callback runs
};

// Test listings show the case by its label.
inline void PrintTo(const CadenceCase& c, std::ostream* out) {
    *out << c.label;
}

class SchedulerCadence : public ::testing::TestWithParam<CadenceCase> {};

// Steps a lone timer frame by frame and notes the frame number at each run. With a delay of 1.0,
// an interval of 0.5 and one repeat, the delay is over in frame 4 and the repeat follows two
// frames later, in frame 6. With an interval of 0 and a delay of 0.5, the first run is in frame 2
// and the others in the frames right after.
TEST_P(SchedulerCadence, RunsInTheExpectedFrames) {
    const CadenceCase& c = GetParam();
    Scheduler scheduler;
    std::vector<int> ran;
    int frame = 0;
    // The callback reads frame by reference. It is still 0 here, so a run made by schedule()
    // itself would show up as frame 0 and fail the comparison.
    scheduler.schedule([&](float) { ran.push_back(frame); }, &targetA, c.interval, c.repeat, c.delay, false,
                       "t");
    // A quarter second is exact in binary, so the expected frames do not depend on rounding.
    for (frame = 1; frame <= c.frames; ++frame) scheduler.update(0.25f);
    EXPECT_EQ(ran, c.expectedFrames) << c.label;
    // Every finite case has frames to spare after its last run, so by now its timer must have
    // removed itself.
    bool stillScheduled = c.repeat == kRepeatForever;
    EXPECT_EQ(scheduler.isScheduled("t", &targetA), stillScheduled) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Timers, SchedulerCadence,
    ::testing::Values(CadenceCase{"every frame", 0.0f, kRepeatForever, 0.0f, 4, {1, 2, 3, 4}},
                      CadenceCase{"every half second", 0.5f, kRepeatForever, 0.0f, 8, {2, 4, 6, 8}},
                      CadenceCase{"three runs", 0.5f, 2, 0.0f, 10, {2, 4, 6}},
                      CadenceCase{"delay then interval", 0.5f, 1, 1.0f, 10, {4, 6}},
                      CadenceCase{"every frame after a delay", 0.0f, 2, 0.5f, 10, {2, 3, 4}},
                      CadenceCase{"once, no delay: next frame", 0.0f, 0, 0.0f, 5, {1}},
                      CadenceCase{"once after three quarters", 0.0f, 0, 0.75f, 5, {3}}));

TEST(Scheduler, LongFramesCatchUpOncePerIntervalWithinTheBound) {
    Scheduler scheduler;
    int interval = 0, everyFrame = 0;
    std::vector<float> given;
    scheduler.schedule(
        [&](float dt) {
            ++interval;
            given.push_back(dt);
        },
        &targetA, 0.25f, false, "interval");
    scheduler.schedule([&](float) { ++everyFrame; }, &targetA, 0.0f, false, "frame");

    // 0.875 / 0.25 = 3.5, so the timer fires three times and 0.125 s is carried over. A timer with
    // interval 0 has nothing to catch up and runs once, however long the frame.
    scheduler.update(0.875f);  // three and a half intervals
    EXPECT_EQ(interval, 3);
    EXPECT_EQ(everyFrame, 1);
    // Each catch-up call is given the interval as its time step, not the length of the frame.
    EXPECT_EQ(given, std::vector<float>(3, 0.25f));
    scheduler.update(0.125f);  // completes the carried half interval
    EXPECT_EQ(interval, 4);

    interval = 0;
    scheduler.update(1.0e6f);  // a stall: bounded, and the surplus is dropped
    EXPECT_EQ(interval, static_cast<int>(Scheduler::MAX_FIRES_PER_FRAME));
    // The counter is not reset first, so an unchanged value shows that no backlog from the stall
    // is left to fire.
    scheduler.update(0.125f);
    EXPECT_EQ(interval, static_cast<int>(Scheduler::MAX_FIRES_PER_FRAME));
}

TEST(Scheduler, WorkScheduledDuringAFrameFirstRunsInTheNext) {
    Scheduler scheduler;
    std::vector<std::string> log;
    int frame = 0;
    // An update callback runs every frame, so the guard limits the scheduling to frame 1.
    scheduler.scheduleUpdate(&targetA, 0, false, [&](float) {
        if (frame != 1) return;
        scheduler.schedule([&](float) { log.push_back("once@" + std::to_string(frame)); }, &targetA, 0.0f, 0,
                           0.0f, false, "once");
        // Priority -5 sorts ahead of the update that is running now, yet the new one must still
        // wait for frame 2.
        scheduler.scheduleUpdate(&targetB, -5, false,
                                 [&](float) { log.push_back("update@" + std::to_string(frame)); });
    });
    scheduler.schedule(
        [&](float) {
            if (frame == 1)
                scheduler.schedule([&](float) { log.push_back("nested@" + std::to_string(frame)); }, &targetB,
                                   0.0f, 0, 0.0f, false, "nested");
        },
        &targetA, 0.0f, false, "spawner");
    for (frame = 1; frame <= 3; ++frame) scheduler.update(1.0f / 60.0f);
    // Within frame 2 the update comes before both timers. "once" precedes "nested" because it was
    // scheduled earlier, during the updates of frame 1. Both are one-shots, so only the update is
    // left in frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"update@2", "once@2", "nested@2", "update@3"}));
}

TEST(Scheduler, ReschedulingAKeyChangesItsIntervalWithoutASecondTimer) {
    Scheduler scheduler;
    int first = 0, second = 0;
    scheduler.schedule([&](float) { ++first; }, &targetA, 1.0f, false, "tick");
    scheduler.schedule([&](float) { ++second; }, &targetA, 0.25f, false, "tick");
    for (int i = 0; i < 4; ++i) scheduler.update(0.25f);
    // Four quarter-second frames make one second: the old interval of 1.0 would have given a
    // single run.
    EXPECT_EQ(first, 4);  // the first callback stays, at the new interval
    EXPECT_EQ(second, 0);
    // The same key on another target is another timer.
    scheduler.schedule([&](float) { ++second; }, &targetB, 0.25f, false, "tick");
    scheduler.update(0.25f);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 1);
}

TEST(Scheduler, CallbacksMayUnscheduleAndRearm) {
    Scheduler scheduler;
    std::vector<std::string> log;
    int rearms = 0;
    // Scheduled before the victim and so run before it: the victim is gone before its first turn.
    // The killer then removes itself from within its own callback, so it logs once.
    scheduler.schedule(
        [&](float) {
            log.push_back("killer");
            scheduler.unschedule("victim", &targetA);
            scheduler.unschedule("killer", &targetA);
        },
        &targetA, 0.0f, false, "killer");
    scheduler.schedule([&](float) { log.push_back("victim"); }, &targetA, 0.0f, false, "victim");
    // A one-shot that schedules its own key again from its callback runs once per frame.
    std::function<void(float)> again = [&](float) {
        log.push_back("again");
        // The first and second runs schedule another and the third does not, which makes three
        // runs. The five frames below leave two in which nothing more may be logged.
        if (++rearms < 3) scheduler.schedule(again, &targetB, 0.0f, 0, 0.0f, false, "again");
    };
    scheduler.schedule(again, &targetB, 0.0f, 0, 0.0f, false, "again");
    for (int i = 0; i < 5; ++i) scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "again", "again", "again"}));
    EXPECT_FALSE(scheduler.isScheduled("victim", &targetA));
    EXPECT_FALSE(scheduler.isScheduled("again", &targetB));
}

TEST(Scheduler, PausedTargetsWaitWithTheirClocksStopped) {
    Scheduler scheduler;
    int timerRuns = 0, updates = 0, otherRuns = 0;
    scheduler.schedule([&](float) { ++timerRuns; }, &targetA, 0.5f, false, "half");
    scheduler.scheduleUpdate(&targetA, 0, false, [&](float) { ++updates; });
    scheduler.schedule([&](float) { ++otherRuns; }, &targetB, 0.0f, false, "other");

    scheduler.update(0.25f);
    scheduler.pauseTarget(&targetA);
    EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
    // These frames add up to 2.5 s, enough for five runs of the half-second timer if its clock
    // were not stopped.
    for (int i = 0; i < 10; ++i) scheduler.update(0.25f);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_EQ(updates, 1);
    // One run before the pause and ten during it: pausing one target leaves the others alone.
    EXPECT_EQ(otherRuns, 11);
    scheduler.resumeTarget(&targetA);
    scheduler.update(0.25f);  // the first quarter was kept: half a second now
    EXPECT_EQ(timerRuns, 1);
    EXPECT_EQ(updates, 2);

    // Scheduling for a paused target with paused=false keeps it paused.
    scheduler.pauseTarget(&targetA);
    scheduler.schedule([&](float) { ++timerRuns; }, &targetA, 0.0f, false, "late");
    // With interval 0 the late timer would run in this very frame if it were not paused. Both
    // timers of this target add to timerRuns, so an unchanged 1 covers the two of them.
    scheduler.update(0.25f);
    EXPECT_EQ(timerRuns, 1);
    // Unscheduling everything keeps the pause; purging forgets it.
    scheduler.unscheduleAllForTarget(&targetA);
    EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
    EXPECT_FALSE(scheduler.isUpdateScheduled(&targetA));
    scheduler.purgeTarget(&targetA);
    EXPECT_FALSE(scheduler.isTargetPaused(&targetA));
}

TEST(Scheduler, UpdatesRunByPriorityThenOrderBeforeTimers) {
    Scheduler scheduler;
    std::vector<std::string> order;
    // Never given values, as only the addresses matter.
    int targets[5];
    // Scheduled first but expected last, since updates come before timers whatever the order of
    // the calls.
    scheduler.schedule([&](float) { order.push_back("timer"); }, &targets[0], 0.0f, false, "timer");
    scheduler.scheduleUpdate(&targets[0], 5, false, [&](float) { order.push_back("5"); });
    scheduler.scheduleUpdate(&targets[1], 0, false, [&](float) { order.push_back("0a"); });
    scheduler.scheduleUpdate(&targets[2], -1, false, [&](float) { order.push_back("-1"); });
    scheduler.scheduleUpdate(&targets[3], 0, false, [&](float) { order.push_back("0b"); });
    scheduler.scheduleUpdate(&targets[4], Scheduler::PRIORITY_SYSTEM, false,
                             [&](float) { order.push_back("sys"); });
    // A target has one update at a time. If this call replaced the first or changed its priority
    // to -9, targets[1] would run ahead of "-1".
    scheduler.scheduleUpdate(&targets[1], -9, false, [&](float) { order.push_back("dup"); });  // ignored
    scheduler.update(0.1f);
    // Lower numbers run earlier, and equal priorities keep the order in which they were scheduled,
    // as 0a and 0b show.
    EXPECT_EQ(order, (std::vector<std::string>{"sys", "-1", "0a", "0b", "5", "timer"}));

    order.clear();
    scheduler.unscheduleUpdate(&targets[1]);
    scheduler.unscheduleAll();
    scheduler.update(0.1f);
    EXPECT_TRUE(order.empty());
}

}  // namespace
}  // namespace engine
