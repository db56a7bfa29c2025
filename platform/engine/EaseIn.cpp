/*
 * Eases by a power of time: with rate 2, half the time gives a quarter of the progress.
 */
#include "platform/engine/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* eased = new EaseIn();
    eased->initWithAction(action, rate);
    eased->autorelease();
    return eased;
}

float EaseIn::ease(float time) const {
    return std::pow(time, _rate);
}

EaseIn* EaseIn::clone() const {
    return create(_inner->clone(), _rate);
}

}  // namespace engine
