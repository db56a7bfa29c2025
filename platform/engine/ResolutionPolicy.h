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
    // The design height fills the screen; the visible width follows the screen's shape.
    FIXED_HEIGHT,
    // The design width fills the screen; the visible height follows the screen's shape.
    FIXED_WIDTH,
};

}  // namespace engine
