// Chests: the draw of an item rarity from the weight table, the item given, and a chest that has
// nothing to give.
#include <array>

#include "ShopTestScene.h"
#include "game/app/Random.h"
#include "game/screens/ShopPopup.h"

namespace shop_test {
namespace {

class ShopChestTest : public ShopScene {
protected:
    static int duplicates(const std::string& id, EquipmentType type) {
        const engine::ValueMap state = equipment().getEquipmentSaveData(id, type);
        return state.empty() ? -1 : state.at("duplicate").asInt();
    }
};

TEST_F(ShopChestTest, OverAHundredThousandDrawsEachRarityComesAsOftenAsItsWeight) {
    struct Case {
        int row;
        std::array<double, 5> shares;  // of rarities 0 to 4
    };
    // Row 2 sums to 50: the other half of the draws falls to rarity 0.
    for (const Case& c : {Case{0, {0.70, 0.24, 0.05, 0.01, 0.0}}, Case{2, {0.80, 0.20, 0, 0, 0}}}) {
        SCOPED_TRACE(c.row);
        Random::setSeed(20260305);
        constexpr int kDraws = 100000;
        std::array<int, 5> counts{};
        for (int i = 0; i < kDraws; ++i) {
            const int rarity = shop().drawItemRarity(c.row, 0);
            ASSERT_GE(rarity, 0);
            ASSERT_LT(rarity, 5);
            ++counts[static_cast<size_t>(rarity)];
        }
        for (size_t rarity = 0; rarity < 5; ++rarity) {
            EXPECT_NEAR(counts[rarity] / static_cast<double>(kDraws), c.shares[rarity], 0.01)
                << "rarity " << rarity;
        }
    }
}

TEST_F(ShopChestTest, ADrawThatFindsItsRarityIsTheTablesOwnWalk) {
    // Every rarity has a bow: the draw is the walk of one number from 0 to 99 along the row.
    const int weights[] = {70, 24, 5, 1, 0};
    Random::setSeed(99);
    std::vector<int> expected;
    for (int i = 0; i < 2000; ++i) {
        const int r = Random::rangeInt(0, 99);
        int sum = 0;
        int rarity = 0;
        for (int k = 0; k < 5; ++k) {
            sum += weights[k];
            if (sum > r) {
                rarity = k;
                break;
            }
        }
        expected.push_back(rarity);
    }
    Random::setSeed(99);
    std::vector<int> drawn;
    for (int i = 0; i < 2000; ++i) drawn.push_back(shop().drawItemRarity(0, 0));
    EXPECT_EQ(drawn, expected);
}

TEST_F(ShopChestTest, AChestIsChargedAndGivesANewItemThenADuplicate) {
    // bow_gem_chest draws rarity 1 every time, and bow_02 is the one bow of rarity 1.
    wallet(0, 20);
    ASSERT_EQ(duplicates("bow_02", EquipmentType::BOW), -1);
    const engine::ValueMap first = shop().PurchaseChest("bow_gem_chest", false);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.at("name").asString(), "bow_02");
    EXPECT_EQ(first.at("atk").asInt(), 2);  // the catalogue entry comes along
    EXPECT_EQ(Commons::getCurrentGem(), 11) << "9.99 gems charge 9";
    EXPECT_EQ(duplicates("bow_02", EquipmentType::BOW), 0);

    const engine::ValueMap second = shop().PurchaseChest("bow_gem_chest", false);
    EXPECT_EQ(second.at("name").asString(), "bow_02");
    EXPECT_EQ(Commons::getCurrentGem(), 2);
    EXPECT_EQ(duplicates("bow_02", EquipmentType::BOW), 1) << "an owned item becomes a duplicate";

    // Short of gems: nothing drawn, nothing taken. A held chest is free.
    EXPECT_TRUE(shop().PurchaseChest("bow_gem_chest", false).empty());
    EXPECT_EQ(Commons::getCurrentGem(), 2);
    EXPECT_EQ(duplicates("bow_02", EquipmentType::BOW), 1);
    EXPECT_FALSE(shop().PurchaseChest("bow_gem_chest", true).empty());
    EXPECT_EQ(Commons::getCurrentGem(), 2);
    EXPECT_EQ(duplicates("bow_02", EquipmentType::BOW), 2);
    EXPECT_TRUE(layers()->getTopLayer() == battle) << "the screen shows the outcome";
}

TEST_F(ShopChestTest, ADrawnRarityWithoutItemsIsDrawnAgainAmongThoseThatHaveSome) {
    // Row 3 gives rarities 0 and 1 half each; hats exist only of rarities 0 and 2, so every hat
    // chest gives hat_01, and every one is charged once.
    wallet(5000, 0);
    Random::setSeed(5);
    for (int i = 0; i < 10; ++i) {
        const engine::ValueMap hat = shop().PurchaseChest("hat_chest", false);
        ASSERT_FALSE(hat.empty());
        EXPECT_EQ(hat.at("name").asString(), "hat_01");
    }
    EXPECT_EQ(Commons::getCurrentGold(), 0);
    EXPECT_EQ(duplicates("hat_01", EquipmentType::HEAD_ARMOR), 10);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(shop().drawItemRarity(3, 1), 0);
}

TEST_F(ShopChestTest, AChestWithNothingToGiveTakesNothing) {
    // Body armor only of rarity 3 and no arrows: row 3 (rarities 0 and 1) and row 0 find nothing;
    // row 9 is not in the table; "real_chest" has no store behind it.
    for (const char* chest : {"armor_chest", "arrow_chest", "deep_chest", "real_chest", "no_chest"}) {
        SCOPED_TRACE(chest);
        wallet(5000, 50);
        EXPECT_TRUE(shop().PurchaseChest(chest, false).empty());
        EXPECT_EQ(Commons::getCurrentGold(), 5000);
        EXPECT_EQ(Commons::getCurrentGem(), 50);
    }
    EXPECT_TRUE(shop().PurchaseChest("armor_chest", true).empty());
    EXPECT_EQ(shop().drawItemRarity(3, 2), -1);
    EXPECT_EQ(shop().drawItemRarity(9, 0), -1);
    EXPECT_EQ(equipment().getEquipmentSaveData("armor_07", EquipmentType::BODY_ARMOR).size(), 0u);
    // A real-money chest held by the player (granted by a pack) still opens.
    EXPECT_FALSE(shop().PurchaseChest("real_chest", true).empty());
}

TEST_F(ShopChestTest, HeldChestsOpenThroughTheShopOneRewardPopupAfterAnother) {
    // bow_gem_chest always gives bow_02: two held ones, opened by the inventory as paid for.
    wallet(0, 0);
    inventory().addChest("bow_gem_chest", 2);
    inventory().openChest();
    auto* first = dynamic_cast<ShopPopup*>(layers()->getTopLayer());
    ASSERT_NE(first, nullptr) << "the reward popup shows what the chest gave";
    first->retain();  // so the next popup cannot be taken for it
    EXPECT_EQ(held("bow_gem_chest"), 1);
    EXPECT_EQ(duplicates("bow_02", EquipmentType::BOW), 0);
    EXPECT_EQ(Commons::getCurrentGem(), 0);

    // Closing it opens the next held chest.
    run(3.0f);
    first->onOk();
    run(1.0f);
    auto* second = dynamic_cast<ShopPopup*>(layers()->getTopLayer());
    EXPECT_TRUE(second != nullptr && second != first);
    EXPECT_FALSE(layers()->isLayerInStack(first));
    first->release();
    EXPECT_EQ(held("bow_gem_chest"), 0);
    EXPECT_EQ(duplicates("bow_02", EquipmentType::BOW), 1);
    if (second != nullptr) second->onOk();
    run(1.0f);
    EXPECT_TRUE(layers()->getTopLayer() == battle);
}

}  // namespace
}  // namespace shop_test
