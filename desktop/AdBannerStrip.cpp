/*
 * Assembles the strip once and then leaves it alone: shapes in a single DrawNode, two labels above
 * them, and a touch listener tied to the strip. create hands the screen size to initWithSize,
 * which needs it only for centring, as the strip's own size is fixed.
 */
#include "desktop/AdBannerStrip.h"

#include "desktop/AdArt.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/Touch.h"

namespace {

using engine::Vec2;
using namespace ad_art;

}  // namespace

AdBannerStrip* AdBannerStrip::create(const engine::Size& size) {
    return engine::createInitialised(new AdBannerStrip(),
                                     [&](AdBannerStrip& strip) { return strip.initWithSize(size); });
}

bool AdBannerStrip::initWithSize(const engine::Size& size) {
    if (!init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    // On a screen 1280 wide this gives x = 260; one narrower than the strip gives a negative x,
    // and both ends hang over equally.
    setPosition((size.width - kWidth) * 0.5f, 0.0f);

    auto* draw = engine::DrawNode::create();
    woodenPanel(*draw, Vec2(0, 0), Vec2(kWidth, kHeight), 12.0f);
    // The badge at the left.
    roundedRect(*draw, Vec2(24, 22), Vec2(104, 70), 10.0f, kOutline);
    roundedRect(*draw, Vec2(27, 25), Vec2(101, 67), 8.0f, kGoldShade);
    // Starts 4 points higher than the shade beneath it, which leaves a darker lip along the
    // bottom.
    roundedRect(*draw, Vec2(27, 29), Vec2(101, 67), 8.0f, kGold);
    // A small target with its arrow at the right.
    const Vec2 target(kWidth - 60.0f, kHeight * 0.5f);
    const engine::Color4B rings[] = {kOutline, kParchment, kRibbon, kParchment, kRibbon};
    // Radii run 26, 21, 16, 11, 6, the largest first so that the smaller ones stay in sight.
    for (int i = 0; i < 5; ++i) draw->drawDot(target, 26.0f - static_cast<float>(i) * 5.0f, rings[i]);
    draw->drawSegment(target + Vec2(-52, 10), target, 2.5f, kOutline);
    addChild(draw);

    auto* badge = engine::Label::createWithTTF("AD", kDisplayFont, 34);
    badge->setTextColor(kOutline);
    // The middle of the gold face, which spans 27 to 101 across and 29 to 67 up, not of the whole
    // badge.
    badge->setPosition(64.0f, kHeight * 0.5f + 2.0f);
    addChild(badge);
    auto* line = engine::Label::createWithTTF("Sample banner advert", kDisplayFont, 36);
    line->setTextColor(kOutline);
    line->setPosition(kWidth * 0.5f + 10.0f, kHeight * 0.5f + 2.0f);
    addChild(line);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // In the strip's own coordinates the bounds start at 0 wherever it sits. A touch outside
        // them, or on a hidden strip, returns false and is not claimed.
        const Vec2 at = convertToNodeSpace(touch->getLocation());
        return isVisible() && at.x >= 0 && at.y >= 0 && at.x <= kWidth && at.y <= kHeight;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                                  this);
    return true;
}
