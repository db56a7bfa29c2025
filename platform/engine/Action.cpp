#include "platform/engine/Action.h"

#include "platform/engine/BlockPool.h"

namespace engine {

void* Action::operator new(std::size_t bytes) {
    return BlockPool::allocate(bytes);
}

void Action::operator delete(void* block, std::size_t bytes) noexcept {
    BlockPool::free(block, bytes);
}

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
