#include "platform/engine/EaseBackOut.h"

#include <cmath>

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* eased = new EaseBackOut();
    eased->initWithAction(action);
    eased->autorelease();
    return eased;
}

float EaseBackOut::ease(float time) const {
    // How far past the end the curve swings: about ten per cent.
    constexpr float kOvershoot = 1.70158f;
    const float t = time - 1.0f;
    return t * t * ((kOvershoot + 1.0f) * t + kOvershoot) + 1.0f;
}

EaseBackOut* EaseBackOut::clone() const {
    return create(_inner->clone());
}

}  // namespace engine
