// How the design resolution fits a screen of another shape.
#pragma once

namespace engine {

enum class ResolutionPolicy {
    // Stretches each axis on its own; nothing is cut, shapes distort.
    EXACT_FIT,
    // One scale that fills the screen; the design is cut on one axis.
    NO_BORDER,
    // One scale that shows the whole design; bars on one axis.
    SHOW_ALL,
    // The design height fills the screen; its width shows in the middle, between bars on a wider
    // screen, cut evenly at both sides on a narrower one.
    FIXED_HEIGHT,
    // The design width fills the screen; its height shows in the middle, between bars on a taller
    // screen, cut evenly above and below on a shorter one.
    FIXED_WIDTH,
};

}  // namespace engine
