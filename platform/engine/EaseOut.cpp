/*
 * Eases by a root of time: with rate 2, a quarter of the time gives half the progress.
 */
#include "platform/engine/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* eased = new EaseOut();
    eased->initWithAction(action, rate);
    eased->autorelease();
    return eased;
}

float EaseOut::ease(float time) const {
    return std::pow(time, 1.0f / _rate);
}

EaseOut* EaseOut::clone() const {
    return create(_inner->clone(), _rate);
}

}  // namespace engine
