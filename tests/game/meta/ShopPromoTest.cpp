// Promo packs: which are on sale and when a daily one comes back, what buying one charges and
// gives, and the bought packs kept in the save.
#include "ShopTestScene.h"
#include "game/app/StartLayer.h"
#include "game/stage/StageManager.h"

namespace shop_test {
namespace {

using Stack = std::vector<std::string>;

class ShopPromoTest : public ShopScene {
protected:
    // The listing as "name:time" texts, in order.
    static std::vector<std::string> listing(bool hideDailyBoughtToday) {
        std::vector<std::string> shown;
        for (const engine::Value& entry : shop().GetListPackPromo(hideDailyBoughtToday)) {
            const engine::ValueMap& map = entry.asValueMap();
            shown.push_back(map.at("packName").asString() + ":" + std::to_string(map.at("time").asInt()));
        }
        return shown;
    }
    // Buys a gold- or gem-priced pack and closes the success message.
    void buy(const std::string& name) {
        shop().PurchasePromoPack(name, true);
        EXPECT_EQ(topMessage(), "purchase_success") << name;
        layers()->popLayer();
    }
};

TEST_F(ShopPromoTest, WithNothingBoughtEveryPackIsListedInIndexOrderOnSaleNow) {
    const std::vector<std::string> all = {"once_pack:0", "daily_pack:0", "other_pack:0", "store_pack:0"};
    EXPECT_EQ(listing(false), all);
    EXPECT_EQ(listing(true), all);
    EXPECT_EQ(shop().CheckTimeReset(), 0);
}

TEST_F(ShopPromoTest, AOnceOnlyPackGivesEverythingItListsOnceAndLeavesTheList) {
    wallet(1500, 0);
    shop().PurchasePromoPack("once_pack", false);
    EXPECT_EQ(Commons::getCurrentGold(), 1000);  // 1500 - 1000 + 500
    EXPECT_EQ(Commons::getCurrentGem(), 5);
    EXPECT_EQ(items(SupportItem::HEAL), 2);
    EXPECT_EQ(items(SupportItem::GUIDE), 1);
    EXPECT_EQ(held("bow_chest"), 1);
    EXPECT_TRUE(inventory().checkQuantiyChest()) << "the chest waits to be opened";
    EXPECT_EQ(saved(SaveKey::BOUGHT_PROMOS), R"({"once_pack":1})");
    EXPECT_EQ(saved(SaveKey::DAILY_PROMO_TIME), "") << "only a daily pack keeps its time";
    EXPECT_EQ(topMessage(), "purchase_success");
    static_cast<PopupFail*>(layers()->getTopLayer())->onOk();
    frames(1);
    EXPECT_EQ(walletEvents.posts, std::vector<EventId>{EventId::PACK_PURCHASED});
    layers()->popLayer();  // the shop closes the message when the event comes

    EXPECT_EQ(listing(false), (std::vector<std::string>{"daily_pack:0", "other_pack:0", "store_pack:0"}));
    // A second tap (or a screen opened before) does not sell it again.
    shop().PurchasePromoPack("once_pack", true);
    EXPECT_EQ(topMessage(), "purchase_fail");
    EXPECT_EQ(Commons::getCurrentGold(), 1000);
    EXPECT_EQ(items(SupportItem::HEAL), 2);

    // The bought packs are read again at start-up.
    shop().init();
    EXPECT_TRUE(shop().isPromoBought("once_pack"));
    EXPECT_FALSE(shop().isPromoBought("other_pack"));
}

TEST_F(ShopPromoTest, ADailyPackCountsDownToLocalMidnightAndIsBackTheNextDay) {
    wallet(0, 100);
    clock = at(2026, 3, 5, 20, 0, 0);
    buy("daily_pack");
    EXPECT_EQ(Commons::getCurrentGem(), 70);
    EXPECT_EQ(Commons::getCurrentGold(), 300);
    EXPECT_EQ(saved(SaveKey::DAILY_PROMO_TIME), std::to_string(static_cast<long long>(clock)));

    EXPECT_EQ(listing(false),
              (std::vector<std::string>{"once_pack:0", "daily_pack:14400", "other_pack:0", "store_pack:0"}));
    EXPECT_EQ(listing(true), (std::vector<std::string>{"once_pack:0", "other_pack:0", "store_pack:0"}));
    EXPECT_EQ(shop().CheckTimeReset(), 14400);
    clock = at(2026, 3, 5, 23, 59, 59);
    EXPECT_EQ(shop().CheckTimeReset(), 1);

    // Not again today.
    shop().PurchasePromoPack("daily_pack", true);
    EXPECT_EQ(topMessage(), "purchase_fail");
    EXPECT_EQ(Commons::getCurrentGem(), 70);
    layers()->popLayer();

    for (const std::time_t later : {at(2026, 3, 6, 0, 0, 0), at(2027, 3, 5, 21, 0, 0)}) {
        SCOPED_TRACE(later);
        clock = later;  // the next day, and the same date a year on
        EXPECT_EQ(listing(true),
                  (std::vector<std::string>{"once_pack:0", "daily_pack:0", "other_pack:0", "store_pack:0"}));
        EXPECT_EQ(shop().CheckTimeReset(), 0);
    }
    buy("daily_pack");
    EXPECT_EQ(Commons::getCurrentGem(), 40);
}

TEST_F(ShopPromoTest, OnTheDaysTheClocksChangeTheCountdownStillEndsAtLocalMidnight) {
    // New York's rule written out, so no time zone file is needed; the scene puts TZ back.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    struct Case {
        const char* what;
        std::time_t bought;  // UTC
        std::time_t now;     // UTC
        int seconds;
    };
    const Case cases[] = {
        // 1 November 2026 lasts 25 hours there: at 00:30 EDT midnight is 24.5 hours away.
        {"clocks back", at(2026, 11, 1, 4, 10, 0), at(2026, 11, 1, 4, 30, 0), 88200},
        // 8 March 2026 lasts 23 hours: at 00:30 EST midnight is 22.5 hours away.
        {"clocks forward", at(2026, 3, 8, 5, 10, 0), at(2026, 3, 8, 5, 30, 0), 81000},
        // The last second of the year, and of a day with no change.
        {"new year's eve", at(2026, 12, 31, 20, 0, 0), at(2027, 1, 1, 4, 59, 59), 1},
    };
    wallet(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::_singleton->setString(SaveKey::BOUGHT_PROMOS, R"({"daily_pack":1})");
        SaveManager::_singleton->setString(SaveKey::DAILY_PROMO_TIME,
                                           std::to_string(static_cast<long long>(c.bought)));
        shop().init();
        clock = c.now;
        EXPECT_EQ(shop().CheckTimeReset(), c.seconds);
        EXPECT_EQ(listing(false).at(1), "daily_pack:" + std::to_string(c.seconds));
        clock = c.now + c.seconds;  // local midnight
        EXPECT_EQ(shop().CheckTimeReset(), 0);
        EXPECT_EQ(listing(true).at(1), "daily_pack:0") << "on sale again";
    }
}

TEST_F(ShopPromoTest, APackOfAnyOtherTypeStaysOnSaleAfterItIsBought) {
    wallet(250, 0);
    buy("other_pack");
    buy("other_pack");
    EXPECT_EQ(Commons::getCurrentGold(), 50);
    EXPECT_EQ(Commons::getCurrentGem(), 4);
    EXPECT_EQ(listing(true),
              (std::vector<std::string>{"once_pack:0", "daily_pack:0", "other_pack:0", "store_pack:0"}));
    EXPECT_TRUE(shop().isPromoBought("other_pack"));
}

TEST_F(ShopPromoTest, AFailedPaymentGivesNothingAndShowsOnlyTheRefusal) {
    struct Case {
        const char* pack;
        const char* key;
    };
    for (const Case& c :
         {Case{"once_pack", "not_enough_resource"}, Case{"daily_pack", "not_enough_resource_2"}}) {
        SCOPED_TRACE(c.pack);
        wallet(999, 29);
        shop().PurchasePromoPack(c.pack, true);
        EXPECT_EQ(stack(), (Stack{"InGame", "PopupFail"}));
        EXPECT_EQ(topMessage(), c.key);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"sfx_buy_fail.mp3"});
        EXPECT_EQ(Commons::getCurrentGold(), 999);
        EXPECT_EQ(Commons::getCurrentGem(), 29);
        EXPECT_EQ(items(SupportItem::HEAL), 0);
        EXPECT_EQ(held("bow_chest"), 0);
        EXPECT_EQ(saved(SaveKey::BOUGHT_PROMOS), "");
        EXPECT_EQ(saved(SaveKey::DAILY_PROMO_TIME), "");
        layers()->popLayer();
    }
    EXPECT_TRUE(walletEvents.posts.empty());
}

TEST_F(ShopPromoTest, APackWrittenToTakeFromThePlayerIsNotSold) {
    write("configs/promo_pack.json", R"({"data": [
        {"index": 1, "name": "taker", "typePromo": "normal", "price": 10, "priceType": 0,
         "rewardType": [0], "quantity": [-500]},
        {"index": 2, "name": "payer", "typePromo": "normal", "price": -10, "priceType": 0,
         "rewardType": [0], "quantity": [5]},
        {"index": 3, "name": "short_lists", "typePromo": "normal", "price": 10, "priceType": 0,
         "rewardType": [0, 1], "quantity": [5], "itemList": [0], "chestList": ["bow_chest"]}]})");
    shop().init();
    wallet(1000, 0);
    for (const char* pack : {"taker", "payer", "no_such_pack"}) {
        SCOPED_TRACE(pack);
        shop().PurchasePromoPack(pack, true);
        EXPECT_EQ(topMessage(), "purchase_fail");
        EXPECT_EQ(Commons::getCurrentGold(), 1000);
        layers()->popLayer();
    }
    // Lists shorter than what they pair with give only what has an amount.
    buy("short_lists");
    EXPECT_EQ(Commons::getCurrentGold(), 995);
    EXPECT_EQ(Commons::getCurrentGem(), 0);
    EXPECT_EQ(items(SupportItem::HEAL), 0);
    EXPECT_EQ(held("bow_chest"), 0);
}

TEST_F(ShopPromoTest, AfterASaveResetTheShopReadsTheBoughtPacksOfTheSaveAgain) {
    wallet(1000, 0);
    buy("once_pack");
    // The next start finds the save from before: a player of level 1 who never began the tutorial
    // starts from a fresh save, and the shop rereads what it holds.
    SaveManager::_singleton->close();
    SaveManager::_singleton->init();
    ASSERT_TRUE(SaveManager::_singleton->databaseExistedBefore());
    SaveManager::_singleton->setString(SaveKey::BOUGHT_PROMOS, R"({"other_pack":1})");
    StageManager::_singleton->init();
    EXPECT_EQ(StartLayer::chooseStart(), LoadingType::Game);
    EXPECT_FALSE(shop().isPromoBought("once_pack"));
    EXPECT_TRUE(shop().isPromoBought("other_pack"));

    // With an earlier purchase on the account the save is kept as it is.
    buy("once_pack");
    SaveManager::_singleton->setString(SaveKey::BOUGHT_PROMOS, "{}");
    kelvra::iap::onPurchasedIAP(1);
    EXPECT_EQ(StartLayer::chooseStart(), LoadingType::Menu);
    EXPECT_TRUE(shop().isPromoBought("once_pack"));
}

}  // namespace
}  // namespace shop_test
