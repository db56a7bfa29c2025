/*
 * Captures both axis scales at the start and moves each towards its start value times its factor.
 */
#include "platform/engine/ScaleBy.h"

#include "platform/engine/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(seconds);
    action->_factorX = factorX;
    action->_factorY = factorY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleBy::update(float time) {
    if (!_target) return;
    // The end depends on the captured scale: from 2 with factor 3 it is 6, and halfway the scale
    // is 4.
    const float endX = _startX * _factorX;
    const float endY = _startY * _factorY;
    // At progress 1 the end value is used directly, free of the rounding in the interpolation.
    _target->setScaleX(time == 1.0f ? endX : _startX + (endX - _startX) * time);
    _target->setScaleY(time == 1.0f ? endY : _startY + (endY - _startY) * time);
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _factorX, _factorY);
}

}  // namespace engine
