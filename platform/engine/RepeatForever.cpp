/*
 * Loops an inner interval action by restarting it whenever it is done. The step method drives the
 * inner action directly, and _target tells whether the loop is still running.
 */
#include "platform/engine/RepeatForever.h"

#include <cassert>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    assert(action && "RepeatForever needs an action");
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->_inner = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_target) _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    // The target is tested again on each pass because the inner step may have stopped this action.
    while (_target && _inner->isDone()) {
        // Read before the restart resets the count: 2.5 seconds elapsed in a 1 second run leave
        // 1.5, enough for another full run and half of a third.
        const double leftover = _inner->getElapsed() - static_cast<double>(_inner->getDuration());
        _inner->stop();
        _inner->startWithTarget(_target);
        // A run that takes no time runs once per frame, not endlessly within one.
        if (_inner->getDuration() <= 0.0f) return;
        _inner->step(static_cast<float>(leftover));
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

}  // namespace engine
