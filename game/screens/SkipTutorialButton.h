// The "skip the tutorial" button the battle and the result popups lay over their screens: 231 x 133
// points at (95, window height - 43), titled with the language text "skipTutorial"; a click plays
// the click sound and on the next frame pushes the skip confirmation.
#pragma once

namespace engine {
class Button;
struct Vec2;
}  // namespace engine

namespace SkipTutorialButton {
constexpr float kWidth = 231.0f;
constexpr float kHeight = 133.0f;
// A new button (autoreleased), placed and wired; the caller adds it to its display node.
engine::Button* create();

// Whether `button` (laid on a UI object's display node) is the top-most thing of the UI root at
// `worldPoint` (engine points): false when an object drawn above it (a popup's component on the same
// root) covers the point. True without a UI root.
bool isUncoveredAt(const engine::Button* button, const engine::Vec2& worldPoint);
// Makes `button` hear only touches isUncoveredAt lets through.
void gateByUIRoot(engine::Button* button);
}  // namespace SkipTutorialButton
