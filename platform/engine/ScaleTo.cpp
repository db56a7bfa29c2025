/*
 * Moves both axis scales in a straight line from their captured start values to fixed ends.
 */
#include "platform/engine/ScaleTo.h"

#include "platform/engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(seconds);
    action->_endX = scaleX;
    action->_endY = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here rather than in create, since the target's scale may change before the action
    // starts.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float time) {
    if (!_target) return;
    if (time == 1.0f) {
        _target->setScaleX(_endX);
        _target->setScaleY(_endY);
        return;
    }
    // From 1 to 3, progress 0.25 gives 1 + 2 * 0.25 = 1.5; each axis runs on its own.
    _target->setScaleX(_startX + (_endX - _startX) * time);
    _target->setScaleY(_startY + (_endY - _startY) * time);
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}

}  // namespace engine
