/*
 * Eases with a sine wobble whose swing shrinks by powers of two.
 */
#include "platform/engine/EaseElasticOut.h"

#include <cmath>

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action) {
    auto* eased = new EaseElasticOut();
    eased->initWithAction(action);
    eased->autorelease();
    return eased;
}

float EaseElasticOut::ease(float time) const {
    // The formula gives about 1.0005 at time 1, so the ends are returned exactly.
    if (time <= 0.0f || time >= 1.0f) return time;
    constexpr float kPi = 3.14159265358979f;
    constexpr float kPeriod = 0.3f;  // fraction of the duration one wobble takes
    // A quarter period back, the sine starts at -1 and the curve at 0.
    const float shift = kPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * time) * std::sin((time - shift) * 2.0f * kPi / kPeriod) + 1.0f;
}

EaseElasticOut* EaseElasticOut::clone() const {
    return create(_inner->clone());
}

}  // namespace engine
