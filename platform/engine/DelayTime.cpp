/*
 * Lets its duration pass with an empty update(); a clone is a new action with the same duration.
 */
#include "platform/engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime();
    action->initWithDuration(seconds);
    action->autorelease();
    return action;
}

void DelayTime::update(float /*time*/) {}

DelayTime* DelayTime::clone() const {
    return create(_duration);
}

}  // namespace engine
