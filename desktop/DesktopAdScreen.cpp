/*
 * Shows the advertising banner and card as nodes on the running scene. Each node is retained on
 * top of the scene's own reference, so its pointer stays valid until letGo removes it, gives the
 * reference back and clears the pointer. Opening something new goes through letGo first, which
 * keeps at most one banner and one card.
 */
#include "desktop/DesktopAdScreen.h"

#include <utility>

#include "desktop/AdBannerStrip.h"
#include "desktop/AdCard.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace {

// A node this screen holds goes: off the scene now, freed at the end of the frame (its own touch
// handler may be what closes it).
template <typename T>
void letGo(T*& node) {
    // Makes closing twice, or closing what was never open, do nothing.
    if (node == nullptr) return;
    node->removeFromParentAndCleanup(true);
    node->autorelease();
    node = nullptr;
}

}  // namespace

DesktopAdScreen::~DesktopAdScreen() {
    letGo(_banner);
    letGo(_card);
}

void DesktopAdScreen::setBannerVisible(bool visible) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!visible || scene == nullptr) {
        letGo(_banner);
        return;
    }
    // A banner already on this scene stays; after a scene change it is built anew on the current
    // one.
    if (_banner != nullptr && _banner->getParent() == scene) return;
    letGo(_banner);
    _banner = AdBannerStrip::create(engine::Director::getInstance()->getVisibleSize());
    _banner->retain();
    _banner->setPosition(_banner->getPosition() + engine::Director::getInstance()->getVisibleOrigin());
    scene->addChild(_banner, kBannerZOrder);
}

void DesktopAdScreen::openCard(java::DesktopAdmobHelper::CardKind kind, float seconds,
                               std::function<void()> close) {
    // The old card goes even when no new one can open.
    letGo(_card);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    _card =
        AdCard::create(engine::Director::getInstance()->getVisibleSize(), kind, seconds, std::move(close));
    if (_card == nullptr) return;
    _card->retain();
    _card->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    scene->addChild(_card, kCardZOrder);
}

void DesktopAdScreen::showCountdown(float secondsLeft) {
    if (_card != nullptr) _card->showCountdown(secondsLeft);
}

void DesktopAdScreen::closeCard() {
    letGo(_card);
}
