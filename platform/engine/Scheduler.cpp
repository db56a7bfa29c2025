#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Ref.h"

namespace engine {

struct Scheduler::Timer {
    void* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0.0;  // seconds
    double delay = 0.0;     // seconds before the first run
    unsigned int repeat = 0;
    double elapsed = 0.0;  // seconds since the last run (or since scheduling)
    unsigned int timesExecuted = 0;
    bool useDelay = false;
    uint64_t firstFrame = 0;  // the first frame this timer may run in
    // A removed timer keeps its callback until the end of the frame: it may be the one running.
    bool removed = false;
    Ref* keepAlive = nullptr;  // retained around each run; not owned
    // The target's other live timers.
    Timer* previousOfTarget = nullptr;
    Timer* nextOfTarget = nullptr;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    // Breaks ties: among equal priorities, the one scheduled earlier runs first.
    uint64_t order = 0;
    Callback callback;
    bool removed = false;
};

Scheduler::Scheduler() {
    _timers.reserve(kTimersAtStart);
    _spareTimers.reserve(kTimersAtStart);
    for (size_t i = 0; i < kTimersAtStart; ++i) {
        _spareTimers.push_back(std::make_unique<Timer>());
        _spareTimers.back()->key.reserve(kKeyRoom);
    }
    _updates.reserve(kUpdatesAtStart);
    _pendingUpdates.reserve(kUpdatesAtStart);
    _arriving.reserve(kUpdatesAtStart);
    _spareUpdates.reserve(kUpdatesAtStart);
    for (size_t i = 0; i < kUpdatesAtStart; ++i) _spareUpdates.push_back(std::make_unique<UpdateEntry>());
    _timersByTarget.reserve(kTimersAtStart);
    _updateByTarget.reserve(kUpdatesAtStart);
    _pausedTargets.reserve(kUpdatesAtStart);
}
Scheduler::~Scheduler() {
    assert(!_updating && "scheduler destroyed during its own frame");
}

void Scheduler::update(float dt) {
    assert(!_updating && "Scheduler::update is not re-entrant");
    _updating = true;
    ++_frame;

    // Entries are looked up by index: callbacks may append timers; new updates wait in a side list.
    for (size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry& entry = *_updates[i];
        if (entry.removed) continue;
        // Checked live: an earlier callback may have paused this target.
        if (isPaused(entry.target)) continue;
        entry.callback(dt);
    }
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer& timer = *_timers[i];
        if (timer.removed || timer.firstFrame > _frame) continue;
        if (isPaused(timer.target)) continue;
        stepTimer(timer, dt);
    }

    _updating = false;
    // Both lists keep their memory from frame to frame.
    _arriving.swap(_pendingUpdates);
    for (auto& entry : _arriving) {
        if (entry->removed) {
            entry->callback = nullptr;  // what it captured goes now
            _spareUpdates.push_back(std::move(entry));
        } else {
            insertUpdate(std::move(entry));
        }
    }
    _arriving.clear();
    if (_anyRemoved) purgeRemoved();
}

void Scheduler::stepTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    unsigned int fires = 0;
    while (!timer.removed) {
        double threshold = timer.useDelay ? timer.delay : timer.interval;
        if (timer.elapsed < threshold) break;
        // An every-frame timer runs once per frame however long the frame was.
        if (threshold <= 0.0 && fires > 0) break;
        timer.elapsed = threshold > 0.0 ? timer.elapsed - threshold : 0.0;
        timer.useDelay = false;
        ++fires;
        bool last = timer.repeat != REPEAT_FOREVER && timer.timesExecuted >= timer.repeat;
        ++timer.timesExecuted;
        // Retired before the call so that the callback may schedule the same key afresh.
        if (last) retireTimer(timer);
        Ref* keepAlive = timer.keepAlive;
        if (keepAlive) keepAlive->retain();
        timer.callback(threshold > 0.0 ? static_cast<float>(threshold) : dt);
        if (keepAlive) keepAlive->release();
        if (fires >= MAX_FIRES_PER_FRAME) {
            timer.elapsed = 0.0;
            break;
        }
    }
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    assert(target && callback);
    if (isUpdateScheduled(target)) return;
    if (paused) _pausedTargets[target] = true;
    std::unique_ptr<UpdateEntry> entry;
    if (_spareUpdates.empty()) {
        entry = std::make_unique<UpdateEntry>();
    } else {
        entry = std::move(_spareUpdates.back());
        _spareUpdates.pop_back();
    }
    entry->target = target;
    entry->priority = priority;
    entry->order = _updateOrder++;
    entry->callback = std::move(callback);
    entry->removed = false;
    _updateByTarget[target] = entry.get();
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // The sort key is priority, then order, so lower priorities run first.
    auto at = std::upper_bound(
        _updates.begin(), _updates.end(), entry,
        [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
    _updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    UpdateEntry** found = _updateByTarget.find(target);
    if (found == nullptr) return;
    retireUpdate(**found);
    purgeIfMostlyRemoved();
}

void Scheduler::retireUpdate(UpdateEntry& entry) {
    entry.removed = true;
    _anyRemoved = true;
    ++_removedCount;
    _updateByTarget.erase(entry.target);
}

bool Scheduler::isUpdateScheduled(void* target) const {
    return _updateByTarget.contains(target);
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, std::string_view key, Ref* keepAlive) {
    assert(target && callback && !key.empty());
    if (interval < 0.0f) interval = 0.0f;
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    if (paused) _pausedTargets[target] = true;
    std::unique_ptr<Timer> timer;
    if (_spareTimers.empty()) {
        timer = std::make_unique<Timer>();
    } else {
        timer = std::move(_spareTimers.back());
        _spareTimers.pop_back();
    }
    // Field by field: the key keeps its memory from the timer's last use.
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->delay = delay > 0.0f ? delay : 0.0f;
    timer->useDelay = delay > 0.0f;
    timer->repeat = repeat;
    timer->elapsed = 0.0;
    timer->timesExecuted = 0;
    timer->firstFrame = _frame + 1;
    timer->removed = false;
    timer->keepAlive = keepAlive;
    // Linked last among the target's timers.
    Timer*& first = _timersByTarget[target];
    timer->previousOfTarget = nullptr;
    timer->nextOfTarget = nullptr;
    if (first == nullptr) {
        first = timer.get();
    } else {
        Timer* last = first;
        while (last->nextOfTarget) last = last->nextOfTarget;
        last->nextOfTarget = timer.get();
        timer->previousOfTarget = last;
    }
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused, std::string_view key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(std::string_view key, void* target) {
    if (Timer* timer = findTimer(key, target)) {
        retireTimer(*timer);
        purgeIfMostlyRemoved();
    }
}

bool Scheduler::isScheduled(std::string_view key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

Scheduler::Timer* Scheduler::findTimer(std::string_view key, const void* target) const {
    Timer* const* first = _timersByTarget.find(target);
    for (Timer* timer = first ? *first : nullptr; timer; timer = timer->nextOfTarget) {
        if (timer->key == key) return timer;
    }
    return nullptr;
}

void Scheduler::unlinkTimer(Timer& timer) {
    if (timer.previousOfTarget) {
        timer.previousOfTarget->nextOfTarget = timer.nextOfTarget;
    } else if (Timer** first = _timersByTarget.find(timer.target); first && *first == &timer) {
        if (timer.nextOfTarget) {
            *first = timer.nextOfTarget;
        } else {
            _timersByTarget.erase(timer.target);
        }
    }
    if (timer.nextOfTarget) timer.nextOfTarget->previousOfTarget = timer.previousOfTarget;
    timer.previousOfTarget = nullptr;
    timer.nextOfTarget = nullptr;
}

void Scheduler::retireTimer(Timer& timer) {
    if (timer.removed) return;
    timer.removed = true;
    _anyRemoved = true;
    ++_removedCount;
    unlinkTimer(timer);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    while (Timer** first = _timersByTarget.find(target)) retireTimer(**first);
    unscheduleUpdate(target);
    purgeIfMostlyRemoved();
}

void Scheduler::purgeTarget(void* target) {
    unscheduleAllForTarget(target);
    _pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : _timers) {
        timer->removed = true;
        timer->previousOfTarget = timer->nextOfTarget = nullptr;
    }
    for (auto& entry : _updates) entry->removed = true;
    for (auto& entry : _pendingUpdates) entry->removed = true;
    _timersByTarget.clear();
    _updateByTarget.clear();
    _anyRemoved = true;
    _pausedTargets.clear();
    if (!_updating) purgeRemoved();
}

void Scheduler::pauseTarget(void* target) {
    assert(target);
    _pausedTargets[target] = true;
}

void Scheduler::resumeTarget(void* target) {
    _pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return _pausedTargets.contains(target);
}

void Scheduler::purgeRemoved() {
    assert(!_updating);
    // Dead updates go to the spares; their callbacks (and what those captured) are let go now.
    auto removeDead = [this](std::vector<std::unique_ptr<UpdateEntry>>& list) {
        size_t kept = 0;
        for (auto& entry : list) {
            if (entry->removed) {
                entry->callback = nullptr;
                _spareUpdates.push_back(std::move(entry));
            } else {
                list[kept++] = std::move(entry);
            }
        }
        list.resize(kept);
    };
    removeDead(_updates);
    removeDead(_pendingUpdates);
    // Dead timers go to the spares; their callbacks (and what those captured) are let go now.
    size_t kept = 0;
    for (auto& timer : _timers) {
        if (timer->removed) {
            timer->callback = nullptr;
            _spareTimers.push_back(std::move(timer));
        } else {
            _timers[kept++] = std::move(timer);
        }
    }
    _timers.resize(kept);
    _anyRemoved = false;
    _removedCount = 0;
}

// Among 100 entries, 50 dead ones still wait and the 51st starts the purge. Callers must not use a
// retired entry after this.
void Scheduler::purgeIfMostlyRemoved() {
    // Lookups skip removed entries, so compacting can wait for the frame's end; outside a frame it
    // runs once the dead outnumber the living, which keeps tearing down a whole scene linear.
    if (_updating || _removedCount * 2 <= _timers.size() + _updates.size() + _pendingUpdates.size()) return;
    purgeRemoved();
}

}  // namespace engine
