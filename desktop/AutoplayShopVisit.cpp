#include "desktop/AutoplayShopVisit.h"

#include "desktop/AutoplayLedger.h"
#include "desktop/AutoplayUpgrades.h"
#include "game/app/BaseLayer.h"
#include "game/app/LayerManager.h"
#include "game/meta/InventoryManager.h"
#include "game/screens/PopupFail.h"
#include "game/screens/ShopPopup.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIRoot.h"

namespace {

constexpr const char* kTag = "autoplay";
constexpr const char* kOkButton = "okButton";

}  // namespace

void AutoplayShopVisit::begin(BaseLayer* base, bool shopping) {
    _base = base;
    _shoppingOn = shopping;
    _busy = true;
    _clean = true;
    _heldTried = false;
    forgetPopup();
    _frames = 0;
    _purchases = 0;
    // Without the shop the visit is the armory and the skill screen alone, done at once.
    if (!_shoppingOn) {
        std::string bought;
        AutoplayUpgrades::upgradeEquipment(bought, &_ledger);
        note(bought);
        finish();
    }
}

std::string AutoplayShopVisit::takeNotes() {
    std::string notes;
    notes.swap(_notes);
    return notes;
}

void AutoplayShopVisit::note(const std::string& what) {
    if (what.empty()) return;
    if (!_notes.empty()) _notes += ", ";
    _notes += what;
}

void AutoplayShopVisit::step(BaseLayer* top) {
    if (!_busy) return;
    LayerManager* layers = LayerManager::getInstance();
    if (_popup != nullptr && !layers->isLayerInStack(_popup)) {
        _ledger.countPopupClosed();
        forgetPopup();
    }
    if (++_frames > kMostFrames) {
        LOG_WARN(kTag, "the shopping has waited %d frames on '%s'; it stops", kMostFrames,
                 top != nullptr ? top->getSceneName().c_str() : "(no screen)");
        _clean = false;
        finish();
        return;
    }
    if (top == _base) {
        buySome(top);
        return;
    }
    if (dynamic_cast<PopupFail*>(top) != nullptr || dynamic_cast<ShopPopup*>(top) != nullptr) {
        handlePopup(top);
        return;
    }
    LOG_WARN(kTag, "'%s' came up during the shopping; the shopping stops",
             top != nullptr ? top->getSceneName().c_str() : "(no screen)");
    _clean = false;
    finish();
}

void AutoplayShopVisit::buySome(BaseLayer* top) {
    LayerManager* layers = LayerManager::getInstance();
    for (int i = 0; i < kMostPerFrame; ++i) {
        std::string bought;
        _shopping.wearBetterItems(bought);
        AutoplayUpgrades::upgradeEquipment(bought, &_ledger, _shoppingOn ? _shopping.gradeToCatchUp() : -1);
        note(bought);
        if (!_shoppingOn) {
            finish();
            return;
        }
        InventoryManager* inventory = InventoryManager::getInstance();
        if (!_heldTried && inventory->checkQuantiyChest()) {
            // A pack's chests wait: the first opens with its reward popup; closing one opens the next.
            inventory->openChest();
            if (layers->getTopLayer() != top) return;
            _heldTried = true;  // nothing could be opened now; they stay held
            continue;
        }
        if (_purchases >= kMostPerVisit) {
            finish();
            return;
        }
        const AutoplayPurchase purchase = _shopping.choose();
        if (purchase.kind == AutoplayPurchase::Kind::NONE) {
            finish();
            return;
        }
        ++_purchases;
        std::string what;
        const bool paid = _shopping.buy(purchase, &_ledger, what);
        note(what);
        // A refusal the wallet did not foresee would only repeat: the shopping stops after its message.
        if (!paid) _shoppingOn = false;
        if (layers->getTopLayer() != top) return;
        if (!paid) {
            finish();
            return;
        }
    }
}

void AutoplayShopVisit::handlePopup(BaseLayer* popup) {
    if (popup != _popup) {
        forgetPopup();
        // Held while handled: a popup that went is never taken for a new one at the same address.
        popup->retain();
        _popup = popup;
        _popupFrames = 0;
        _pressedAt = -1;
        _ledger.countPopupOpened();
        if (dynamic_cast<ShopPopup*>(popup) != nullptr) _ledger.countHeldChestOpened();
    }
    auto* reward = dynamic_cast<ShopPopup*>(popup);
    if (reward != nullptr && reward->isBusy()) {
        _popupFrames = 0;  // the chest is still opening: the reading starts when it shows its item
        return;
    }
    ++_popupFrames;
    if (_pressedAt < 0) {
        if (_popupFrames < kReadFrames) return;
        _pressedAt = _popupFrames;
        if (tapOk(popup)) return;
        if (auto* message = dynamic_cast<PopupFail*>(popup)) message->onOk();
        if (reward != nullptr) reward->onOk();
        return;
    }
    if (_popupFrames - _pressedAt < kAnswerFrames) return;
    if (reward != nullptr) {
        // A reward closes itself (after its closing transition) and opens the next held chest:
        // pressed again until it goes.
        _pressedAt = -1;
        _popupFrames = kReadFrames - kAnswerFrames;
        return;
    }
    // A message still up after its OK: its answer is for the screen that opened it, which closes
    // it. Here the shopping opened it.
    LayerManager* layers = LayerManager::getInstance();
    if (layers->getTopLayer() == popup) layers->popLayer();
}

bool AutoplayShopVisit::tapOk(BaseLayer* popup) {
    ui::UIComponent* view = popup->getUIComponent();
    ui::UIObject* ok = view != nullptr ? view->getChild(kOkButton) : nullptr;
    ui::UIRoot* root = LayerManager::getInstance()->getUIRoot();
    if (ok == nullptr || root == nullptr || !ok->isVisible() || !ok->isTouchable()) return false;
    const engine::Vec2 centre = ok->localToRoot({ok->getWidth() / 2.0f, ok->getHeight() / 2.0f});
    // The root's space is top left, y down; the engine's bottom left, y up.
    const engine::Vec2 at(centre.x, root->getHeight() - centre.y);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(kTouchId, at);
    dispatcher->dispatchTouchEnded(kTouchId, at);
    return true;
}

void AutoplayShopVisit::forgetPopup() {
    if (_popup != nullptr) _popup->release();
    _popup = nullptr;
}

void AutoplayShopVisit::finish() {
    std::string bought;
    AutoplayUpgrades::spendSkillPoints(bought);
    note(bought);
    if (LayerManager::getInstance()->getTopLayer() != _base || _popup != nullptr) {
        LOG_WARN(kTag, "the shopping left '%s' on top of the result",
                 LayerManager::getInstance()->getTopLayer() != nullptr
                     ? LayerManager::getInstance()->getTopLayer()->getSceneName().c_str()
                     : "(no screen)");
        _clean = false;
    }
    forgetPopup();
    _busy = false;
}
