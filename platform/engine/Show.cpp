/*
 * Makes the target visible on each update, whatever the progress, and keeps no settings, so a
 * clone is simply a new Show.
 */
#include "platform/engine/Show.h"

#include <cassert>

#include "platform/engine/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float /*time*/) {
    assert(_target && "Show runs on a target");
    _target->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

}  // namespace engine
