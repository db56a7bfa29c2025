/*
 * Draws the card's fixed parts once, then changes just the bar and two labels as the countdown
 * runs. create leads to initWithSize, which adds the shapes from back to front, then the labels,
 * shows the full time and starts listening for input. After that showCountdown takes the seconds
 * left and has drawProgress measure them against _seconds, the full length. The close button and
 * the back key both end in the _close callback, whatever the countdown says.
 */
#include "desktop/AdCard.h"

#include <cmath>
#include <string>
#include <utility>

#include "desktop/AdArt.h"
#include "platform/engine/ClippingRectangleNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/ScaleTo.h"
#include "platform/engine/Touch.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using namespace ad_art;

constexpr uint8_t kBackdropOpacity = 215;
constexpr float kPanelHalfWidth = 450.0f;
// initWithSize shifts both edges: the panel runs from 295 below the centre to 255 above it, 550
// points in all, which leaves room for the ribbon on top.
constexpr float kPanelHalfHeight = 285.0f;
constexpr float kPanelInset = 22.0f;
constexpr float kCloseRadius = 40.0f;
constexpr float kBadgeRadius = 46.0f;

// Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The small subtraction
// keeps float error from adding a second: 5.00005 reads 5, not 6.
std::string wholeSeconds(float secondsLeft) {
    return std::to_string(static_cast<int>(std::ceil(secondsLeft - 1.0e-4f)));
}

}  // namespace

AdCard* AdCard::create(const engine::Size& size, Kind kind, float seconds, std::function<void()> close) {
    return engine::createInitialised(new AdCard(kind, seconds, std::move(close)),
                                     [&](AdCard& card) { return card.initWithSize(size); });
}

bool AdCard::initWithSize(const engine::Size& size) {
    if (!init()) return false;
    setContentSize(size);
    const Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    const Vec2 panelFrom = centre - Vec2(kPanelHalfWidth, kPanelHalfHeight + 10.0f);
    const Vec2 panelTo = centre + Vec2(kPanelHalfWidth, kPanelHalfHeight - 30.0f);
    const bool rewarded = _kind == Kind::REWARDED;

    auto* draw = engine::DrawNode::create();
    draw->drawSolidRect(Vec2(0, 0), Vec2(size.width, size.height), Color4B(0, 0, 0, kBackdropOpacity));
    woodenPanel(*draw, panelFrom, panelTo, kPanelInset);
    // The advert's picture, framed, filling the top of the parchment.
    const Vec2 pictureFrom(panelFrom.x + 56.0f, panelFrom.y + 150.0f);
    // The 62 points at the top clear the ribbon's tails, which hang 44 below the panel's edge. The
    // 150 at the bottom hold the bar and the status line.
    const Vec2 pictureTo(panelTo.x - 56.0f, panelTo.y - 62.0f);
    roundedRect(*draw, pictureFrom - Vec2(4, 4), pictureTo + Vec2(4, 4), 10.0f, kOutline);
    // The ribbon across the panel's top edge, its folded ends a shade darker.
    const float ribbonY = panelTo.y;
    // Drawn before the band, whose edge hides the tails' inner ends: they start 215 from the
    // centre, and the band reaches at least 240.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 tail[4] = {
            Vec2(centre.x + side * 215.0f, ribbonY - 44.0f), Vec2(centre.x + side * 290.0f, ribbonY - 44.0f),
            Vec2(centre.x + side * 290.0f, ribbonY + 30.0f), Vec2(centre.x + side * 215.0f, ribbonY + 30.0f)};
        draw->drawPolygon(tail, 4, kRibbonShade, 3, kOutline);
    }
    const Vec2 ribbon[4] = {
        Vec2(centre.x - 240.0f, ribbonY - 30.0f), Vec2(centre.x + 240.0f, ribbonY - 30.0f),
        Vec2(centre.x + 250.0f, ribbonY + 46.0f), Vec2(centre.x - 250.0f, ribbonY + 46.0f)};
    draw->drawPolygon(ribbon, 4, kRibbon, 3, kOutline);
    // The progress bar's track under the picture.
    _barFrom = Vec2(pictureFrom.x, panelFrom.y + 104.0f);
    // The bar is 24 points high, so its radius of 11 just fits under the limit of 12 in
    // roundedRect.
    _barTo = Vec2(pictureTo.x, panelFrom.y + 128.0f);
    roundedRect(*draw, _barFrom - Vec2(3, 3), _barTo + Vec2(3, 3), 14.0f, kOutline);
    roundedRect(*draw, _barFrom, _barTo, 11.0f, kWoodDark);
    addChild(draw);
    // meadowScene needs this clip, or its hills would spill down over the bar and the parchment.
    // Clip and scene are given the same corners, so they must change together.
    auto* frame = engine::ClippingRectangleNode::create(
        engine::Rect(pictureFrom.x, pictureFrom.y, pictureTo.x - pictureFrom.x, pictureTo.y - pictureFrom.y));
    auto* picture = engine::DrawNode::create();
    meadowScene(*picture, pictureFrom, pictureTo);
    frame->addChild(picture);
    addChild(frame);
    // What stands over the picture: the badge and the close button.
    auto* over = engine::DrawNode::create();
    // The countdown badge at the picture's top-left corner.
    const Vec2 badge(pictureFrom.x + 12.0f, pictureTo.y - 12.0f);
    over->drawSolidCircle(badge, kBadgeRadius + 3.0f, kOutline);
    over->drawSolidCircle(badge, kBadgeRadius, kGoldShade);
    over->drawSolidCircle(badge + Vec2(0, 4), kBadgeRadius - 4.0f, kGold);
    // The close button: red, outlined, a parchment cross.
    _closeButton = Vec2(panelTo.x - 6.0f, panelTo.y - 6.0f);
    over->drawSolidCircle(_closeButton, kCloseRadius + 3.0f, kOutline);
    over->drawSolidCircle(_closeButton, kCloseRadius, kRibbonShade);
    over->drawSolidCircle(_closeButton + Vec2(0, 4), kCloseRadius - 4.0f, kRibbon);
    const float arm = kCloseRadius * 0.42f;
    for (float side : {-1.0f, 1.0f}) {
        // Side -1 gives the falling stroke of the cross and side 1 the rising one. The extra 2
        // points up follow the raised red face.
        const Vec2 a = _closeButton + Vec2(-arm, -arm * side + 2.0f),
                   b = _closeButton + Vec2(arm, arm * side + 2.0f);
        over->drawSegment(a, b, 8.0f, kOutline);
        over->drawSegment(a, b, 5.0f, kParchment);
    }
    addChild(over);
    // A node of its own, so drawProgress can clear and redraw the fill without touching the panel.
    _bar = engine::DrawNode::create();
    addChild(_bar);

    auto* title = engine::Label::createWithTTF(rewarded ? "Reward video" : "Advertisement", kDisplayFont, 46);
    title->setTextColor(kParchment);
    title->enableOutline(kOutline, 4);
    title->setPosition(centre.x, ribbonY + 10.0f);
    addChild(title);
    auto* advert = engine::Label::createWithTTF("Sample advert", kDisplayFont, 40);
    advert->setTextColor(kParchment);
    advert->enableOutline(kOutline, 4);
    advert->setPosition(pictureTo.x - 170.0f, pictureTo.y - 40.0f);
    addChild(advert);
    _count = engine::Label::createWithTTF(wholeSeconds(_seconds), kDisplayFont, 52);
    _count->setTextColor(kOutline);
    _count->setPosition(badge + Vec2(0, 2));
    addChild(_count);
    _status = engine::Label::createWithTTF("", kBodyFont, 32);
    _status->setTextColor(kOutline);
    _status->setPosition(centre.x, panelFrom.y + 62.0f);
    addChild(_status);

    // Must come after _bar, _count and _status are created, as it writes to all three. It also
    // fills in the status line for the first time.
    showCountdown(_seconds);
    listen();
    return true;
}

// Both listeners are tied to the card, and both check _close before calling it, since calling an
// empty std::function throws.
void AdCard::listen() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // The card claims every touch: nothing below it hears one while it is up.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // The touch is measured in the parent's space but _closeButton was worked out in the
        // card's own, so the two agree while the card stays unscaled at its parent's origin.
        const Vec2 at =
            getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        // Only where the touch ends counts, so a finger may slide onto the button. The 60 point
        // reach goes well past the drawn edge at 43.
        if (at.distance(_closeButton) <= kCloseTouchRadius && _close) _close();  // last: it removes the card
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
        // Done before _close, because the card may be gone once that returns.
        event->stopPropagation();
        if (_close) _close();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

// Redraws the fill from nothing on each call, since shapes added to the node pile up until it is
// cleared.
void AdCard::drawProgress(float secondsLeft) {
    _bar->clear();
    // With 10 seconds in full and 7.5 left this is 0.25, about 197 of the bar's 788 points. A
    // length of zero counts as finished and avoids the division.
    const float done = _seconds > 0.0f ? 1.0f - secondsLeft / _seconds : 1.0f;
    if (done <= 0.0f) return;
    // The cap keeps the fill inside its track if the seconds left fall below zero. A very short
    // fill is handled by roundedRect, which reduces the radius to suit.
    const Vec2 to(_barFrom.x + (_barTo.x - _barFrom.x) * std::min(done, 1.0f), _barTo.y);
    const Color4B fill = _kind == Kind::REWARDED ? kHealGreen : kGold;
    ad_art::roundedRect(*_bar, _barFrom, to, 11.0f, fill);
}

// May be called as often as wanted: the bar moves on every call, but the labels change only when
// the whole second or the finished state does.
void AdCard::showCountdown(float secondsLeft) {
    drawProgress(secondsLeft);
    const bool over = secondsLeft <= 1.0e-4f;
    const int whole = static_cast<int>(std::ceil(secondsLeft - 1.0e-4f));
    // _shownSeconds starts at -1 with _over false, a pair no countdown value produces, so the
    // first call always gets through. Without this return the badge's animation would restart on
    // each call and hardly move.
    if (whole == _shownSeconds && over == _over) return;
    _shownSeconds = whole;
    _over = over;
    const bool rewarded = _kind == Kind::REWARDED;
    _count->setString(over ? "OK" : std::to_string(whole));
    if (over) {
        _status->setString(rewarded ? "Reward earned! Close the video to collect it"
                                    : "Close the advert to go on");
    } else {
        _status->setString(rewarded ? "Watch to the end to earn your reward"
                                    : "The game goes on in a moment");
    }
    // The badge breathes once a second.
    _count->stopAllActions();
    _count->setScale(1.15f);
    _count->runAction(engine::ScaleTo::create(0.25f, 1.0f));
}

engine::Vec2 AdCard::getCloseButtonPosition() const {
    return _closeButton;
}

// Read back from the label, so it gives what the last change in showCountdown wrote.
const std::string& AdCard::getStatusText() const {
    return _status->getString();
}

// Gives the whole seconds as digits, or "OK" once the countdown is over.
const std::string& AdCard::getCountdownText() const {
    return _count->getString();
}
