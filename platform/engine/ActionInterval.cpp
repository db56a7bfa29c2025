/*
 * Sums frame times and turns the sum into progress, sending exactly 1 once the duration is
 * reached.
 */
#include "platform/engine/ActionInterval.h"

#include <algorithm>
#include <cassert>

namespace engine {

void ActionInterval::initWithDuration(float seconds) {
    assert(seconds >= 0.0f && "an action cannot last a negative time");
    _duration = std::max(seconds, 0.0f);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
}

bool ActionInterval::isDone() const {
    // Without the first-tick test a zero-length interval would be done before it ever ran, since 0
    // >= 0.
    return !_firstTick && _elapsed >= static_cast<double>(_duration);
}

bool ActionInterval::advanceElapsed(float dt) {
    _firstTick = false;
    _elapsed += std::max(static_cast<double>(dt), 0.0);
    return _elapsed >= static_cast<double>(_duration);
}

void ActionInterval::step(float dt) {
    const bool ended = advanceElapsed(dt);
    // The division runs only while elapsed is below the duration, so a zero duration never
    // divides. Duration 2 with elapsed 0.5 gives 0.25.
    update(ended ? 1.0f : static_cast<float>(_elapsed / static_cast<double>(_duration)));
}

}  // namespace engine
