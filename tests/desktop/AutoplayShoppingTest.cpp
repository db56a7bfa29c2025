// The autoplay's shopping on a small catalogue of the test's own: what it buys with a given wallet
// and equipment, the better item it wears, and a visit that opens a promo pack's message and its
// chests' reward popups over the result and closes every one, booking what the wallet did.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "desktop/AutoplayLedger.h"
#include "desktop/AutoplayShopVisit.h"
#include "desktop/AutoplayShopping.h"
#include "game/app/Commons.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/save/SaveManager.h"
#include "tests/game/screens/PopupTestScene.h"

namespace {

using Kind = AutoplayPurchase::Kind;

// Bows of rarity 0 (two), 1 and 2; one item of rarity 0 of each other kind. Bronze chests give
// rarity 0, silver half 0 and half 1, the gem chest rarity 2. A grade-up takes one duplicate and
// 100 gold to grade 1, then gems (10, 20, ...). Levels cost 10 gold.
class AutoplayShoppingTest : public popups::PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        writeCatalogue();
        TempSettingsFolder::searchIn({folder->dir()});
        SaveManager::_singleton->setString(SaveKey::SUPPORT_ITEMS, "{}");
        SaveManager::_singleton->setString(SaveKey::CHESTS, "{}");
        SaveManager::_singleton->setString(SaveKey::BOUGHT_PROMOS, "");
        reload();
    }

    void TearDown() override {
        // The shop's chest opener stays with the inventory; the next test's shop sets its own.
        engine::MainThreadQueue::getInstance().drain();
        PopupScene::TearDown();
    }

    static void reload() {
        InventoryManager::getInstance()->init();
        EquipmentManager::getInstance()->init();
        ShopManager::getInstance()->init();
    }

    // The bow the player owns and wears at a grade, level and duplicates; the other kinds' starting
    // items at grade 0 level 3, waiting on nothing.
    static void ownBow(int grade, int level, int duplicates, const std::string& extra = "") {
        const std::string bow = R"("bow_01": {"duplicate": )" + std::to_string(duplicates) +
                                R"(, "grade": )" + std::to_string(grade) + R"(, "level": )" +
                                std::to_string(level) + "}";
        SaveManager::_singleton->setString(SaveKey::OWNED_EQUIPMENT,
                                           "[{" + bow + (extra.empty() ? "" : ", " + extra) +
                                               R"(}, {"hat_01": {"duplicate": 0, "grade": 0, "level": 3}},)"
                                               R"( {"armor_01": {"duplicate": 0, "grade": 0, "level": 3}},)"
                                               R"( {"arrow_01": {"duplicate": 0, "grade": 0, "level": 3}}])");
        SaveManager::_singleton->setString(SaveKey::EQUIPPED_BOW, "bow_01");
        EquipmentManager::getInstance()->init();
    }

    static void stock(int heals, int attacks) {
        InventoryManager::getInstance()->addItem(SupportItem::HEAL, heals);
        InventoryManager::getInstance()->addItem(SupportItem::ATTACK, attacks);
    }

    void writeCatalogue() const {
        std::string items = "[";
        const char* names[] = {"item_heal1",       "item_shield1",  "item_atk_up1",   "item_guild_line1",
                               "item_holy_water1", "item_barrier1", "item_holy_atk1", "item_hawk1"};
        for (int i = 0; i < 8; ++i) {
            items += std::string(i ? "," : "") + R"({"name": ")" + names[i] + R"(", "type": 0, "value": 1})";
        }
        folder->write("configs/support_items.json", items + "]");
        folder->write("configs/bows.json", R"({"default": {}, "config": {"bow_01": {"rarity": 0, "atk": 1},
            "bow_02": {"rarity": 0, "atk": 1}, "bow_03": {"rarity": 1, "atk": 2}, "bow_04": {"rarity": 2, "atk": 3}}})");
        folder->write("configs/head_armors.json", R"({"default": {}, "config": {"hat_01": {"rarity": 0}}})");
        folder->write("configs/body_armors.json",
                      R"({"default": {}, "config": {"armor_01": {"rarity": 0}}})");
        folder->write("configs/arrows.json", R"({"default": {}, "config": {"arrow_01": {"rarity": 0}}})");
        std::string levels;
        for (int grade = 0; grade < 6; ++grade) {
            levels += std::string(grade ? "," : "") +
                      R"({"currency": 0, "price": [10,10,10,10,10,10,10,10,10,10]})";
        }
        folder->write("configs/equipment_upgrade.json", R"({"stats_up": [], "level_up": [)" + levels +
                                                            R"(], "grade_up": [
            {"currency": 0, "price": 100, "item_cost": 1}, {"currency": 1, "price": 10, "item_cost": 1},
            {"currency": 1, "price": 20, "item_cost": 2}, {"currency": 1, "price": 30, "item_cost": 2},
            {"currency": 1, "price": 40, "item_cost": 3}]})");
        folder->write("configs/gacha_rate.json", R"({"rate": [[100, 0, 0], [50, 50, 0], [0, 0, 100]]})");
        folder->write("configs/chest.json", R"({"data": [
            {"name": "bow_bronze_chest", "price": 200, "priceType": 0, "type": 0, "rarity": 0},
            {"name": "bow_silver_chest", "price": 600, "priceType": 0, "type": 0, "rarity": 1},
            {"name": "bow_gold_chest", "price": 10, "priceType": 1, "type": 0, "rarity": 2},
            {"name": "hat_bronze_chest", "price": 200, "priceType": 0, "type": 1, "rarity": 0}]})");
        folder->write("configs/gold_pack.json", R"({"data": [
            {"name": "gold_pack_1", "price": 10, "priceType": 1, "rewardType": 0, "quantity": 1000}]})");
        folder->write("configs/gem_pack.json", R"({"data": [
            {"name": "gem_pack_1", "price": 0.99, "priceType": 2, "rewardType": 1, "quantity": 80},
            {"name": "gem_pack_5", "price": 1000, "priceType": 0, "rewardType": 1, "quantity": 20}]})");
        folder->write("configs/misc_pack.json", R"({"data": [
            {"name": "misc_heal", "price": 100, "priceType": 0, "quantity": 3, "itemType": 0},
            {"name": "misc_attack", "price": 150, "priceType": 0, "quantity": 3, "itemType": 2},
            {"name": "misc_hawk", "price": 10, "priceType": 1, "quantity": 2, "itemType": 7}]})");
        // Gold is worth 50 a gem (the gem pack): the supply pack's gems come at 10 gold each once its
        // two chests are counted; the hero pack is worth 2500 gold for 20 gems. The daily pack is
        // the best deal of all, and never bought: it would tie the run to the wall clock.
        folder->write("configs/promo_pack.json", R"({"data": [
            {"index": 1, "name": "supply_pack", "typePromo": "once", "price": 500, "priceType": 0,
             "rewardType": [1], "quantity": [10], "itemList": [], "itemQuantity": [],
             "chestList": ["bow_bronze_chest"], "chestQuantity": [2]},
            {"index": 2, "name": "hero_pack", "typePromo": "once", "price": 20, "priceType": 1,
             "rewardType": [0], "quantity": [2000], "itemList": [], "itemQuantity": [],
             "chestList": ["bow_gold_chest"], "chestQuantity": [1]},
            {"index": 3, "name": "starter_pack", "typePromo": "once", "price": 1.99, "priceType": 2,
             "rewardType": [1], "quantity": [500], "itemList": [], "itemQuantity": [],
             "chestList": [], "chestQuantity": []},
            {"index": 4, "name": "daily_pack", "typePromo": "daily", "price": 100, "priceType": 0,
             "rewardType": [0, 1], "quantity": [5000, 50], "itemList": [], "itemQuantity": [],
             "chestList": [], "chestQuantity": []}]})");
        for (const char* sound : {"sound/sfx_buy_fail.mp3", "sound/sfx_click.mp3"})
            folder->write(sound, "ID3");
    }
};

TEST_F(AutoplayShoppingTest, BuysWhatTheWalletAndTheEquipmentCallFor) {
    struct Case {
        const char* what;
        int grade, level, duplicates;  // of the worn bow
        int gold, gems;
        bool stocked;       // two heals and two attack boosts held
        bool supplyBought;  // the once-only supply pack already bought
        AutoplayPurchase expected;
    };
    const Case cases[] = {
        {"waits on a duplicate: the chest that gives it cheapest",
         0,
         10,
         0,
         800,
         0,
         true,
         false,
         {Kind::CHEST, "bow_bronze_chest"}},
        {"the chest would leave less than the gold kept", 0, 10, 0, 450, 0, true, false, {}},
        {"waits on gems: the promo pack's gems come cheaper than the gem pack's",
         1,
         10,
         1,
         2000,
         15,
         true,
         false,
         {Kind::PROMO, "supply_pack"}},
        {"waits on gems, no promo left: the gem pack",
         1,
         10,
         1,
         2000,
         15,
         true,
         true,
         {Kind::PACK, "gem_pack_5"}},
        {"waits on gems it cannot buy yet: saves, buying no stock", 1, 10, 1, 700, 15, false, true, {}},
        {"nothing waits: the stock first", 0, 5, 0, 1000, 0, false, true, {Kind::ITEM, "misc_heal"}},
        {"nothing waits, stock held: a promo pack worth more than its price",
         0,
         5,
         0,
         1000,
         0,
         true,
         false,
         {Kind::PROMO, "supply_pack"}},
        {"gems the next grade-ups want are not spent on a pack", 0, 5, 0, 300, 60, true, true, {}},
        {"gems to spare go on the hero pack", 0, 5, 0, 300, 100, true, true, {Kind::PROMO, "hero_pack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::_singleton->setString(SaveKey::SUPPORT_ITEMS, "{}");
        SaveManager::_singleton->setString(SaveKey::BOUGHT_PROMOS,
                                           c.supplyBought ? R"({"supply_pack": 1})" : "");
        reload();
        if (c.stocked) stock(2, 2);
        ownBow(c.grade, c.level, c.duplicates);
        wallet(c.gold, c.gems);
        AutoplayShopping shopping;
        EXPECT_EQ(shopping.choose().text(), c.expected.text());
    }
}

TEST_F(AutoplayShoppingTest, BuysTheBestChestTheWalletCanPayForTheItemFurthestBehind) {
    SaveManager::_singleton->setString(SaveKey::BOUGHT_PROMOS, R"({"supply_pack": 1})");
    reload();
    stock(2, 2);
    // The rarity-2 bow's duplicates come only from the gem chest.
    ownBow(0, 0, 0, R"("bow_04": {"duplicate": 0, "grade": 0, "level": 10})");
    ASSERT_TRUE(EquipmentManager::getInstance()->setEquipitem("bow_04", EquipmentType::BOW));
    wallet(5000, 30);
    AutoplayShopping shopping;
    EXPECT_EQ(shopping.choose().text(), "chest bow_gold_chest");
    EXPECT_FLOAT_EQ(shopping.chanceOfItem(ShopManager::getInstance()->GetListChest()[2].asValueMap(),
                                          "bow_04", EquipmentType::BOW),
                    1.0f);
    // Without the gems, no gold chest gives it: nothing is bought for it.
    wallet(5000, 15);
    EXPECT_EQ(shopping.choose().text(), "nothing");

    // The hat at grade 0 waits too and is further behind than a bow at grade 1: its chest first, and
    // the bow's levels wait meanwhile.
    ownBow(1, 10, 0);
    SaveManager::_singleton->setString(
        SaveKey::OWNED_EQUIPMENT,
        R"([{"bow_01": {"duplicate": 0, "grade": 1, "level": 10}}, {"hat_01": {"duplicate": 0, "grade": 0, "level": 10}},)"
        R"( {"armor_01": {"duplicate": 0, "grade": 1, "level": 3}}, {"arrow_01": {"duplicate": 0, "grade": 1, "level": 3}}])");
    EquipmentManager::getInstance()->init();
    wallet(1000, 0);
    EXPECT_EQ(shopping.choose().text(), "chest hat_bronze_chest");
    EXPECT_EQ(shopping.gradeToCatchUp(), 0);
}

TEST_F(AutoplayShoppingTest, WearsAnItemOfAHigherRarityWhoseDuplicatesCarryItFurther) {
    AutoplayShopping shopping;
    std::string bought;
    struct Case {
        const char* what;
        const char* owned;  // besides bow_01, worn at grade 0 level 10 without duplicates
        const char* worn;   // afterwards
    };
    const Case cases[] = {
        {"a rarer bow with a duplicate: one grade further",
         R"("bow_03": {"duplicate": 1, "grade": 0, "level": 0})", "bow_03"},
        {"a rarer bow drawn once goes no further", R"("bow_03": {"duplicate": 0, "grade": 0, "level": 0})",
         "bow_01"},
        {"as rare, however many duplicates", R"("bow_02": {"duplicate": 3, "grade": 0, "level": 0})",
         "bow_01"},
        {"the rarest of those that go further",
         R"("bow_03": {"duplicate": 1, "grade": 0, "level": 0},)"
         R"( "bow_04": {"duplicate": 1, "grade": 0, "level": 0})",
         "bow_04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ownBow(0, 10, 0, c.owned);
        EXPECT_EQ(shopping.reachableGrade("bow_01", EquipmentType::BOW), 0);
        shopping.wearBetterItems(bought);
        EXPECT_EQ(EquipmentManager::getInstance()->getCurrentEquipItem(EquipmentType::BOW), c.worn);
    }
    ownBow(2, 4, 5);
    EXPECT_EQ(shopping.reachableGrade("bow_01", EquipmentType::BOW), 4);  // 2 for grade 3, 2 for grade 4
    EXPECT_EQ(shopping.reachableGrade("bow_04", EquipmentType::BOW), -1);
}

TEST_F(AutoplayShoppingTest, AVisitClosesThePacksMessageAndEachChestsRewardAndBooksTheWallet) {
    stock(2, 2);
    // Waiting on gems for its grade-up: the supply pack, whose two held chests then open; the gold
    // left after the other items' levels buys no chest and no gem pack.
    ownBow(1, 10, 1);
    wallet(1100, 15);
    AutoplayLedger ledger;
    AutoplayShopVisit visit(ledger);
    std::vector<std::string> seen;  // the popups over the result, each as it came up
    BaseLayer* last = battle;
    visit.begin(battle, true);
    for (int frame = 0; frame < 2000 && visit.isBusy(); ++frame) {
        BaseLayer* top = layers()->getTopLayer();
        if (top != last && top != battle) seen.push_back(top->getSceneName());
        last = top;
        visit.step(top);
        frames(1);
    }
    ASSERT_FALSE(visit.isBusy());
    EXPECT_TRUE(visit.leftCleanStack());
    EXPECT_EQ(stack(), std::vector<std::string>({"InGame"}));
    EXPECT_EQ(seen, std::vector<std::string>({"PopupFail", "ShopPopUp", "ShopPopUp"}));
    EXPECT_EQ(ledger.popupsOpened(), 3);
    EXPECT_EQ(ledger.popupsClosed(), 3);
    EXPECT_EQ(ledger.heldChestsOpened(), 2);
    EXPECT_EQ(InventoryManager::getInstance()->getChestQuantity("bow_bronze_chest"), 0);
    // The message was answered: its event went out, for the screen that opened it to close it.
    EXPECT_NE(std::find(events.posts.begin(), events.posts.end(), std::make_pair(EventId::PACK_PURCHASED, 0)),
              events.posts.end());

    // The pack's gems paid the grade-up: 10 gems from the pack, 10 on the grade.
    EXPECT_EQ(ledger.gold().spent[static_cast<int>(AutoplaySpend::PACKS)], 500);
    EXPECT_EQ(ledger.gems().fromPacks, 10);
    EXPECT_EQ(ledger.gems().spent[static_cast<int>(AutoplaySpend::GRADES)], 10);
    const engine::ValueMap bow =
        EquipmentManager::getInstance()->getEquipmentSaveData("bow_01", EquipmentType::BOW);
    EXPECT_EQ(bow.at("grade").asInt(), 2);
    // Every change of the wallet is booked: what it holds is what came in less what went out.
    EXPECT_EQ(Commons::getCurrentGold(), 1100 + ledger.gold().fromPacks - ledger.gold().totalSpent());
    EXPECT_EQ(Commons::getCurrentGem(), 15 + ledger.gems().fromPacks - ledger.gems().totalSpent());
    EXPECT_NE(visit.takeNotes().find("promo supply_pack"), std::string::npos);
}

}  // namespace
