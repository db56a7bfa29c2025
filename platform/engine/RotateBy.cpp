/*
 * Adds a share of a fixed turn to the angle captured at the start.
 */
#include "platform/engine/RotateBy.h"

#include "platform/engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(seconds);
    action->_turn = degrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateBy::update(float time) {
    // From 30 degrees with a turn of 90, progress 0.5 gives 75; working from the start angle keeps
    // rounding errors from piling up.
    if (_target) _target->setRotation(_startAngle + _turn * time);
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _turn);
}

}  // namespace engine
