/*
 * Interpolates the target's position between the one it had at the start and a fixed end: from
 * (10, 0) to (30, 0), progress 0.25 gives (15, 0).
 */
#include "platform/engine/MoveTo.h"

#include "platform/engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(seconds);
    action->_endPosition = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void MoveTo::update(float time) {
    if (!_target) return;
    // Eased progress may overshoot before 1; only the end itself is exact.
    _target->setPosition(time == 1.0f ? _endPosition
                                      : _startPosition + (_endPosition - _startPosition) * time);
}

MoveTo* MoveTo::clone() const {
    // The copy carries no start position; it reads its own when it starts.
    return create(_duration, _endPosition);
}

}  // namespace engine
