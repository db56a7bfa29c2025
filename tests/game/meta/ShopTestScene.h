// The shop's test scene: the popups' layer stack (a stand-in battle under whatever the shop pushes)
// with a small catalogue of the test's own (support items, four equipment kinds, the six shop files
// and the store's product table), a recorder of the sounds played and of the wallet and pack events,
// a wall clock the test sets, and local time in UTC.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/app/Commons.h"
#include "game/app/Event.h"
#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "game/app/JSONParser.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/screens/PopupFail.h"
#include "game/services/IapBridge.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/MainThreadQueue.h"
#include "tests/game/battle/support/BattleTestSupport.h"
#include "tests/game/screens/PopupTestScene.h"

namespace shop_test {

// The store's product table of the test catalogue: two gem packs and a promo pack for real money.
constexpr const char* kStoreProducts = R"({"android": {"iap": {"items": {
    "gem_real": {"id": "test.gem_real"}, "gem_real_big": {"id": "test.gem_real_big"},
    "store_pack": {"id": "test.store_pack"}}}}})";

// Every post of the wallet and pack events, in order.
class WalletEvents : public EventHandler {
public:
    static constexpr EventId kIds[] = {EventId::GOLD_GAINED, EventId::GEMS_GAINED, EventId::PACK_PURCHASED,
                                       EventId::WALLET_REFRESH};
    WalletEvents() {
        for (EventId id : kIds) attachEvent(id, *this);
    }
    ~WalletEvents() override {
        for (EventId id : kIds) detachEvent(id, *this);
    }
    void handleEvent(kel::Event* event) override { posts.push_back(event->getId()); }
    std::vector<EventId> posts;
};

class ShopScene : public popups::PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        const char* tz = std::getenv("TZ");
        _hadTz = tz != nullptr;
        if (tz) _previousTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        Commons::setClockForTesting([this] { return clock; });

        auto audio = std::make_unique<battle_test::RecordingAudio>();
        sounds = audio.get();
        engine::AudioEngine::setBackend(std::move(audio));

        writeCatalogue();
        // Configuration from the test's folder; the popups' package stays the resource root.
        TempSettingsFolder::searchIn({folder->dir()});
        // An empty slot keeps the counts an earlier test left in the manager.
        SaveManager::_singleton->setString(SaveKey::SUPPORT_ITEMS, "{}");
        SaveManager::_singleton->setString(SaveKey::CHESTS, "{}");
        InventoryManager::getInstance()->init();
        EquipmentManager::getInstance()->init();
        ShopManager::getInstance()->init();
        kelvra::iap::setStoreForTesting(nullptr);
        kelvra::iap::setPendingCheckForTesting(nullptr);
        kelvra::iap::init(kStoreProducts);
    }

    void TearDown() override {
        engine::MainThreadQueue::getInstance().drain();
        kelvra::iap::setStoreForTesting(nullptr);
        kelvra::iap::setPendingCheckForTesting(nullptr);
        kelvra::iap::resetForTesting();
        Commons::setClockForTesting(nullptr);
        if (_hadTz) {
            setenv("TZ", _previousTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        sounds = nullptr;
        PopupScene::TearDown();
        engine::AudioEngine::setBackend(nullptr);
    }

    // Writes a shop file (or any configuration) of the test's own.
    void write(const std::string& relative, const std::string& text) const { folder->write(relative, text); }

    static ShopManager& shop() { return *ShopManager::getInstance(); }
    static InventoryManager& inventory() { return *InventoryManager::getInstance(); }
    static EquipmentManager& equipment() { return *EquipmentManager::getInstance(); }

    // The sound files played since the last call.
    std::vector<std::string> takeSounds() {
        std::vector<std::string> played = std::move(sounds->played);
        sounds->played.clear();
        return played;
    }
    // The key of the message popup on top; empty when the top is something else.
    static std::string topMessage() {
        auto* popup = dynamic_cast<PopupFail*>(layers()->getTopLayer());
        return popup ? popup->getKey() : std::string();
    }
    static int held(const std::string& chest) { return inventory().getChestQuantity(chest); }
    static int items(SupportItem item) { return inventory().getItemQuantity(item); }
    static std::string saved(SaveKey key) { return SaveManager::_singleton->getString(key, ""); }
    // The local time (UTC here) of a calendar date, in seconds since the epoch.
    static std::time_t at(int year, int month, int day, int hour, int minute, int second) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        return timegm(&tm);
    }

    std::time_t clock = at(2026, 3, 5, 20, 0, 0);
    battle_test::RecordingAudio* sounds = nullptr;
    WalletEvents walletEvents;

private:
    void writeCatalogue() const {
        std::string itemsJson = "[";
        const char* names[] = {"item_heal1",       "item_shield1",  "item_atk_up1",   "item_guild_line1",
                               "item_holy_water1", "item_barrier1", "item_holy_atk1", "item_hawk1"};
        for (int i = 0; i < 8; ++i) {
            itemsJson +=
                std::string(i ? "," : "") + R"({"name": ")" + names[i] + R"(", "type": 0, "value": 1})";
        }
        write("configs/support_items.json", itemsJson + "]");
        // Bows of every rarity; hats of rarities 0 and 2; body armor only of rarity 3; no arrows.
        write("configs/bows.json", R"({"default": {}, "config": {"bow_01": {"rarity": 0, "atk": 1},
            "bow_02": {"rarity": 1, "atk": 2}, "bow_03": {"rarity": 2, "atk": 3},
            "bow_04": {"rarity": 3, "atk": 4}, "bow_05": {"rarity": 4, "atk": 5}}})");
        write("configs/head_armors.json",
              R"({"default": {}, "config": {"hat_01": {"rarity": 0}, "hat_02": {"rarity": 2}}})");
        write("configs/body_armors.json", R"({"default": {}, "config": {"armor_07": {"rarity": 3}}})");
        write("configs/arrows.json", R"({"default": {}, "config": {}})");
        write("configs/equipment_upgrade.json", R"({"stats_up": [], "level_up": [], "grade_up": []})");

        write("configs/gacha_rate.json", R"({"rate": [[70, 24, 5, 1, 0], [0, 100], [30, 20], [50, 50]]})");
        write("configs/chest.json", R"({"data": [
            {"name": "bow_chest", "price": 1000, "priceType": 0, "type": 0, "rarity": 0},
            {"name": "bow_gem_chest", "price": 9.99, "priceType": 1, "type": 0, "rarity": 1},
            {"name": "hat_chest", "price": 500, "priceType": 0, "type": 1, "rarity": 3},
            {"name": "armor_chest", "price": 500, "priceType": 0, "type": 2, "rarity": 3},
            {"name": "arrow_chest", "price": 500, "priceType": 0, "type": 3, "rarity": 0},
            {"name": "deep_chest", "price": 500, "priceType": 0, "type": 0, "rarity": 9},
            {"name": "real_chest", "price": 1.99, "priceType": 2, "type": 0, "rarity": 0}]})");
        write("configs/gold_pack.json", R"({"data": [
            {"name": "gold_small", "price": 10, "priceType": 1, "rewardType": 0, "quantity": 1000},
            {"name": "gold_odd", "price": 9.99, "priceType": 1, "rewardType": 0, "quantity": 500},
            {"name": "gold_refund", "price": -50, "priceType": 1, "rewardType": 0, "quantity": 100},
            {"name": "gold_taker", "price": 10, "priceType": 1, "rewardType": 0, "quantity": -1000},
            {"name": "gold_nothing", "price": 10, "priceType": 1, "rewardType": 3, "quantity": 1000}]})");
        write("configs/gem_pack.json", R"({"data": [
            {"name": "gem_real", "price": 0.99, "priceType": 2, "rewardType": 1, "quantity": 80},
            {"name": "gem_real_big", "price": 4.99, "priceType": 2, "rewardType": 1, "quantity": 500},
            {"name": "gem_for_gold", "price": 5000, "priceType": 0, "rewardType": 1, "quantity": 20}]})");
        write("configs/misc_pack.json", R"({"data": [
            {"name": "misc_heal", "price": 250, "priceType": 0, "quantity": 3, "itemType": 0},
            {"name": "misc_hawk", "price": 25.9, "priceType": 1, "quantity": 2, "itemType": 7},
            {"name": "misc_free", "price": 0, "priceType": 0, "quantity": 3, "itemType": 1},
            {"name": "misc_taker", "price": 100, "priceType": 0, "quantity": -5, "itemType": 0},
            {"name": "misc_refund", "price": -100, "priceType": 0, "quantity": 1, "itemType": 0},
            {"name": "misc_unknown_item", "price": 100, "priceType": 0, "quantity": 1, "itemType": 12}]})");
        // Listed by "index", not by the order of the file.
        write("configs/promo_pack.json", R"({"data": [
            {"index": 3, "name": "other_pack", "typePromo": "normal", "price": 100, "priceType": 0,
             "rewardType": [1], "quantity": [2], "itemList": [], "itemQuantity": [], "chestList": [], "chestQuantity": []},
            {"index": 1, "name": "once_pack", "typePromo": "once", "price": 1000, "priceType": 0,
             "rewardType": [0, 1], "quantity": [500, 5], "itemList": [0, 3], "itemQuantity": [2, 1],
             "chestList": ["bow_chest"], "chestQuantity": [1]},
            {"index": 4, "name": "store_pack", "typePromo": "once", "price": 1.99, "priceType": 2,
             "rewardType": [1], "quantity": [100], "itemList": [7], "itemQuantity": [1],
             "chestList": ["bow_chest"], "chestQuantity": [2]},
            {"index": 2, "name": "daily_pack", "typePromo": "daily", "price": 30, "priceType": 1,
             "rewardType": [0], "quantity": [300], "itemList": [], "itemQuantity": [], "chestList": [], "chestQuantity": []}]})");
        for (const char* sound : {"sound/sfx_buy_fail.mp3", "sound/sfx_click.mp3"}) write(sound, "ID3");
    }

    bool _hadTz = false;
    std::string _previousTz;
};

}  // namespace shop_test
