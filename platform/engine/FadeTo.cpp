/*
 * Moves a node's opacity in a straight line from its value at the start to a set end value.
 */
#include "platform/engine/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace engine {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithOpacity(seconds, opacity);
    action->autorelease();
    return action;
}

void FadeTo::initWithOpacity(float seconds, uint8_t opacity) {
    initWithDuration(seconds);
    _endOpacity = opacity;
}

// Read here rather than in create, so the fade begins from the opacity the target has when the
// action starts.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startOpacity = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!_target) return;
    if (time == 1.0f) {
        _target->setOpacity(_endOpacity);
        return;
    }
    // From 200 to 100 at time 0.25 this gives 200 - 100 * 0.25 = 175.
    const float start = _startOpacity;
    const float value = std::round(start + (static_cast<float>(_endOpacity) - start) * time);
    // Eased progress can overshoot; opacity cannot.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _endOpacity);
}

}  // namespace engine
