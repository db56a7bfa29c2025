/*
 * Draws a still title picture, an archery target in a meadow, with two labels for the name and a
 * tagline. initWithSize does the work once, painting the scenery into one draw node from back to
 * front, as later shapes cover earlier ones. Places scale with the given size, while dot radii,
 * line widths and font sizes are fixed.
 */
#include "desktop/TitleCard.h"

#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"

namespace {

using engine::Color4B;
using engine::Vec2;

const char* kTitleFont = "fonts/Lato-Bold.ttf";
const Color4B kOutline(0x2B, 0x1D, 0x14, 255);

}  // namespace

TitleCard* TitleCard::create(const engine::Size& size) {
    return engine::createInitialised(new TitleCard(),
                                     [&](TitleCard& card) { return card.initWithSize(size); });
}

bool TitleCard::initWithSize(const engine::Size& size) {
    if (!init()) return false;
    setContentSize(size);
    float w = size.width, h = size.height;
    auto* scenery = engine::DrawNode::create();
    // Sky: deeper blue above, paler at the horizon.
    scenery->drawGradientRect(Vec2(0, h * 0.22f), Vec2(w, h), Color4B(0xD9, 0xF1, 0xFF, 255),
                              Color4B(0x8F, 0xD3, 0xFF, 255));
    scenery->drawDot(Vec2(w * 0.84f, h * 0.8f), 56, Color4B(0xFD, 0xE0, 0x5A, 255));
    // Far hills, then the meadow with its darker edge, then the earth.
    // Far hills: big circles sunk below the meadow, so only their gentle tops show.
    scenery->drawDot(Vec2(w * 0.18f, h * 0.24f - 300.0f), 400.0f, Color4B(0x7C, 0xC8, 0x7F, 255));
    // Both hills rise 100 above the meadow's upper edge: 400 - 300 for the first, 440 - 340 for
    // this one.
    scenery->drawDot(Vec2(w * 0.72f, h * 0.24f - 340.0f), 440.0f, Color4B(0x6F, 0xBF, 0x73, 255));
    scenery->drawSolidRect(Vec2(0, h * 0.1f), Vec2(w, h * 0.24f), Color4B(0x5D, 0xBB, 0x63, 255));
    // Painted over the lowest part of the meadow, from 0.1 to 0.13 of the height; the earth below
    // gets its dark base the same way.
    scenery->drawSolidRect(Vec2(0, h * 0.1f), Vec2(w, h * 0.13f), Color4B(0x3E, 0x8E, 0x41, 255));
    scenery->drawSolidRect(Vec2(0, 0), Vec2(w, h * 0.1f), Color4B(0xA0, 0x67, 0x3A, 255));
    scenery->drawSolidRect(Vec2(0, 0), Vec2(w, h * 0.03f), Color4B(0x6E, 0x44, 0x25, 255));
    // A target on a post at the right of the meadow, an arrow in it.
    Vec2 target(w * 0.82f, h * 0.33f);
    // The post goes in before the rings, which then hide its upper end.
    scenery->drawSegment(Vec2(target.x, h * 0.2f), target, 7, kOutline);
    Color4B rings[] = {kOutline, Color4B(0xF3, 0xE2, 0xB8, 255), Color4B(0xC0, 0x39, 0x2B, 255),
                       Color4B(0xF3, 0xE2, 0xB8, 255), Color4B(0xC0, 0x39, 0x2B, 255)};
    // Largest first, with radii 62, 50, 38, 26 and 14, so each dot leaves a band 12 wide of the
    // one beneath.
    for (int i = 0; i < 5; ++i) scenery->drawDot(target, 62.0f - static_cast<float>(i) * 12.0f, rings[i]);
    scenery->drawSegment(target + Vec2(-120, 18), target, 3, kOutline);
    // The first corner is the shaft's tail, so the feather stays joined to the arrow; move the two
    // together.
    engine::Vec2 fletch[3] = {target + Vec2(-120, 18), target + Vec2(-140, 34), target + Vec2(-108, 30)};
    scenery->drawPolygon(fletch, 3, Color4B(0x3A, 0x7B, 0xD5, 255), 2, kOutline);
    addChild(scenery);

    auto* title = engine::Label::createWithTTF("Quiverline", kTitleFont, 132);
    title->setTextColor(Color4B(0xF3, 0xE2, 0xB8, 255));
    title->enableOutline(kOutline, 8);
    title->setPosition(w * 0.5f, h * 0.66f);
    addChild(title);
    auto* hint = engine::Label::createWithTTF("a bow, a quiver and a long way to go", kTitleFont, 34);
    hint->setTextColor(Color4B(0x2B, 0x1D, 0x14, 255));
    hint->setPosition(w * 0.5f, h * 0.5f);
    addChild(hint);
    return true;
}
