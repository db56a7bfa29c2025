#include "platform/engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

// A stopped action forgets its target: containers (sequences, spawns, repeats) check this after each
// part so that an action removed in the middle of its own step does not go on to run later parts.
void Action::stop() {
    _target = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float /*dt*/) {}

void Action::update(float /*time*/) {}

}  // namespace engine
