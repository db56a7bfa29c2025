// The shop's promo packs: which are on sale and when a daily one comes back, their purchase, the
// grant of their contents, and the grant of store purchases nobody waited for.
#include <cctype>
#include <cstdlib>
#include <ctime>

#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/Utils.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/meta/ShopWallet.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTransaction.h"
#include "game/screens/PopupFail.h"
#include "game/services/Analytics.h"
#include "game/services/IapBridge.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kTag = "SHOP";
constexpr const char* kFailSound = "sound/sfx_buy_fail.mp3";
constexpr int kSecondsPerDay = 86400;

void showMessage(const std::string& key, bool flag, EventId id) {
    LayerManager::getInstance()->pushLayer(PopupFail::create(key, flag, id));
}

// The stored time of the last daily pack bought; false when none is stored or it is unreadable.
bool dailyPurchaseTime(std::time_t& time) {
    const std::string stored = SaveManager::_singleton->getString(SaveKey::DAILY_PROMO_TIME, "");
    const size_t first = !stored.empty() && stored[0] == '-' ? 1 : 0;
    if (stored.size() <= first || !std::isdigit(static_cast<unsigned char>(stored[first]))) return false;
    time = static_cast<std::time_t>(std::strtoll(stored.c_str(), nullptr, 10));
    return true;
}

// Whether two times fall on the same local calendar day (same year too: a pack bought on this date
// last year is not bought today).
bool sameLocalDay(std::time_t a, std::time_t b) {
    std::tm dayA{};
    std::tm dayB{};
    if (localtime_r(&a, &dayA) == nullptr || localtime_r(&b, &dayB) == nullptr) return false;
    return dayA.tm_year == dayB.tm_year && dayA.tm_yday == dayB.tm_yday;
}

// Seconds until the next local midnight, counted on the calendar: a day on which the clocks go
// forward or back lasts 23 or 25 hours, and the countdown must reach 0 at midnight all the same.
int secondsToMidnight(std::time_t now) {
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    std::tm midnight = local;
    midnight.tm_mday += 1;
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    midnight.tm_isdst = -1;  // whatever the clocks say at that midnight
    const std::time_t next = std::mktime(&midnight);
    if (next == static_cast<std::time_t>(-1) || next <= now || next - now > 2 * kSecondsPerDay) {
        return kSecondsPerDay - local.tm_hour * 3600 - local.tm_min * 60 - local.tm_sec;
    }
    return static_cast<int>(next - now);
}

// The i-th amount of a list paired with another; 0 when the list is shorter.
int amountAt(const engine::ValueVector& amounts, size_t i) {
    return i < amounts.size() ? amounts[i].asInt() : 0;
}

// Whether anything of the pack would take from the player instead of giving.
bool hasNegativeAmount(const PackPromo& pack) {
    for (const engine::ValueVector* list : {&pack.quantities, &pack.itemQuantities, &pack.chestQuantities}) {
        for (const engine::Value& amount : *list) {
            if (amount.asInt() < 0) return true;
        }
    }
    return false;
}

}  // namespace

int ShopManager::promoWaitSeconds(const std::string& name, const std::string& typePromo,
                                  bool hideDailyBoughtToday) const {
    if (!isPromoBought(name)) return 0;
    if (typePromo == "once") return -1;
    if (typePromo != "daily") return 0;
    std::time_t bought = 0;
    // Bought, but with no time kept (a damaged save): on sale again rather than lost for good.
    if (!dailyPurchaseTime(bought)) return 0;
    const std::time_t now = Commons::now();
    if (!sameLocalDay(bought, now)) return 0;
    return hideDailyBoughtToday ? -1 : secondsToMidnight(now);
}

engine::ValueVector ShopManager::GetListPackPromo(bool hideDailyBoughtToday) const {
    engine::ValueVector list;
    const int count = static_cast<int>(_promos.size());
    for (int index = 1; index <= count; ++index) {
        for (const engine::Value& entry : _promos) {
            const engine::ValueMap& map = entry.asValueMap();
            if (Utils::getInt(map, "index", 0) != index) continue;
            const std::string name = Utils::getString(map, "name", "");
            const int wait =
                promoWaitSeconds(name, Utils::getString(map, "typePromo", ""), hideDailyBoughtToday);
            if (wait >= 0) {
                engine::ValueMap item;
                item["packName"] = engine::Value(name);
                item["time"] = engine::Value(wait);
                list.emplace_back(std::move(item));
            }
            break;
        }
    }
    return list;
}

int ShopManager::CheckTimeReset() const {
    std::time_t bought = 0;
    const std::time_t now = Commons::now();
    if (!dailyPurchaseTime(bought) || !sameLocalDay(bought, now)) return 0;
    return secondsToMidnight(now);
}

void ShopManager::PurchasePromoPack(const std::string& name, bool) {
    const PackPromo pack = FindPackPromo(name);
    const bool knownCurrency = pack.priceType == ShopWallet::kGold || pack.priceType == ShopWallet::kGems ||
                               pack.priceType == ShopWallet::kRealMoney;
    if (pack.name.empty() || !knownCurrency || ShopWallet::wholePrice(pack.price) < 0 ||
        hasNegativeAmount(pack)) {
        LOG_WARN(kTag, "promo pack \"%s\" cannot be sold as it is written; nothing charged", name.c_str());
        SoundUtils::playSound(kFailSound);
        showMessage("purchase_fail", false, EventId::NO_EVENT);
        return;
    }
    // A screen opened before the pack went off sale (or a second tap) must not sell it again.
    if (promoWaitSeconds(pack.name, pack.typePromo, false) != 0) {
        SoundUtils::playSound(kFailSound);
        showMessage("purchase_fail", false, EventId::NO_EVENT);
        return;
    }
    if (pack.priceType == ShopWallet::kRealMoney) {
        kelvra::iap::purchase(name, [pack](bool success, const std::string& message) {
            ShopManager::getInstance()->finishStorePromo(pack, success, message);
        });
        return;
    }
    // The price and everything the pack holds go into the save as one change.
    SaveTransaction purchase;
    if (!ShopWallet::charge(pack.priceType, pack.price)) {
        SoundUtils::playSound(kFailSound);
        showMessage(pack.priceType == ShopWallet::kGems ? "not_enough_resource_2" : "not_enough_resource",
                    false, EventId::NO_EVENT);
        return;
    }
    grantPromo(pack);
    showMessage("purchase_success", true, EventId::PACK_PURCHASED);
}

bool ShopManager::isShownStoreFailure(const std::string& message) {
    return message == "no_internet" || message == "try_again_later" || message == "item_unavailable" ||
           message == "billing_unavailable";
}

void ShopManager::finishStorePromo(const PackPromo& pack, bool success, const std::string& message) {
    if (success) {
        Analytics::Event::buyPack(pack.name, 1, 0);
        Analytics::AppsFlyer::purchased(pack.name);
        grantPromo(pack);
        sendEvent(EventId::PACK_PURCHASED, nullptr);
        return;
    }
    if (isShownStoreFailure(message)) showMessage(message, false, EventId::NO_EVENT);
    sendEvent(EventId::WALLET_REFRESH, nullptr);
    SoundUtils::playSound(kFailSound);
    Analytics::Event::buyPack(pack.name, 0, 0);
}

void ShopManager::grantPromo(const PackPromo& pack) {
    SaveTransaction grant;
    for (size_t i = 0; i < pack.rewardTypes.size(); ++i) {
        const int amount = amountAt(pack.quantities, i);
        const int currency = pack.rewardTypes[i].asInt();
        if (currency != ShopWallet::kGold && currency != ShopWallet::kGems) continue;
        if (!ShopWallet::receive(currency, amount))
            LOG_WARN(kTag, "promo pack \"%s\": %d of currency %d not added", pack.name.c_str(), amount,
                     currency);
    }
    if (pack.typePromo == "daily") {
        SaveManager::_singleton->setString(SaveKey::DAILY_PROMO_TIME,
                                           std::to_string(static_cast<long long>(Commons::now())));
    }
    InventoryManager* inventory = InventoryManager::getInstance();
    for (size_t i = 0; i < pack.itemList.size(); ++i) {
        const int amount = amountAt(pack.itemQuantities, i);
        if (amount > 0) inventory->addItem(static_cast<SupportItem>(pack.itemList[i].asInt()), amount);
    }
    for (size_t i = 0; i < pack.chestList.size(); ++i) {
        const int amount = amountAt(pack.chestQuantities, i);
        if (amount > 0) inventory->addChest(pack.chestList[i].asString(), amount);
    }
    if (!isPromoBought(pack.name)) {
        _boughtPromos[pack.name] = engine::Value(1);
        saveBoughtPromos();
    }
}

void ShopManager::PendingPack(const std::string& name) {
    const PackInfo gems = FindPack(name, PackType::GEM_PACK);
    if (gems.price != 0.0f) {
        if (!ShopWallet::receive(gems.rewardType, gems.quantity))
            LOG_WARN(kTag, "pack \"%s\" was paid but %d of currency %d could not be added", name.c_str(),
                     gems.quantity, gems.rewardType);
    } else {
        PackPromo pack = FindPackPromo(name);
        pack.name = name;  // an unknown name grants nothing but is still counted as bought
        grantPromo(pack);
    }
    _pendingGranted = true;
}
