/*
 * Makes the action's target invisible when updated, whatever time is passed; a clone is simply a
 * new action.
 */
#include "platform/engine/Hide.h"

#include <cassert>

#include "platform/engine/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float /*time*/) {
    assert(_target && "Hide runs on a target");
    _target->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

}  // namespace engine
