// The "skip the tutorial" button the battle and the result popups lay over their screens: 231 x 133
// points at (95, window height - 43), titled with the language text "skipTutorial"; a click plays
// the click sound and on the next frame pushes the skip confirmation.
#pragma once

namespace engine {
class Button;
}

namespace SkipTutorialButton {
constexpr float kWidth = 231.0f;
constexpr float kHeight = 133.0f;
// A new button (autoreleased), placed and wired; the caller adds it to its display node.
engine::Button* create();
}  // namespace SkipTutorialButton
