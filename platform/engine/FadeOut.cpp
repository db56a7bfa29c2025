/*
 * Fixes FadeTo's end opacity at 0, so a clone needs only the duration.
 */
#include "platform/engine/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float seconds) {
    auto* action = new FadeOut();
    action->initWithOpacity(seconds, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}

}  // namespace engine
