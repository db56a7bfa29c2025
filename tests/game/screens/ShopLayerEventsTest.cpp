/*
 * Drives the shop's promo tab and the events that reach the shop while it is open, using the
 * ShopScene fixture. A purchase goes from buyPromo through the purchase delay to a PopupFail,
 * which carries success keys as well as refusals. Its OK then greys a sold pack and starts
 * currency flights or reward popups. The holders and the flight count are the state that decides
 * whether the player may leave, so most tests read them before and after each step.
 */
#include "game/app/EventManager.h"
#include "game/screens/PopupFail.h"
#include "game/screens/ShopLayer.h"
#include "game/screens/ShopPopup.h"
#include "game/screens/ShopWidgets.h"
#include "platform/skeleton/SkeletonNode.h"
#include "tests/game/screens/ShopTestScene.h"

namespace shop_screens {
namespace {

class ShopLayerEventsTest : public ShopScene {
protected:
    // Gives the key of the PopupFail on top, or an empty string when something else is there, so
    // an unexpected screen shows up as a plain mismatch.
    static std::string message() {
        auto* popup = topAs<PopupFail>();
        return popup ? popup->getKey() : std::string();
    }
    // Buys promo pack `index` of the promo tab and waits for the outcome.
    void buyPromo(ShopLayer* shop, int index) {
        buy(shop, index, "listPromo");
        // The holders must be up before the delay runs: they mark a purchase in progress.
        EXPECT_TRUE(shop->areHoldersShown());
        // The extra 0.05 s carries the clock past the delay, so the outcome is on screen when the
        // helper returns.
        run(ShopLayer::kPurchaseDelay + 0.05f);
    }
    // Reads the state from the pack's animation and checks that the price button agrees: greyed
    // and untouchable together, or neither. A pack with no skeleton or no current animation counts
    // as not greyed.
    static bool greyed(ui::UIObject* promo) {
        ui::UIObject* price = part(promo, "priceButton");
        skeleton::SkeletonNode* pack = ShopWidgets::getPackSkeleton(part(promo, "anim"));
        const bool inactive =
            pack && pack->getCurrent(0) && pack->getCurrent(0)->getAnimation().getName() == "inactive";
        EXPECT_EQ(inactive, price->isGrayed());
        EXPECT_EQ(price->isGrayed(), !price->isTouchable());
        return inactive;
    }
};

TEST_F(ShopLayerEventsTest,
       AOnceOnlyPackIsGreyedWhereItStandsItsChestsOpenAndItIsGoneWhenTheListIsBuiltAgain) {
    wallet(0, 100);
    ShopLayer* shop = openShop(ShopTab::PROMO_TAB);
    // The cell is kept to show later that the same object was changed in place.
    ui::UIObject* once = cell(shop, 0, "listPromo");
    buyPromo(shop, 0);
    EXPECT_EQ(message(), "purchase_success");
    EXPECT_FALSE(shop->areHoldersShown());
    EXPECT_EQ(gems(), 50);
    EXPECT_FALSE(greyed(once)) << "not before the player has seen the message";

    answerTop("okButton");
    // The event follows the OK, not the purchase, which is why the pack was still ungreyed a step
    // earlier.
    EXPECT_EQ(events.posts.back(), EventId::PACK_PURCHASED);
    // The top is not the shop yet, because the first chest's reward popup has already opened.
    EXPECT_NE(message(), "purchase_success") << "the message went";
    EXPECT_EQ(cell(shop, 0, "listPromo"), once) << "the list was not rebuilt";
    EXPECT_EQ(list(shop, "listPromo")->getItemCount(), 4);
    EXPECT_TRUE(greyed(once));
    EXPECT_FALSE(greyed(cell(shop, 1, "listPromo")));
    EXPECT_FALSE(shop->areHoldersShown()) << "one currency: no flights";
    // Without a flight the wallet is written at once: the gems paid and the gold the pack gave.
    EXPECT_EQ(child(shop, "goldText")->getText(), "2000");
    // 100 gems less the price of 50.
    EXPECT_EQ(child(shop, "gemText")->getText(), "50");

    // Its two chests open one after another, each popup opening the next when closed.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Fetched anew on each turn, because the second chest comes in a popup of its own.
        ShopPopup* reward = topAs<ShopPopup>();
        ASSERT_NE(reward, nullptr);
        ASSERT_TRUE(runUntil([reward] { return !reward->isBusy(); }, 2.0f));
        answerTop("okButton");
        // True when the next popup has replaced this one and also after the last, when topAs gives
        // null.
        ASSERT_TRUE(runUntil([reward] { return topAs<ShopPopup>() != reward; }, 2.0f));
    }
    EXPECT_EQ(top(), "ShopScene");
    EXPECT_EQ(inventory()->getChestQuantity("bow_chest"), 0);
    EXPECT_EQ(timesPlayed("sfx_open_chest.mp3"), 2);

    // Built again, the shop no longer offers it.
    shop->openTab(ShopTab::PROMO_TAB);
    EXPECT_EQ(shop->getShownNames(), (std::vector<std::string>{"daily_pack", "store_pack", "always_pack"}));
}

TEST_F(ShopLayerEventsTest, ADailyPackFliesCoinsAndGemsTogetherAndTheExitWaitsForThem) {
    wallet(5000, 0);
    ShopLayer* shop = openShop(ShopTab::PROMO_TAB);
    buyPromo(shop, 1);
    ASSERT_EQ(message(), "purchase_success");
    answerTop("okButton");
    EXPECT_EQ(top(), "ShopScene");
    // One flight for each currency. The pack above gave gold alone and had none.
    EXPECT_EQ(shop->getFlightCount(), 2);
    EXPECT_TRUE(shop->areHoldersShown());
    EXPECT_TRUE(greyed(cell(shop, 1, "listPromo")));

    shop->ExitShop();
    // The key counts as handled even though the exit is refused.
    EXPECT_TRUE(shop->onBackPressed());
    // Leaving takes effect on a later frame, so an exit wrongly accepted would show by now.
    frames(2);
    EXPECT_EQ(top(), "ShopScene") << "no way out while a flight runs";
    // The report belongs to an accepted exit, so a refused one leaves the count at 0.
    EXPECT_EQ(reportsWith("click_button_ev name=shop_exitButton"), 0);
    tap(child(shop, "goldTab"));
    EXPECT_EQ(shop->getCurrentTab(), ShopTab::PROMO_TAB) << "nor another tab";

    EXPECT_TRUE(runUntil([shop] { return shop->getFlightCount() == 0; }, 2.0f));
    EXPECT_FALSE(shop->areHoldersShown());
    EXPECT_EQ(timesPlayed("sfx_buy_gold.mp3"), 1);
    EXPECT_EQ(timesPlayed("sfx_buy_gem.mp3"), 1);
    // 5000 less the price of 3000 leaves 2000, and the pack's 500 makes 2500.
    EXPECT_EQ(child(shop, "goldText")->getText(), "2500");
    EXPECT_EQ(child(shop, "gemText")->getText(), "10");
    shop->ExitShop();
    frames(1);
    EXPECT_EQ(top(), "LoadScene");
}

TEST_F(ShopLayerEventsTest, APromoTheWalletCannotPayIsRefusedWithItsKey) {
    struct Case {
        int index;
        const char* message;
    };
    // The key names the currency that is short: pack 0 costs gems and gets the _2 key, pack 1
    // costs gold and gets the plain one.
    for (const Case& c : {Case{0, "not_enough_resource_2"}, Case{1, "not_enough_resource"}}) {
        SCOPED_TRACE(c.message);
        wallet(0, 0);
        ShopLayer* shop = openShop(ShopTab::PROMO_TAB);
        // The count runs on through both cases, so each compares with its own start.
        const int fails = timesPlayed("sfx_buy_fail.mp3");
        buyPromo(shop, c.index);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(timesPlayed("sfx_buy_fail.mp3"), fails + 1);
        EXPECT_FALSE(shop->areHoldersShown()) << "the way out is open again";
        answerTop("okButton");
        EXPECT_EQ(top(), "ShopScene");
        EXPECT_FALSE(greyed(cell(shop, c.index, "listPromo")));
    }
}

TEST_F(ShopLayerEventsTest, ARealMoneyPromoWaitsForTheStoresAnswer) {
    ShopLayer* shop = openShop(ShopTab::PROMO_TAB);
    buyPromo(shop, 2);
    // The purchase delay is already over here; what is awaited is the store's reply.
    EXPECT_TRUE(runUntil([shop] { return !shop->areHoldersShown(); }, 1.0f));
    EXPECT_EQ(message(), "billing_unavailable");
    EXPECT_EQ(timesPlayed("sfx_buy_fail.mp3"), 1);
    answerTop("okButton");
    EXPECT_EQ(top(), "ShopScene");
}

TEST_F(ShopLayerEventsTest, CurrencyFromTheStoreFliesInWithoutClosingTheShop) {
    // The pass with the flight must come first, since the other drops the skeletons and nothing in
    // the loop brings them back.
    for (bool withFlight : {true, false}) {
        SCOPED_TRACE(withFlight ? "with its flight" : "no coin skeleton");
        if (!withFlight) {
            spines().clear();
            engine::FileUtils::getInstance()->setResourceRoot(folder->dir());
            engine::FileUtils::getInstance()->purgeCachedEntries();
        }
        wallet(300, 4);
        ShopLayer* shop = openShop(ShopTab::GEM_TAB);
        // A store purchase pays and sends the event with nothing above the shop.
        sendEvent(EventId::GOLD_GAINED, nullptr);
        EXPECT_EQ(stack(), std::vector<std::string>{"ShopScene"});
        // Without the skeleton there is no flight to wait for, yet the holders must still go and
        // the wallet must still be written.
        EXPECT_EQ(shop->getFlightCount(), withFlight ? 1 : 0);
        EXPECT_TRUE(runUntil([shop] { return !shop->areHoldersShown(); }, 2.0f));
        EXPECT_EQ(child(shop, "goldText")->getText(), "300");
        EXPECT_EQ(stack(), std::vector<std::string>{"ShopScene"});
    }
}

TEST_F(ShopLayerEventsTest, AWalletRefreshRewritesTheWallet) {
    ShopLayer* shop = openShop(ShopTab::GOLD_TAB);
    // Changed after the shop has opened, so the labels can only get 77 and 8 from the event.
    wallet(77, 8);
    sendEvent(EventId::WALLET_REFRESH, nullptr);
    EXPECT_EQ(child(shop, "goldText")->getText(), "77");
    EXPECT_EQ(child(shop, "gemText")->getText(), "8");
    EXPECT_FALSE(shop->areHoldersShown());
}

TEST_F(ShopLayerEventsTest, AShopTakenAwayMidFlightLeavesNothingBehind) {
    openShop(ShopTab::GOLD_TAB);
    sendEvent(EventId::GOLD_GAINED, nullptr);
    sendEvent(EventId::GEMS_GAINED, nullptr);
    // Long enough for both flights to start, too short for them to land.
    run(0.25f);
    // Another screen replaces the whole stack while the coins are in the air.
    layers()->setLayer(ScreenStandIn::create());
    // Gives callbacks left over from the flights time to fire on a shop that is no longer on the
    // stack.
    run(1.0f);
    EXPECT_EQ(stack(), std::vector<std::string>{""});
}

// A once-only pack sold for real money, next to the fixture's other files.
class ShopStorePackOnceTest : public ShopLayerEventsTest {
protected:
    void SetUp() override {
        ShopLayerEventsTest::SetUp();
        folder->write("once/configs/promo_pack.json", R"({"data": [
            {"index": 1, "name": "store_pack", "typePromo": "once", "price": 2.99, "priceType": 2,
             "rewardType": [1], "quantity": [100], "itemList": [], "itemQuantity": [],
             "chestList": [], "chestQuantity": []}]})");
        // The new folder comes first, so its promo_pack.json hides the fixture's while other files
        // are still found there. The purge and init that follow make the manager read it.
        engine::FileUtils::getInstance()->setSearchPaths({folder->dir() + "once/", fixtureRoot()});
        engine::FileUtils::getInstance()->purgeCachedEntries();
        ShopManager::getInstance()->init();
    }
};

TEST_F(ShopStorePackOnceTest, AStorePackBoughtSinceTheListWasBuiltIsRefusedAndTheShopStaysOpen) {
    ShopLayer* shop = openShop(ShopTab::PROMO_TAB);
    ASSERT_EQ(shop->getShownNames(), std::vector<std::string>{"store_pack"});
    // The store grants an earlier purchase of it while the list shows it.
    ShopManager::getInstance()->PendingPack("store_pack");
    // Taken after the grant, so that only the refused purchase could change it.
    const int gemsBefore = gems();
    buyPromo(shop, 0);
    EXPECT_EQ(message(), "purchase_fail") << "not sold twice";
    EXPECT_EQ(gems(), gemsBefore);
    EXPECT_FALSE(shop->areHoldersShown()) << "no store answer is coming";
    answerTop("okButton");
    EXPECT_EQ(top(), "ShopScene");
    shop->ExitShop();
    frames(1);
    EXPECT_EQ(top(), "LoadScene") << "the way out is open";
}

}  // namespace
}  // namespace shop_screens
