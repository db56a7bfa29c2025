/*
 * Runs its parts from a common start and finishes each at its own length, so the longest sets the
 * duration. step() and update() convert their input to elapsed seconds for advanceTo(), which
 * passes over parts already marked finished. startWithTarget() clears those marks and starts the
 * parts, so it comes before any stepping.
 */
#include "platform/engine/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) {
    return createFrom(parts.begin(), parts.size());
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
    return createFrom(parts.data(), parts.size());
}

Spawn* Spawn::createFrom(FiniteTimeAction* const* parts, std::size_t count) {
    auto* spawn = new Spawn();
    float longest = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* part = parts[i];
        if (!part) continue;
        part->retain();
        spawn->_parts.push_back(Part{part, false});
        longest = std::max(longest, part->getDuration());
    }
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() {
    for (Part& part : _parts) part.action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : _parts) {
        part.finished = false;
        part.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (Part& part : _parts) {
        // Finished parts were already stopped in advanceTo(); marking the others too keeps a
        // second stop() from reaching them again.
        if (!part.finished) part.action->stop();
        part.finished = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float time) {
    advanceTo(std::max(static_cast<double>(time), 0.0) * static_cast<double>(_duration), time >= 1.0f);
}

void Spawn::step(float dt) {
    const bool ended = advanceElapsed(dt);
    advanceTo(std::min(_elapsed, static_cast<double>(_duration)), ended);
}

void Spawn::advanceTo(double now, bool finishAll) {
    for (Part& part : _parts) {
        if (part.finished) continue;
        const double length = static_cast<double>(part.action->getDuration());
        // With parts of 1 and 2 seconds at now = 1.5, the first ends with update(1) and the second
        // gets 0.75. A zero-length part takes the other branch, so nothing divides by zero.
        if (!finishAll && now < length) {
            part.action->update(static_cast<float>(now / length));
        } else {
            part.action->update(1.0f);
            // If the part stopped this spawn from inside update(), stop() has already stopped and
            // marked it.
            if (!_target) return;
            part.action->stop();
            part.finished = true;
        }
        if (!_target) return;  // a part (a call, a remove-self) stopped this spawn
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_parts.size());
    for (const Part& part : _parts) copies.push_back(part.action->clone());
    return create(copies);
}

}  // namespace engine
