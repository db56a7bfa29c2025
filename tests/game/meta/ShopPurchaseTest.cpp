// Currency packs and support items bought with gold and gems: what is charged, what is given, and
// what the player is told.
#include <climits>
#include <functional>

#include "ShopTestScene.h"
#include "tests/game/save/KillBetweenWrites.h"

namespace shop_test {
namespace {

using Stack = std::vector<std::string>;

class ShopPurchaseTest : public ShopScene {};

TEST_F(ShopPurchaseTest, FindsOffersByNameAndAnUnknownNameKeepsTheDefaults) {
    const PackInfo odd = shop().FindPack("gold_odd", PackType::GOLD_PACK);
    EXPECT_EQ(odd.name, "gold_odd");
    EXPECT_EQ(odd.priceType, 1);
    EXPECT_FLOAT_EQ(odd.price, 9.99f);
    EXPECT_EQ(odd.quantity, 500);
    EXPECT_EQ(shop().FindPack("gold_odd", PackType::GEM_PACK).name, "") << "only the list of its own type";
    EXPECT_EQ(shop().GetListPack(PackType::GEM_PACK).size(), 3u);
    EXPECT_TRUE(shop().GetListPack(static_cast<PackType>(2)).empty());

    const Chestpack chest = shop().FindChest("hat_chest");
    EXPECT_EQ(chest.type, 1);
    EXPECT_EQ(chest.rarity, 3);
    const Chestpack none = shop().FindChest("no_chest");
    EXPECT_EQ(none.type, -1);
    EXPECT_EQ(none.price, 0.0f);
    EXPECT_EQ(shop().FindItem("misc_hawk").itemType, 7);

    const PackPromo promo = shop().FindPackPromo("once_pack");
    EXPECT_EQ(promo.typePromo, "once");
    EXPECT_EQ(promo.rewardType, 0);
    EXPECT_EQ(promo.quantity, 0);
    EXPECT_EQ(promo.quantities.size(), 2u);
    EXPECT_EQ(promo.chestList.at(0).asString(), "bow_chest");
}

TEST_F(ShopPurchaseTest, AGemPricedGoldPackIsChargedAndPaidAndTheMessageAnnouncesTheGold) {
    wallet(0, 25);
    shop().PurchasePack("gold_small", PackType::GOLD_PACK);
    EXPECT_EQ(Commons::getCurrentGem(), 15);
    EXPECT_EQ(Commons::getCurrentGold(), 1000);
    EXPECT_EQ(stack(), (Stack{"InGame", "PopupFail"}));
    EXPECT_EQ(topMessage(), "purchase_success");
    EXPECT_EQ(shop().getLastPack().name, "gold_small");
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(SaveManager::_singleton->getInt(SaveKey::GOLD, 0), 1000);

    // Its OK sends the gold event for the shop to fly the coins.
    static_cast<PopupFail*>(layers()->getTopLayer())->onOk();
    frames(1);
    EXPECT_EQ(walletEvents.posts, std::vector<EventId>{EventId::GOLD_GAINED});
}

TEST_F(ShopPurchaseTest, PricesAreChargedInWholeGoldOrGems) {
    wallet(0, 9);
    shop().PurchasePack("gold_odd", PackType::GOLD_PACK);  // 9.99 gems
    EXPECT_EQ(Commons::getCurrentGem(), 0);
    EXPECT_EQ(Commons::getCurrentGold(), 500);
    EXPECT_EQ(topMessage(), "purchase_success");
}

TEST_F(ShopPurchaseTest, AShortWalletIsRefusedWithTheKeyOfTheMissingCurrency) {
    struct Case {
        const char* pack;
        PackType type;
        const char* key;
    };
    for (const Case& c : {Case{"gold_small", PackType::GOLD_PACK, "not_enough_resource_2"},
                          Case{"gem_for_gold", PackType::GEM_PACK, "not_enough_resource"}}) {
        SCOPED_TRACE(c.pack);
        wallet(4999, 9);
        shop().PurchasePack(c.pack, c.type);
        EXPECT_EQ(Commons::getCurrentGold(), 4999);
        EXPECT_EQ(Commons::getCurrentGem(), 9);
        EXPECT_EQ(topMessage(), c.key);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"sfx_buy_fail.mp3"});
        // The refusal's OK only closes it.
        static_cast<PopupFail*>(layers()->getTopLayer())->onOk();
        frames(1);
        EXPECT_EQ(stack(), Stack{"InGame"});
        EXPECT_TRUE(walletEvents.posts.empty());
        takeSounds();
    }
}

TEST_F(ShopPurchaseTest, APackWrittenToTakeFromThePlayerOrPayNothingIsNotSold) {
    // A negative price would pay the player, a negative quantity would charge twice, an unknown
    // reward currency or name would take the price for nothing.
    for (const char* pack : {"gold_refund", "gold_taker", "gold_nothing", "no_such_pack"}) {
        SCOPED_TRACE(pack);
        wallet(100, 100);
        shop().PurchasePack(pack, PackType::GOLD_PACK);
        EXPECT_EQ(Commons::getCurrentGold(), 100);
        EXPECT_EQ(Commons::getCurrentGem(), 100);
        EXPECT_EQ(topMessage(), "purchase_fail");
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"sfx_buy_fail.mp3"});
        layers()->popLayer();
    }
    // A wallet at its top cannot take the gold: the gems stay too.
    wallet(INT_MAX - 10, 100);
    shop().PurchasePack("gold_small", PackType::GOLD_PACK);
    EXPECT_EQ(Commons::getCurrentGem(), 100);
    EXPECT_EQ(Commons::getCurrentGold(), INT_MAX - 10);
    EXPECT_EQ(topMessage(), "purchase_fail");
}

TEST_F(ShopPurchaseTest, SupportItemsAreChargedInTheirCurrencyAndAddedToTheInventory) {
    wallet(600, 30);
    EXPECT_TRUE(shop().PurchaseItem("misc_heal"));
    EXPECT_EQ(Commons::getCurrentGold(), 350);
    EXPECT_EQ(items(SupportItem::HEAL), 3);
    EXPECT_TRUE(shop().PurchaseItem("misc_hawk"));  // 25.9 gems
    EXPECT_EQ(Commons::getCurrentGem(), 5);
    EXPECT_EQ(items(SupportItem::HAWK), 2);

    // Short of gems; free; unknown; written to take or to pay; an item nobody can hold.
    for (const char* offer :
         {"misc_hawk", "misc_free", "no_such_item", "misc_taker", "misc_refund", "misc_unknown_item"}) {
        SCOPED_TRACE(offer);
        EXPECT_FALSE(shop().PurchaseItem(offer));
        EXPECT_EQ(Commons::getCurrentGold(), 350);
        EXPECT_EQ(Commons::getCurrentGem(), 5);
    }
    EXPECT_EQ(items(SupportItem::HEAL), 3);
    EXPECT_EQ(items(SupportItem::BLOCK), 0);
    EXPECT_EQ(stack(), Stack{"InGame"}) << "the screen tells the player";
    EXPECT_EQ(JSONParser::valueFromString(saved(SaveKey::SUPPORT_ITEMS)),
              JSONParser::valueFromString(R"({"item_hawk1": 2, "item_heal1": 3})"));
}

// Each purchase and what it buys go into the save as one change: killed after any of its writes,
// the save has neither the price taken nor the goods given.
TEST_F(ShopPurchaseTest, APurchaseIsKeptWholeOrNotAtAll) {
    struct Case {
        const char* name;
        std::function<void()> buy;
        size_t writes;
    };
    const Case cases[] = {
        {"a gold pack paid in gems", [] { shop().PurchasePack("gold_small", PackType::GOLD_PACK); }, 2},
        {"a support item", [] { shop().PurchaseItem("misc_heal"); }, 2},
        {"a chest", [] { shop().PurchaseChest("bow_gem_chest", false); }, 2},
        {"a promo pack", [] { shop().PurchasePromoPack("once_pack", false); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wallet(1500, 40);
        const save_kill::Outcome outcome = save_kill::killAfterEachWrite(c.buy);
        EXPECT_EQ(outcome.killed.size(), c.writes);
        for (const save_kill::Snapshot& killed : outcome.killed)
            EXPECT_EQ(save_kill::differences(outcome.before, killed), "");
        EXPECT_TRUE(outcome.finishedCleanly);
        EXPECT_NE(save_kill::differences(outcome.before, outcome.finished), "");
    }
}

}  // namespace
}  // namespace shop_test
