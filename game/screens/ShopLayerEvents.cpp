// What the shop does when currency or a pack arrives: the coin and gem flights to the wallet, the
// promo cell greyed once its pack is bought, the chests of a pack opened, the wallet rewritten.
#include <algorithm>

#include "game/app/Event.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/screens/PopupFail.h"
#include "game/screens/ShopLayer.h"
#include "game/screens/ShopWidgets.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/Sequence.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIComponent.h"

void ShopLayer::showHolders() {
    _holdersShown = true;
    ShopWidgets::show(_animGold, true);
    ShopWidgets::show(_animGem, true);
}

void ShopLayer::hideHolders() {
    _holdersShown = false;
    ShopWidgets::show(_animGold, false);
    ShopWidgets::show(_animGem, false);
}

void ShopLayer::handleEvent(kel::Event* event) {
    const EventId id = event->getId();
    showHolders();
    // A flight still under way gives way to the new one; the new one writes the wallet.
    if (_animGem) _animGem->getDisplayNode()->removeAllChildren();
    _flights = 0;
    switch (id) {
        case EventId::GOLD_GAINED:
            popSuccessMessage();
            startFlight("coin", "sound/sfx_buy_gold.mp3");
            landIfNothingFlies();
            break;
        case EventId::GEMS_GAINED:
            popSuccessMessage();
            startFlight("gems", "sound/sfx_buy_gem.mp3");
            landIfNothingFlies();
            break;
        case EventId::PACK_PURCHASED:
            popSuccessMessage();
            onPackPurchased();
            break;
        default:
            RefreshGemAndGoldText();
            break;
    }
}

void ShopLayer::popSuccessMessage() {
    // Only the message that answered with this event: a store purchase sends it with nothing above
    // the shop, and the shop itself must stay.
    LayerManager* layers = LayerManager::getInstance();
    if (dynamic_cast<PopupFail*>(layers->getTopLayer()) && layers->isLayerInStack(this)) layers->popLayer();
}

void ShopLayer::onPackPurchased() {
    const PackPromo pack = ShopManager::getInstance()->FindPackPromo(_lastPromoName);
    if (_lastPromoCell && (pack.typePromo == "once" || pack.typePromo == "daily")) {
        // Greyed where it stands; the list is not rebuilt.
        if (auto* cell = _lastPromoCell->as<ui::UIComponent>()) {
            ShopWidgets::showPackSkeleton(cell->getChild("anim"), _lastPromoName, "shop", "inactive");
            if (ui::UIObject* price = cell->getChild("priceButton")) {
                price->setGrayed(true);
                price->setTouchable(false);
            }
        }
    }
    if (pack.rewardTypes.size() != 2) {
        // No flight brings the pack's currency (or takes the price): the wallet is written now.
        RefreshGemAndGoldText();
        InventoryManager* inventory = InventoryManager::getInstance();
        if (!pack.chestList.empty() && inventory->checkQuantiyChest()) inventory->openChest();
        return;
    }
    startFlight("coin", "sound/sfx_buy_gold.mp3");
    startFlight("gems", "sound/sfx_buy_gem.mp3");
    landIfNothingFlies();
}

void ShopLayer::landIfNothingFlies() {
    // Without a flight the currency still lands: the wallet is written at once.
    if (_flights == 0) RefreshGemAndGoldText();
}

void ShopLayer::startFlight(const char* skeletonName, const char* sound) {
    skeleton::SkeletonNode* flyer =
        _animGem ? Singleton<SpineManager>::_singleton->newAnim(skeletonName) : nullptr;
    skeleton::TrackEntry* arrival = flyer ? flyer->setAnimation(0, "animation", false) : nullptr;
    if (!arrival) {
        LOG_WARN("SHOP", "no \"%s\" flight to play", skeletonName);
        return;
    }
    ++_flights;
    engine::Node* holder = _animGem->getDisplayNode();
    flyer->setPosition(_animGem->getWidth() / 2.0f, _animGem->getHeight() / 2.0f);
    holder->addChild(flyer);

    // Where "goldBox" is, in the gem holder's space (its node's space: origin bottom left).
    engine::Vec2 target = flyer->getPosition();
    if (_goldBox) {
        const engine::Vec2 rootPoint =
            _goldBox->localToRoot({_goldBox->getWidth() / 2.0f, _goldBox->getHeight() / 2.0f});
        const engine::Vec2 local = _animGem->rootToLocal(rootPoint);
        target = engine::Vec2(local.x, _animGem->getHeight() - local.y);
    }
    arrival->setCompleteListener([this, flyer, sound, target](skeleton::TrackEntry&) {
        SoundUtils::playSound(sound);
        const skeleton::Animation* leave = flyer->findAnimation("animation2");
        if (leave) flyer->setAnimation(0, "animation2", false);
        // The wallet is written once the flight has arrived and its last animation has played.
        const float rest = std::max(0.0f, (leave ? leave->getDuration() : 0.0f) - kFlightSeconds);
        flyer->runAction(engine::Sequence::create(
            engine::MoveTo::create(kFlightSeconds, target), engine::DelayTime::create(rest),
            engine::CallFunc::create([this, flyer]() { endFlight(flyer); })));
    });
}

void ShopLayer::endFlight(engine::Node* flyer) {
    flyer->removeFromParent();
    if (_flights > 0) --_flights;
    if (_flights == 0) RefreshGemAndGoldText();
}
