/*
 * Plays one inner action several times by mapping the total elapsed time onto single runs. Both
 * step and update turn their input into seconds and hand it to advanceTo, which finishes due runs
 * and updates the current one. The inner action is started only while _finishedRuns is below
 * _times, and stop relies on this.
 */
#include "platform/engine/Repeat.h"

#include <algorithm>
#include <cassert>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    assert(action && "Repeat needs an action");
    auto* repeat = new Repeat();
    action->retain();
    repeat->_inner = action;
    repeat->_times = times;
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finishedRuns = 0;
    // With zero times the inner action is never started, so stop must not stop it either.
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_finishedRuns < _times) _inner->stop();
    // Marks all runs as finished so that a second stop leaves the inner action alone.
    _finishedRuns = _times;
    ActionInterval::stop();
}

void Repeat::update(float time) {
    advanceTo(std::max(static_cast<double>(time), 0.0) * static_cast<double>(_inner->getDuration()) * _times,
              time >= 1.0f);
}

void Repeat::step(float dt) {
    const bool ended = advanceElapsed(dt);
    advanceTo(std::min(_elapsed, static_cast<double>(_inner->getDuration()) * _times), ended);
}

// With three runs of 2 seconds, now = 5 finishes runs 0 and 1, then updates the third at (5 - 4) /
// 2 = 0.5.
void Repeat::advanceTo(double now, bool finishAll) {
    const double runLength = static_cast<double>(_inner->getDuration());
    while (_finishedRuns < _times) {
        const double runStart = runLength * _finishedRuns;
        // A zero run length fails this test for any now from 0 up, so the division below never
        // sees it.
        if (!finishAll && now < runStart + runLength) {
            _inner->update(static_cast<float>((now - runStart) / runLength));
            return;
        }
        // Even a run skipped whole within one long frame gets its end state.
        _inner->update(1.0f);
        if (!_target) return;  // stopped by the inner action itself
        _inner->stop();
        ++_finishedRuns;
        if (_finishedRuns < _times) _inner->startWithTarget(_target);
    }
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

}  // namespace engine
