/*
 * Plays actions one after another by giving each a start time and walking a cursor, _nextPart,
 * across them. Both step() and update() turn their input into seconds from the start and hand it
 * to advanceTo(), which starts, updates and stops parts in order. startWithTarget() has to come
 * first, because it sets the target and rewinds the cursor.
 */
#include "platform/engine/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts) {
    return createFrom(parts.begin(), parts.size());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) {
    return createFrom(parts.data(), parts.size());
}

Sequence* Sequence::createFrom(FiniteTimeAction* const* parts, std::size_t count) {
    auto* sequence = new Sequence();
    // Parts of 0.5, 0 and 1 second get starts 0, 0.5 and 0.5, and a total of 1.5.
    double start = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* part = parts[i];
        if (!part) continue;
        part->retain();
        sequence->_parts.push_back(Part{part, start});
        start += static_cast<double>(part->getDuration());
    }
    sequence->initWithDuration(static_cast<float>(start));
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    for (const Part& part : _parts) part.action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _nextPart = 0;
    _nextPartStarted = false;
}

void Sequence::stop() {
    // Only the part in progress needs stopping: finished ones were stopped in advanceTo() and
    // later ones have not started.
    if (_nextPartStarted && _nextPart < _parts.size()) _parts[_nextPart].action->stop();
    _nextPartStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float time) {
    advanceTo(std::max(static_cast<double>(time), 0.0) * static_cast<double>(_duration), time >= 1.0f);
}

void Sequence::step(float dt) {
    const bool ended = advanceElapsed(dt);
    advanceTo(std::min(_elapsed, static_cast<double>(_duration)), ended);
}

void Sequence::advanceTo(double now, bool finishAll) {
    while (_nextPart < _parts.size()) {
        FiniteTimeAction* part = _parts[_nextPart].action;
        const double start = _parts[_nextPart].start;
        const double length = static_cast<double>(part->getDuration());
        // With finishAll the clock is ignored, because the total, rounded to float, may fall just
        // short of the last part's end.
        if (!finishAll && now < start) return;
        if (!_nextPartStarted) {
            part->startWithTarget(_target);
            _nextPartStarted = true;
        }
        // A zero-length part fails this test once its start is reached, so it goes straight to
        // update(1) and nothing divides by zero.
        if (!finishAll && now < start + length) {
            part->update(static_cast<float>((now - start) / length));
            return;
        }
        part->update(1.0f);
        // A part (a call, a remove-self) may have stopped this sequence; then nothing more runs.
        if (!_target) return;
        part->stop();
        _nextPartStarted = false;
        ++_nextPart;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_parts.size());
    for (const Part& part : _parts) copies.push_back(part.action->clone());
    return create(copies);
}

}  // namespace engine
