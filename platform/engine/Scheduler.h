// The frame clock of the engine: per-target updates in priority order, then keyed timers
// (every frame, every interval, a number of repeats, after a delay, once). A target is any
// pointer (a node, a manager); pausing a target holds its callbacks and its timers' clocks.
// Entries, timers and look-ups keep their memory: scheduling, pausing and dropping during a
// battle allocate nothing once warm.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/PointerMap.h"
#include "platform/engine/SmallFunction.h"

namespace engine {

class Ref;

class Scheduler {
public:
    // Room for a callback's captures without an allocation.
    static constexpr std::size_t kCallbackCapacity = 48;
    using Callback = SmallFunction<void(float), kCallbackCapacity>;

    // Repeat count meaning "until unscheduled".
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;
    // The priority of engine work that runs before every game update (the action manager).
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    // An interval timer fires once per whole interval elapsed in a frame, at most this many times;
    // the rest of a long stall (a debugger break, a frame of minutes) is dropped, not replayed.
    static constexpr unsigned int MAX_FIRES_PER_FRAME = 100;
    // Timers, updates and key lengths a scheduler has room for from the start: what a battle keeps
    // scheduled at once (its actors, arrows, trails, one-shots), so its frames allocate nothing.
    static constexpr size_t kTimersAtStart = 64;
    static constexpr size_t kUpdatesAtStart = 128;
    static constexpr size_t kKeyRoom = 32;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs one frame of `dt` seconds: updates by ascending priority (equal priorities in the order
    // scheduled), then timers in the order scheduled. Anything scheduled during a frame first runs
    // in the next one; anything unscheduled during a frame does not run again.
    void update(float dt);

    // Calls `callback(dt)` every frame. A target has at most one update; scheduling it again
    // changes nothing. `paused` pauses the target when it has nothing scheduled yet.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // Keyed timer of `target`: first run after `delay` seconds if positive, else after `interval`
    // seconds (0: next frame), then every `interval` seconds, `repeat` more times (REPEAT_FOREVER:
    // until unscheduled). Scheduling a key that is already scheduled only changes its interval; the
    // callback, repeat count and elapsed time stay. The callback is given the nominal seconds
    // since its previous run: its interval or delay, or the frame time when that is zero. Keys
    // are read as views, so naming a timer by a literal costs no text of its own.
    // `keepAlive`, when given, is retained around each run (a node whose timer may remove it).
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, std::string_view key, Ref* keepAlive = nullptr);
    // Every `interval` seconds until unscheduled.
    void schedule(Callback callback, void* target, float interval, bool paused, std::string_view key);
    void unschedule(std::string_view key, void* target);
    bool isScheduled(std::string_view key, const void* target) const;

    // Drops the target's update and timers; its paused state stays.
    void unscheduleAllForTarget(void* target);
    // Drops everything of the target and forgets it was paused (for a target that is going away).
    void purgeTarget(void* target);
    // Drops every update and timer of every target and every paused state.
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Frames run so far.
    uint64_t getFrameCount() const { return _frame; }

private:
    struct Timer;
    struct UpdateEntry;

    Timer* findTimer(std::string_view key, const void* target) const;
    void retireTimer(Timer& timer);
    void retireUpdate(UpdateEntry& entry);
    void stepTimer(Timer& timer, float dt);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void purgeRemoved();
    void purgeIfMostlyRemoved();
    // Takes a live timer out of its target's list.
    void unlinkTimer(Timer& timer);
    bool isPaused(const void* target) const {
        return !_pausedTargets.empty() && _pausedTargets.contains(target);
    }

    std::vector<std::unique_ptr<UpdateEntry>> _updates;         // sorted by priority, then order
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;  // scheduled during a frame
    std::vector<std::unique_ptr<UpdateEntry>> _arriving;        // the pending ones being inserted
    std::vector<std::unique_ptr<Timer>> _timers;                // in scheduling order
    // The first of each target's live timers (they are linked to each other) and the update of
    // each target, so a lookup costs the target's own few timers, not every timer of the scene
    // (a battle schedules and drops one-shots every frame).
    PointerMap<Timer*> _timersByTarget;
    PointerMap<UpdateEntry*> _updateByTarget;
    // Timers and updates purged earlier, reused so that scheduling in a running battle does not
    // allocate.
    std::vector<std::unique_ptr<Timer>> _spareTimers;
    std::vector<std::unique_ptr<UpdateEntry>> _spareUpdates;
    PointerMap<bool> _pausedTargets;
    uint64_t _frame = 0;
    uint64_t _updateOrder = 0;
    bool _updating = false;
    bool _anyRemoved = false;
    size_t _removedCount = 0;  // entries marked removed since the last purge
};

// The repeat count of a timer that runs until unscheduled.
inline constexpr unsigned int kRepeatForever = Scheduler::REPEAT_FOREVER;

}  // namespace engine
