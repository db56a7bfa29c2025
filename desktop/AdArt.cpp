/*
 * Builds pictures by stacking flat shapes in a DrawNode, later ones covering earlier ones, so the
 * order of the calls sets the depth. roundedRect is the base piece, and woodenPanel layers it five
 * times, while meadowScene places its shapes by fractions of its rectangle. Nothing is kept
 * between calls: each adds to the node it is given and leaves clearing and clipping to the caller.
 */
#include "desktop/AdArt.h"

#include <algorithm>

namespace ad_art {

using engine::Color4B;
using engine::Vec2;

// Two crossed bars cover everything but the corners, and a circle fills each of those.
void roundedRect(engine::DrawNode& draw, const Vec2& from, const Vec2& to, float radius,
                 const Color4B& color) {
    // Held to half the shorter side, so the bars never turn inside out: a shape 8 points wide and
    // 24 high asked for 11 gets 4.
    radius = std::min({radius, (to.x - from.x) * 0.5f, (to.y - from.y) * 0.5f});
    draw.drawSolidRect(Vec2(from.x + radius, from.y), Vec2(to.x - radius, to.y), color);
    draw.drawSolidRect(Vec2(from.x, from.y + radius), Vec2(to.x, to.y - radius), color);
    for (const Vec2& corner : {Vec2(from.x + radius, from.y + radius), Vec2(to.x - radius, from.y + radius),
                               Vec2(from.x + radius, to.y - radius), Vec2(to.x - radius, to.y - radius)}) {
        draw.drawSolidCircle(corner, radius, color);
    }
}

void woodenPanel(engine::DrawNode& draw, const Vec2& from, const Vec2& to, float inset) {
    constexpr float kRadius = 16.0f;
    constexpr float kOutlineWidth = 3.0f;
    roundedRect(draw, from, to, kRadius, kOutline);
    const Vec2 edge(kOutlineWidth, kOutlineWidth);
    // The radius shrinks by the outline's width, 16 to 13, which keeps both curves around the same
    // centre.
    roundedRect(draw, from + edge, to - edge, kRadius - kOutlineWidth, kWoodDark);
    // The lighter face of the wood, its darker lower lip giving it depth.
    roundedRect(draw, from + edge + Vec2(0, 5), to - edge, kRadius - kOutlineWidth, kWoodLight);
    const Vec2 in(inset, inset);
    roundedRect(draw, from + in - edge, to - in + edge, kRadius * 0.6f, kOutline);
    roundedRect(draw, from + in, to - in, kRadius * 0.6f - kOutlineWidth, kParchment);
}

void meadowScene(engine::DrawNode& draw, const Vec2& from, const Vec2& to) {
    const float w = to.x - from.x, h = to.y - from.y;
    auto at = [&](float x, float y) { return Vec2(from.x + w * x, from.y + h * y); };
    draw.drawGradientRect(at(0, 0.3f), to, Color4B(0xD9, 0xF1, 0xFF, 255), Color4B(0x8F, 0xD3, 0xFF, 255));
    draw.drawDot(at(0.47f, 0.8f), h * 0.11f, Color4B(0xFD, 0xE0, 0x5A, 255));
    // Hills: circles sunk below the meadow, only their tops show (the picture is drawn clipped).
    draw.drawSolidCircle(at(0.24f, 0.3f), w * 0.22f, Color4B(0x7C, 0xC8, 0x7F, 255));
    // In a picture 788 by 338 this hill reaches about 117 points below the bottom edge.
    draw.drawSolidCircle(at(0.7f, 0.26f), w * 0.26f, Color4B(0x6F, 0xBF, 0x73, 255));
    draw.drawSolidRect(at(0, 0), at(1, 0.32f), Color4B(0x5D, 0xBB, 0x63, 255));
    draw.drawSolidRect(at(0, 0), at(1, 0.12f), Color4B(0x3E, 0x8E, 0x41, 255));
    const Vec2 target = at(0.68f, 0.42f);
    const float r = h * 0.16f;
    draw.drawSegment(Vec2(target.x, from.y + h * 0.08f), target, 5, kOutline);
    const Color4B rings[] = {kOutline, kParchment, kRibbon, kParchment, kRibbon};
    // Largest first, at r, 0.8r, 0.6r, 0.4r and 0.2r, so each ring stays visible around the next.
    for (int i = 0; i < 5; ++i) draw.drawDot(target, r - static_cast<float>(i) * r * 0.2f, rings[i]);
    const Vec2 nock = target + Vec2(-r * 1.9f, r * 0.3f);
    draw.drawSegment(nock, target, 3, kOutline);
    const Vec2 fletch[3] = {nock, nock + Vec2(-r * 0.35f, r * 0.28f), nock + Vec2(r * 0.18f, r * 0.22f)};
    draw.drawPolygon(fletch, 3, Color4B(0x3A, 0x7B, 0xD5, 255), 2, kOutline);
}

}  // namespace ad_art
