/*
 * Fixes FadeTo's end opacity at 255, so a clone needs only the duration.
 */
#include "platform/engine/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float seconds) {
    auto* action = new FadeIn();
    action->initWithOpacity(seconds, 255);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(_duration);
}

}  // namespace engine
