// The shop's purchases: the question before anything paid from the wallet, the purchase itself
// through the shop manager, and what the screen shows of its outcome.
#include <cstdio>

#include "game/app/Commons.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/screens/ConfirmPopup.h"
#include "game/screens/PopupFail.h"
#include "game/screens/ShopLayer.h"
#include "game/screens/ShopPopup.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/IapBridge.h"
#include "platform/ui/UIComponent.h"

namespace {

constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kFailSound = "sound/sfx_buy_fail.mp3";
constexpr const char* kPurchaseKey = "purchase";

// The refusal of a charge in that currency.
const char* notEnough(int priceType) {
    return priceType == 1 ? "not_enough_resource_2" : "not_enough_resource";
}

// Whether the wallet holds the price (charged whole).
bool affordable(const PackInfo& offer) {
    const int price = static_cast<int>(offer.price);
    switch (offer.priceType) {
        case 0:
            return Commons::getCurrentGold() >= price;
        case 1:
            return Commons::getCurrentGem() >= price;
        default:
            return true;
    }
}

}  // namespace

void ShopLayer::nextFrame(const std::string& key, std::function<void()> action) {
    scheduleOnce([action = std::move(action)](float) { action(); }, 0.0f, key);
}

void ShopLayer::askToConfirm(std::function<void()> yes, std::function<void()> no) {
    ConfirmPopup* question = ConfirmPopup::create(ShopWidgets::language("confirm_purchase"));
    if (!question) {
        // Nothing to ask with: the purchase is not made, and what was prepared for it is undone.
        if (no) no();
        return;
    }
    // Each answer takes the question away first: the shop below is running again when it acts.
    auto answer = [question](const std::function<void()>& action) {
        return [question, action]() {
            LayerManager* layers = LayerManager::getInstance();
            if (layers->getTopLayer() == question) layers->popLayer();
            if (action) action();
        };
    };
    question->setYesNoActionCallback(answer(yes), answer(no));
    LayerManager::getInstance()->pushLayer(question);
}

void ShopLayer::showRefusal(const std::string& key) {
    SoundUtils::playSound(kFailSound);
    LayerManager::getInstance()->pushLayer(PopupFail::create(key, false, EventId::NO_EVENT));
}

void ShopLayer::onClickCurrencyPack(const std::string& name, PackType type) {
    if (!takesTaps()) return;
    SoundUtils::playSound(kClickSound);
    _lastPackName = name;
    _lastPackType = type;
    const PackInfo pack = ShopManager::getInstance()->FindPack(name, type);
    showHolders();
    if (pack.priceType == static_cast<int>(CurrencyType::REAL_MONEY)) {
        // The store's own dialog asks the player; the holders stay until the store answers.
        scheduleOnce([name, type](float) { ShopManager::getInstance()->PurchasePack(name, type); },
                     kPurchaseDelay, kPurchaseKey);
        return;
    }
    // Paid from the wallet, on either tab: asked first. The manager shows the outcome.
    _askingToBuy = true;
    askToConfirm(
        [this, name, type]() {
            nextFrame(kPurchaseKey, [this, name, type]() {
                hideHolders();
                ShopManager::getInstance()->PurchasePack(name, type);
            });
        },
        [this]() { hideHolders(); });
}

void ShopLayer::onClickItem(const std::string& name) {
    if (!takesTaps()) return;
    SoundUtils::playSound(kClickSound);
    askToConfirm(
        [this, name]() {
            nextFrame(kPurchaseKey, [this, name]() {
                ShopManager* shop = ShopManager::getInstance();
                const ItemPack item = shop->FindItem(name);
                if (shop->PurchaseItem(name)) {
                    RefreshGemAndGoldText();
                    SoundUtils::playSound("sound/sfx_buy_gem.mp3");
                    LayerManager::getInstance()->pushLayer(
                        PopupFail::create("purchase_success", false, EventId::NO_EVENT));
                    return;
                }
                // A free or unknown item is refused as gold-priced (priceType 0).
                showRefusal(item.priceType == 1 || item.priceType == 0 ? notEnough(item.priceType)
                                                                       : "purchase_fail");
            });
        },
        nullptr);
}

void ShopLayer::onClickItemChest(const std::string& name, ui::UIObject* cell) {
    if (!takesTaps()) return;
    SoundUtils::playSound(kClickSound);
    if (InventoryManager::getInstance()->getChestQuantity(name) > 0) {
        openHeldChest(name, cell);
        return;
    }
    askToConfirm([this, name]() { nextFrame(kPurchaseKey, [this, name]() { buyChest(name); }); }, nullptr);
}

void ShopLayer::buyChest(const std::string& name) {
    ShopManager* shop = ShopManager::getInstance();
    const Chestpack chest = shop->FindChest(name);
    const bool couldPay = affordable(chest);
    engine::ValueMap reward = shop->PurchaseChest(name, false);
    if (reward.empty()) {
        // A refusal names the currency only when the wallet was short; a chest that could not be
        // drawn (its price handed back) failed for another reason.
        showRefusal(couldPay ? "purchase_fail" : notEnough(chest.priceType == 0 ? 0 : 1));
        return;
    }
    reward["key"] = engine::Value(name);
    RefreshGemAndGoldText();
    LayerManager::getInstance()->pushLayer(ShopPopup::create(reward, 1, false, false));
}

void ShopLayer::openHeldChest(const std::string& name, ui::UIObject* cell) {
    // Drawn before the chest is taken: a chest that gives nothing stays held.
    engine::ValueMap reward = ShopManager::getInstance()->PurchaseChest(name, true);
    if (reward.empty()) {
        showRefusal("purchase_fail");
        return;
    }
    const int left = InventoryManager::getInstance()->useChest(name);
    if (auto* component = cell ? cell->as<ui::UIComponent>() : nullptr) {
        if (left > 0) {
            char count[16];
            std::snprintf(count, sizeof count, "x %d", left);
            ShopWidgets::setText(component->getChild("itemValue"), count);
        } else {
            const Chestpack chest = ShopManager::getInstance()->FindChest(name);
            writePrice(component, static_cast<CurrencyType>(chest.priceType), chest.price);
            ShopWidgets::show(component->getChild("itemValue"), false);
        }
    }
    reward["key"] = engine::Value(name);
    LayerManager::getInstance()->pushLayer(ShopPopup::create(reward, 1, false, false));
}

void ShopLayer::onClickPromoPack(ui::UIObject* cell, const std::string& name) {
    if (!takesTaps()) return;
    showHolders();
    _lastPromoCell = cell;
    _lastPromoName = name;
    SoundUtils::playSound(kClickSound);
    scheduleOnce(
        [this, name](float) {
            ShopManager* shop = ShopManager::getInstance();
            const PackPromo pack = shop->FindPackPromo(name);
            shop->PurchasePromoPack(name, true);
            // Paid from the wallet, the outcome is on screen already (the success message answers
            // with the pack's event later). Only a purchase the store is still answering keeps the
            // holders: a store pack refused before the store was asked (bought meanwhile, not on
            // sale) gets no answer that would hide them.
            const bool storeAnswers = pack.priceType == static_cast<int>(CurrencyType::REAL_MONEY) &&
                                      (kelvra::iap::isPurchaseInProgress() || _flights > 0);
            if (!storeAnswers) hideHolders();
        },
        kPurchaseDelay, kPurchaseKey);
}
