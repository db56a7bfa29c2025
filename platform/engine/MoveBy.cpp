#include "platform/engine/MoveBy.h"

#include "platform/engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, const Vec2& offset) {
    auto* action = new MoveBy();
    action->initWithDuration(seconds);
    action->_offset = offset;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _lastPosition = _startPosition;
}

void MoveBy::update(float time) {
    if (!_target) return;
    // Whatever else moved the target since our last frame shifts our path too, so two moves in a
    // spawn (or a move plus a shake) combine.
    _startPosition += _target->getPosition() - _lastPosition;
    _lastPosition = _startPosition + _offset * time;
    _target->setPosition(_lastPosition);
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _offset);
}

}  // namespace engine
