// The shapes the desktop advertisements are drawn with, in the game's own look: rounded wooden
// panels with a parchment inset and the dark outline, the gold badge, the little meadow scene.
#pragma once

#include "platform/engine/DrawNode.h"
#include "platform/engine/Geometry.h"

namespace ad_art {

inline const engine::Color4B kOutline(0x2B, 0x1D, 0x14, 255);
inline const engine::Color4B kWoodLight(0xC9, 0x8B, 0x4F, 255);
inline const engine::Color4B kWoodDark(0x8A, 0x5A, 0x2B, 255);
inline const engine::Color4B kParchment(0xF3, 0xE2, 0xB8, 255);
inline const engine::Color4B kGold(0xFD, 0xFC, 0x01, 255);
inline const engine::Color4B kGoldShade(0xE0, 0xB0, 0x10, 255);
inline const engine::Color4B kRibbon(0xC0, 0x39, 0x2B, 255);
inline const engine::Color4B kRibbonShade(0x8E, 0x2B, 0x20, 255);
inline const engine::Color4B kHealGreen(0x2E, 0xCC, 0x71, 255);
inline const char* const kDisplayFont = "fonts/BalooBhai-Regular.ttf";
inline const char* const kBodyFont = "fonts/Lato-Bold.ttf";

// A filled rectangle with round corners of `radius` points, from its bottom-left to its top-right.
void roundedRect(engine::DrawNode& draw, const engine::Vec2& from, const engine::Vec2& to, float radius,
                 const engine::Color4B& color);
// A wooden panel: outline, dark wood, light wood, and a parchment inset `inset` points in.
void woodenPanel(engine::DrawNode& draw, const engine::Vec2& from, const engine::Vec2& to, float inset);
// The sample advert's picture: a sky, hills, the meadow and a target with an arrow in it. Its hills
// reach outside the rectangle: draw it in a node clipped to it.
void meadowScene(engine::DrawNode& draw, const engine::Vec2& from, const engine::Vec2& to);

}  // namespace ad_art
