/*
 * Takes the target out of its parent on update, whatever the progress.
 */
#include "platform/engine/RemoveSelf.h"

#include <cassert>

#include "platform/engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float /*time*/) {
    assert(_target && "RemoveSelf runs on a target");
    // Kept as the last statement: the removal may drop the final reference to the target.
    _target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

}  // namespace engine
