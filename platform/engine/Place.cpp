/*
 * Sets a node's position in one update whatever the progress passed in, with create storing the
 * position and clone building a fresh action from it.
 */
#include "platform/engine/Place.h"

#include <cassert>

#include "platform/engine/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->_position = position;
    action->autorelease();
    return action;
}

void Place::update(float /*time*/) {
    assert(_target && "Place runs on a target");
    _target->setPosition(_position);
}

Place* Place::clone() const {
    return create(_position);
}

}  // namespace engine
