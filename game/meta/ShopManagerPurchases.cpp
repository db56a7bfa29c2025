// The shop's purchases of currency packs, support items and chests, with the chest's draw.
#include <vector>

#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/Utils.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/meta/ShopWallet.h"
#include "game/save/SaveTransaction.h"
#include "game/screens/PopupFail.h"
#include "game/services/Analytics.h"
#include "game/services/IapBridge.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kTag = "SHOP";
constexpr const char* kFailSound = "sound/sfx_buy_fail.mp3";
constexpr int kDrawRange = 100;  // a chest's draw is an integer from 0 to 99

void showMessage(const std::string& key, bool flag, EventId id) {
    LayerManager::getInstance()->pushLayer(PopupFail::create(key, flag, id));
}

// The key that says which currency was short.
const char* notEnoughKey(int currency) {
    return currency == ShopWallet::kGems ? "not_enough_resource_2" : "not_enough_resource";
}

EventId gainedEvent(int rewardType) {
    return rewardType == ShopWallet::kGems ? EventId::GEMS_GAINED : EventId::GOLD_GAINED;
}

// The item rarity draw `r` lands on: the first index whose running sum of weights passes r; 0 when
// none does (a row summing to less than 100 gives its rest to rarity 0).
int walkRow(const engine::ValueVector& row, int r) {
    long long sum = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        sum += row[i].asInt();
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

// How many of the 100 draws land on each item rarity, exactly as the walk gives them.
std::vector<int> landings(const engine::ValueVector& row) {
    std::vector<int> counts(row.empty() ? 1 : row.size(), 0);
    for (int r = 0; r < kDrawRange; ++r) ++counts[static_cast<size_t>(walkRow(row, r))];
    return counts;
}

bool hasItemOfRarity(int type, int rarity) {
    const auto& catalogue = EquipmentManager::getInstance()->getListItem(static_cast<EquipmentType>(type));
    for (const auto& [id, entry] : catalogue) {
        if (Utils::getInt(entry.asValueMap(), "rarity", 0) == rarity) return true;
    }
    return false;
}

// The landings of the rarities that have items of the kind; the others count 0.
std::vector<int> drawableLandings(const engine::ValueVector& row, int type, int& total) {
    std::vector<int> counts = landings(row);
    total = 0;
    for (size_t rarity = 0; rarity < counts.size(); ++rarity) {
        if (counts[rarity] > 0 && !hasItemOfRarity(type, static_cast<int>(rarity))) counts[rarity] = 0;
        total += counts[rarity];
    }
    return counts;
}

}  // namespace

void ShopManager::PurchasePack(const std::string& name, PackType type) {
    const PackInfo pack = FindPack(name, type);
    _lastPack = pack;
    // A pack that would pay nothing (unknown, a negative amount, no such currency) is not sold.
    const bool paysSomething = !pack.name.empty() && pack.quantity > 0 &&
                               (pack.rewardType == ShopWallet::kGold || pack.rewardType == ShopWallet::kGems);
    if (pack.priceType == ShopWallet::kRealMoney) {
        if (!paysSomething) {
            LOG_WARN(kTag, "pack \"%s\" pays nothing; not sent to the store", name.c_str());
            finishStorePack(pack, false, "purchase_fail");
            return;
        }
        // The answer uses the offer as it is now: a later tap must not change what this one pays.
        kelvra::iap::purchase(name, [pack](bool success, const std::string& message) {
            ShopManager::getInstance()->finishStorePack(pack, success, message);
        });
        return;
    }
    if (!paysSomething || ShopWallet::wholePrice(pack.price) < 0 ||
        (pack.priceType != ShopWallet::kGold && pack.priceType != ShopWallet::kGems)) {
        LOG_WARN(kTag, "pack \"%s\" cannot be sold as it is written; nothing charged", name.c_str());
        SoundUtils::playSound(kFailSound);
        showMessage("purchase_fail", false, EventId::NO_EVENT);
        return;
    }
    // A wallet already at its top could not take the reward: the price would buy nothing.
    if (!ShopWallet::canReceive(pack.rewardType, pack.quantity)) {
        SoundUtils::playSound(kFailSound);
        showMessage("purchase_fail", false, EventId::NO_EVENT);
        return;
    }
    // The price and what it buys go into the save as one change.
    SaveTransaction purchase;
    if (!ShopWallet::charge(pack.priceType, pack.price)) {
        SoundUtils::playSound(kFailSound);
        showMessage(notEnoughKey(pack.priceType), false, EventId::NO_EVENT);
        return;
    }
    ShopWallet::receive(pack.rewardType, pack.quantity);
    showMessage("purchase_success", true, gainedEvent(pack.rewardType));
}

void ShopManager::finishStorePack(const PackInfo& pack, bool success, const std::string& message) {
    if (!success) {
        // The player is told why, as for a promo pack: a fail sound alone says nothing.
        if (isShownStoreFailure(message)) showMessage(message, false, EventId::NO_EVENT);
        Analytics::Event::buyPack(pack.name, 0, 0);
        sendEvent(EventId::WALLET_REFRESH, nullptr);
        SoundUtils::playSound(kFailSound);
        return;
    }
    Analytics::Event::buyPack(pack.name, 1, 0);
    Analytics::AppsFlyer::purchased(pack.name);
    if (!ShopWallet::receive(pack.rewardType, pack.quantity))
        LOG_WARN(kTag, "pack \"%s\" was paid but the wallet cannot take %d more", pack.name.c_str(),
                 pack.quantity);
    sendEvent(gainedEvent(pack.rewardType), nullptr);
}

bool ShopManager::PurchaseItem(const std::string& name) {
    const ItemPack item = FindItem(name);
    if (item.price == 0.0f) return false;  // unknown, or not for sale
    // No store sells support items, and an item nobody can hold would be paid for nothing.
    const bool sellable =
        (item.priceType == ShopWallet::kGold || item.priceType == ShopWallet::kGems) && item.quantity > 0 &&
        !InventoryManager::getInstance()->getItemInfo(static_cast<SupportItem>(item.itemType)).name.empty();
    if (!sellable) {
        LOG_WARN(kTag, "support item offer \"%s\" cannot be sold as it is written; nothing charged",
                 name.c_str());
        return false;
    }
    SaveTransaction purchase;
    if (!ShopWallet::charge(item.priceType, item.price)) return false;
    InventoryManager::getInstance()->addItem(static_cast<SupportItem>(item.itemType), item.quantity);
    return true;
}

engine::ValueMap ShopManager::PurchaseChest(const std::string& name, bool free) {
    const Chestpack chest = FindChest(name);
    engine::ValueMap result;
    if (!free && chest.priceType != ShopWallet::kGold && chest.priceType != ShopWallet::kGems) {
        // No store sells chests: drawing one on a real-money price would give it away.
        LOG_WARN(kTag, "chest \"%s\" is not priced in gold or gems; not sold", name.c_str());
        return result;
    }
    // Checked before charging: the player must not pay for a chest that can give nothing.
    if (!canDraw(chest.rarity, chest.type)) {
        if (!chest.name.empty())
            LOG_WARN(kTag, "chest \"%s\" has no item to give; nothing charged", name.c_str());
        return result;
    }
    SaveTransaction purchase;
    if (!free && !ShopWallet::charge(chest.priceType, chest.price)) return result;

    const int rarity = drawItemRarity(chest.rarity, chest.type);
    EquipmentManager* equipment = EquipmentManager::getInstance();
    const auto type = static_cast<EquipmentType>(chest.type);
    const engine::ValueMap items = equipment->getItemListByRariry(rarity, type);
    int pick = Random::rangeInt(0, static_cast<int>(items.size()) - 1);
    for (const auto& [id, entry] : items) {
        if (pick-- > 0) continue;
        result = entry.asValueMap();
        result["name"] = engine::Value(id);
        equipment->unlockOrAddItem(id, type);
        break;
    }
    return result;
}

const engine::ValueVector* ShopManager::rateRow(int chestRarity) const {
    if (chestRarity < 0 || static_cast<size_t>(chestRarity) >= _rates.size()) return nullptr;
    return &_rates[static_cast<size_t>(chestRarity)].asValueVector();
}

bool ShopManager::canDraw(int chestRarity, int type) const {
    const engine::ValueVector* row = rateRow(chestRarity);
    if (row == nullptr || type < 0 || type >= kEquipmentTypeCount) return false;
    int total = 0;
    drawableLandings(*row, type, total);
    return total > 0;
}

int ShopManager::drawItemRarity(int chestRarity, int type) {
    const engine::ValueVector* row = rateRow(chestRarity);
    if (row == nullptr || type < 0 || type >= kEquipmentTypeCount) return -1;
    const int rarity = walkRow(*row, Random::rangeInt(0, kDrawRange - 1));
    if (hasItemOfRarity(type, rarity)) return rarity;

    // The drawn rarity has no item of this kind: draw again among those that have, keeping their
    // odds to each other as the row gives them.
    int total = 0;
    const std::vector<int> counts = drawableLandings(*row, type, total);
    if (total == 0) return -1;
    int r = Random::rangeInt(0, total - 1);
    for (size_t i = 0; i < counts.size(); ++i) {
        if (r < counts[i]) return static_cast<int>(i);
        r -= counts[i];
    }
    return -1;
}
