// The shipped shop files (assets/configs) and the store's product table hold what the shop's code
// relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MetaFixture.h"
#include "game/app/JSONParser.h"
#include "game/app/Utils.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/services/IapBridge.h"

namespace {

// The tests load the shipped shop files through the same managers the game uses and check the
// loaded entries against the rules the shop's code depends on. SetUp fills the equipment,
// inventory, shop and store tables, and TearDown resets the store's. allOffers joins the five shop
// lists for rules that span files, while intOf and listOf turn a missing key into a value the
// checks can reject. Item, chest and product references are followed into the tables they point
// to.
class ShopContentTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        useRealAssets();
        EquipmentManager::getInstance()->init();
        InventoryManager::getInstance()->init();
        shop().init();
        kelvra::iap::init(nullptr);
    }
    // The store's table outlives a test, so it is reset here, before the base fixture takes down
    // the rest.
    void TearDown() override {
        kelvra::iap::resetForTesting();
        MetaFixture::TearDown();
    }
    static ShopManager& shop() { return *ShopManager::getInstance(); }

    // Every offer of every list, with where it came from.
    struct Offer {
        const char* file;
        // This is a pointer and not a copy: the shop's lists must stay as they are while offers
        // are held, so do not call the shop's init in between.
        const engine::ValueMap* entry;
    };
    static std::vector<Offer> allOffers() {
        std::vector<Offer> offers;
        const struct {
            const char* file;
            const engine::ValueVector& list;
        } lists[] = {{"gold_pack.json", shop().GetListPack(PackType::GOLD_PACK)},
                     {"gem_pack.json", shop().GetListPack(PackType::GEM_PACK)},
                     {"misc_pack.json", shop().GetListItem()},
                     {"chest.json", shop().GetListChest()},
                     {"promo_pack.json", shop().GetListPromo()}};
        for (const auto& list : lists) {
            for (const engine::Value& entry : list.list) offers.push_back({list.file, &entry.asValueMap()});
        }
        return offers;
    }
    // A missing key gives -1, which no check here accepts as a price type, reward type or
    // quantity. A default of 0 would pass for a real price type.
    static int intOf(const engine::ValueMap& entry, const char* key) {
        auto found = entry.find(key);
        return found == entry.end() ? -1 : found->second.asInt();
    }
    static const engine::ValueVector& listOf(const engine::ValueMap& entry, const char* key) {
        // The empty list is static because a reference to it is returned and must stay valid after
        // the call.
        static const engine::ValueVector empty;
        auto found = entry.find(key);
        return found == entry.end() ? empty : found->second.asValueVector();
    }
};

TEST_F(ShopContentTest, EveryFileIsReadAndEveryNameIsUniqueAcrossTheShop) {
    // This covers what was logged while SetUp loaded the files. front() is evaluated only when the
    // check fails, so it is not called on an empty log.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    EXPECT_GE(shop().GetListPack(PackType::GOLD_PACK).size(), 3u);
    EXPECT_GE(shop().GetListPack(PackType::GEM_PACK).size(), 3u);
    EXPECT_EQ(shop().GetListItem().size(), 8u);
    EXPECT_GE(shop().GetListChest().size(), 4u);
    EXPECT_GE(shop().GetListPromo().size(), 4u);
    // One set serves all five lists, so a chest and a gold pack with the same name collide as
    // well.
    std::set<std::string> names;
    for (const Offer& offer : allOffers()) {
        const std::string name = Utils::getString(*offer.entry, "name", "");
        SCOPED_TRACE(std::string(offer.file) + " " + name);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "named twice";
    }
}

TEST_F(ShopContentTest, PricesQuantitiesAndCurrenciesAreOnesTheShopSells) {
    for (const Offer& offer : allOffers()) {
        const engine::ValueMap& entry = *offer.entry;
        const std::string file = offer.file;
        SCOPED_TRACE(file + " " + Utils::getString(entry, "name", ""));
        const int priceType = intOf(entry, "priceType");
        // A missing price reads as 0 and fails both lower bounds.
        const float price = Utils::getFloat(entry, "price", 0.0f);
        // Gold and gem prices are cut to whole numbers when charged, as 9.99 gems charge 9, so a
        // price of 0.99 would charge nothing. Real-money prices (type 2) may be below 1.
        EXPECT_GE(price, priceType == 2 ? 0.01f : 1.0f) << "a gold or gem price charges at least 1";
        // No store sells chests or support items: they are paid in gold or gems.
        const bool storeSells =
            file == "gold_pack.json" || file == "gem_pack.json" || file == "promo_pack.json";
        EXPECT_TRUE(priceType == 0 || priceType == 1 || (storeSells && priceType == 2)) << priceType;
        if (file == "gold_pack.json" || file == "gem_pack.json") {
            EXPECT_EQ(intOf(entry, "rewardType"), file == "gold_pack.json" ? 0 : 1);
            EXPECT_GT(intOf(entry, "quantity"), 0);
        } else if (file == "misc_pack.json") {
            EXPECT_GT(intOf(entry, "quantity"), 0);
            // A missing itemType becomes -1, which has no name in the inventory and so fails the
            // check below.
            const int item = intOf(entry, "itemType");
            EXPECT_FALSE(
                InventoryManager::getInstance()->getItemInfo(static_cast<SupportItem>(item)).name.empty())
                << item;
        } else if (file == "promo_pack.json") {
            const auto& types = listOf(entry, "rewardType");
            const auto& items = listOf(entry, "itemList");
            const auto& chests = listOf(entry, "chestList");
            // Types and amounts are separate lists matched by position, so two rewards with one
            // amount must fail. Two missing lists count as 0 and 0 and pass here; the last check
            // of this branch catches a pack without any reward.
            EXPECT_EQ(listOf(entry, "quantity").size(), types.size());
            EXPECT_EQ(listOf(entry, "itemQuantity").size(), items.size());
            EXPECT_EQ(listOf(entry, "chestQuantity").size(), chests.size());
            for (const engine::Value& type : types) EXPECT_TRUE(type.asInt() == 0 || type.asInt() == 1);
            for (const char* amounts : {"quantity", "itemQuantity", "chestQuantity"}) {
                for (const engine::Value& amount : listOf(entry, amounts))
                    EXPECT_GT(amount.asInt(), 0) << amounts;
            }
            for (const engine::Value& item : items) {
                EXPECT_FALSE(InventoryManager::getInstance()
                                 ->getItemInfo(static_cast<SupportItem>(item.asInt()))
                                 .name.empty());
            }
            for (const engine::Value& chest : chests) {
                // Comparing the name that comes back shows that the lookup found this very chest.
                EXPECT_EQ(shop().FindChest(chest.asString()).name, chest.asString()) << "not a chest";
            }
            EXPECT_FALSE(types.empty() && items.empty() && chests.empty()) << "gives nothing";
        }
    }
}

TEST_F(ShopContentTest, PromoPacksAreIndexedOneToNOnceAndEveryKindOfOfferIsThere) {
    const engine::ValueVector& promos = shop().GetListPromo();
    std::set<int> indices;
    std::set<std::string> types;
    for (const engine::Value& promo : promos) {
        indices.insert(intOf(promo.asValueMap(), "index"));
        types.insert(Utils::getString(promo.asValueMap(), "typePromo", ""));
    }
    std::set<int> expected;
    for (int i = 1; i <= static_cast<int>(promos.size()); ++i) expected.insert(i);
    // With N packs, the set equals 1 to N only if no index repeats or is skipped: 1, 2, 2, 4 gives
    // {1, 2, 4}, which lacks 3.
    EXPECT_EQ(indices, expected);
    EXPECT_EQ(shop().GetListPackPromo(false).size(), promos.size());
    // The set holds each type once, so a count of 1 means that the type occurs, not that a single
    // pack has it.
    EXPECT_EQ(types.count("once"), 1u);
    EXPECT_EQ(types.count("daily"), 1u);
    EXPECT_GE(types.size(), 3u) << "a pack always on sale";
}

TEST_F(ShopContentTest, EveryChestDrawsFromRowsOfAHundredAndFindsItemsAtEveryRarityItCanDraw) {
    const engine::Value rates = JSONParser::valueFromFile("configs/gacha_rate.json");
    const engine::ValueVector& rows = rates.asValueMap().at("rate").asValueVector();
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        int sum = 0;
        for (const engine::Value& weight : rows[i].asValueVector()) {
            EXPECT_GE(weight.asInt(), 0) << "row " << i;
            sum += weight.asInt();
        }
        // The draw walks a number from 0 to 99 along the row. A row that sums to less leaves some
        // numbers unmatched, and those fall to rarity 0, making it more frequent than its weight
        // says.
        EXPECT_EQ(sum, 100) << "row " << i;
    }
    std::set<int> kinds;
    for (const engine::Value& entry : shop().GetListChest()) {
        const Chestpack chest = shop().FindChest(Utils::getString(entry.asValueMap(), "name", ""));
        SCOPED_TRACE(chest.name);
        kinds.insert(chest.type);
        // These two stop the test on failure, because the value is used as an index into the rows
        // next.
        ASSERT_GE(chest.rarity, 0);
        ASSERT_LT(chest.rarity, static_cast<int>(rows.size()));
        const engine::ValueVector& row = rows[static_cast<size_t>(chest.rarity)].asValueVector();
        for (size_t rarity = 0; rarity < row.size(); ++rarity) {
            // A rarity of weight 0 is never drawn, so it may have no items: a row 70, 24, 5, 1, 0
            // needs items of rarities 0 to 3 only.
            if (row[rarity].asInt() == 0) continue;
            EXPECT_FALSE(
                EquipmentManager::getInstance()
                    ->getItemListByRariry(static_cast<int>(rarity), static_cast<EquipmentType>(chest.type))
                    .empty())
                << "rarity " << rarity;
        }
    }
    // The sets must be equal, so a chest type outside 0 to 3 fails just as a missing kind does.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3})) << "a chest of every kind";
}

TEST_F(ShopContentTest, EveryRealMoneyPackIsAStoreProductAndEveryProductIsSold) {
    std::set<std::string> sold;
    for (const Offer& offer : allOffers()) {
        if (intOf(*offer.entry, "priceType") != 2) continue;
        const std::string name = Utils::getString(*offer.entry, "name", "");
        sold.insert(name);
        // The name is the link between a shop entry and its store product, so renaming one side
        // alone breaks the pair.
        const kelvra::iap::Product* product = kelvra::iap::getProductByName(name);
        ASSERT_NE(product, nullptr) << name;
        EXPECT_FALSE(product->id.empty());
    }
    // The loop has shown that each sold name has a product. Equal counts then mean that no product
    // is left over, which the loop alone could not see.
    EXPECT_EQ(kelvra::iap::getProductIds().size(), sold.size()) << "a product the shop does not sell";
    EXPECT_TRUE(logLines.empty());
}

}  // namespace
