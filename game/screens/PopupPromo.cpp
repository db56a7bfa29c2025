/*
 * Shows one promo pack and ends by purchase, close button or back key. initWithPack looks the pack
 * up by name, puts its skeleton and price on the view and connects the two buttons. The first way
 * out taken sets _closing, which the others check, so a second press or key does nothing. Leaving
 * without buying also sends WALLET_REFRESH, while buying pops the popup and then hands the pack's
 * name to ShopManager.
 */
#include "game/screens/PopupPromo.h"

#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/meta/ShopManager.h"
#include "game/screens/ShopWidgets.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"

namespace {
constexpr const char* kScene = "PromoPopUp";
constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kRemoveKey = "remove";
}  // namespace

PopupPromo* PopupPromo::create(const std::string& packName) {
    return engine::createInitialised(new PopupPromo(),
                                     [&packName](PopupPromo& popup) { return popup.initWithPack(packName); });
}

bool PopupPromo::initWithPack(const std::string& packName) {
    _packName = packName;
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    if (!view) {
        LOG_WARN("SHOP", "the UI component \"%s\" is missing; the offer shows nothing", kScene);
        // Still a success: the popup opens empty and the back key can close it.
        return true;
    }
    const PackPromo pack = ShopManager::getInstance()->FindPackPromo(packName);
    ShopWidgets::showPackSkeleton(ShopWidgets::find(view, "anim", kScene), packName, "mainmenu", "animation");
    ui::UIObject* price = ShopWidgets::find(view, "priceButton", kScene);
    ShopWidgets::writePackPrice(price, pack.priceType, pack.price);
    ui::UIObject* close = ShopWidgets::find(view, "closeButton", kScene);
    for (ui::UIObject* button : {price, close}) ShopWidgets::muteToolkitSound(button);
    if (price) price->onClick([this](ui::UITouchEvent&) { onBuy(); });
    if (close) close->onClick([this](ui::UITouchEvent&) { onClose(); });
    return true;
}

void PopupPromo::onBuy() {
    if (_closing) return;
    _closing = true;
    SoundUtils::playSound(kClickSound);
    // Popped first: the purchase's own popups go on top of the screen that opened the offer.
    const std::string name = _packName;
    // From here on only the local copy of the name is used, as the pop may destroy the popup and
    // _packName with it.
    close();
    ShopManager::getInstance()->PurchasePromoPack(name, false);
}

void PopupPromo::onClose() {
    if (_closing) return;
    _closing = true;
    SoundUtils::playSound(kClickSound);
    // Sent before close(), while the popup is sure to be alive.
    sendEvent(EventId::WALLET_REFRESH, nullptr);
    close();
}

bool PopupPromo::onBackPressed() {
    if (!_closing) {
        _closing = true;
        // Waits a frame so that the popup is not popped from inside its own key handler.
        scheduleOnce(
            [this](float) {
                sendEvent(EventId::WALLET_REFRESH, nullptr);
                close();
            },
            0.0f, kRemoveKey);
    }
    return false;
}

void PopupPromo::close() {
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this popup: popping whatever is on top could take the menu.
    if (layers->getTopLayer() == this) layers->popLayer();
}
