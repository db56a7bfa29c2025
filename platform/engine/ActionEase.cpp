/*
 * Drives an inner action by progress alone: both start together, then each update hands the curved
 * value to the inner action's update, so the inner step and elapsed time play no part.
 */
#include "platform/engine/ActionEase.h"

#include <cassert>

namespace engine {

void ActionEase::initWithAction(ActionInterval* action) {
    assert(action && "an ease needs an action to run");
    initWithDuration(action->getDuration());
    action->retain();
    _inner = action;
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // On a second stop the target is already null, so the inner action is stopped once.
    if (_target) _inner->stop();
    ActionInterval::stop();
}

// The end is exact whatever rounding the curve has at 1.
void ActionEase::update(float time) {
    _inner->update(time >= 1.0f ? 1.0f : ease(time));
}

}  // namespace engine
