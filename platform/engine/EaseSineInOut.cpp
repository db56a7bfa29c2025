/*
 * Eases along a cosine from 0 to 1.
 */
#include "platform/engine/EaseSineInOut.h"

#include <cmath>

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* eased = new EaseSineInOut();
    eased->initWithAction(action);
    eased->autorelease();
    return eased;
}

float EaseSineInOut::ease(float time) const {
    constexpr float kPi = 3.14159265358979f;
    // The cosine falls from 1 to -1, so time 0.25 gives about 0.146 and 0.5 gives 0.5.
    return -0.5f * (std::cos(kPi * time) - 1.0f);
}

EaseSineInOut* EaseSineInOut::clone() const {
    return create(_inner->clone());
}

}  // namespace engine
