/*
 * Finishes in a single step, marking itself done before update(1) runs; starting again clears the
 * mark.
 */
#include "platform/engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float /*dt*/) {
    _done = true;
    update(1.0f);
}

}  // namespace engine
