/*
 * Captures the start angle, picks the shorter signed turn and interpolates along it.
 */
#include "platform/engine/RotateTo.h"

#include <cmath>

#include "platform/engine/Node.h"

namespace engine {

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(seconds);
    action->_endAngle = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes +20; from 10 to 350 it is 340, which
    // becomes -20. Exactly 180 either way keeps its sign.
    float turn = std::fmod(_endAngle - _startAngle, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    _turn = turn;
}

void RotateTo::update(float time) {
    if (!_target) return;
    // The end angle is set as given because the turn has lost whole circles: 0 to 720 has a turn
    // of 0.
    _target->setRotation(time == 1.0f ? _endAngle : _startAngle + _turn * time);
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _endAngle);
}

}  // namespace engine
