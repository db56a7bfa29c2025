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
    return !_firstTick && _elapsed >= static_cast<double>(_duration);
}

void ActionInterval::step(float dt) {
    _firstTick = false;
    _elapsed += std::max(static_cast<double>(dt), 0.0);
    const double duration = static_cast<double>(_duration);
    const double progress = duration > 0.0 ? std::min(_elapsed / duration, 1.0) : 1.0;
    update(static_cast<float>(progress));
}

}  // namespace engine
