/*
 * Joins two power curves at the midpoint, where both give 0.5.
 */
#include "platform/engine/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* eased = new EaseInOut();
    eased->initWithAction(action, rate);
    eased->autorelease();
    return eased;
}

float EaseInOut::ease(float time) const {
    const float doubled = time * 2.0f;
    if (doubled < 1.0f) return 0.5f * std::pow(doubled, _rate);
    // The first half mirrored: with rate 2, time 0.25 gives 0.125 and 0.75 gives 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - doubled, _rate);
}

EaseInOut* EaseInOut::clone() const {
    return create(_inner->clone(), _rate);
}

}  // namespace engine
