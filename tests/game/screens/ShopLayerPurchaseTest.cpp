/*
 * Follows purchases from the gold, gem, item and chest tabs from the tap to the last label. Offers
 * priced in gold or gems first raise a ConfirmPopup; real-money packs go straight to the store,
 * and chests already held open at once. The answer leads to a PopupFail with a result key or to a
 * ShopPopup with a chest's reward. Tests compare the wallet and inventory with what the labels
 * show, and check that the holders put up for a purchase come down however it ends.
 */
#include "game/screens/ConfirmPopup.h"
#include "game/screens/PopupFail.h"
#include "game/screens/ShopLayer.h"
#include "game/screens/ShopPopup.h"
#include "platform/engine/EventKeyboard.h"
#include "tests/game/screens/ShopTestScene.h"

namespace shop_screens {
namespace {

class ShopLayerPurchaseTest : public ShopScene {
protected:
    // The key of the message on top, or "" when the top is something else.
    static std::string message() {
        auto* popup = topAs<PopupFail>();
        return popup ? popup->getKey() : std::string();
    }
    // Waits for the reward popup's chest to open; false when it does not.
    bool waitForReward() {
        // The popup is looked up again on each check, so this covers both a popup that has yet to
        // appear and one whose chest is still opening.
        return runUntil([] { return topAs<ShopPopup>() && !topAs<ShopPopup>()->isBusy(); }, 2.0f);
    }
    // Waits for the reward popup's chest to open, then closes it through OK.
    void closeReward() {
        // An ASSERT here leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(waitForReward());
        answerTop("okButton");
        // Waits until no reward popup is on top, because closing takes time after the OK.
        ASSERT_TRUE(runUntil([] { return !topAs<ShopPopup>(); }, 2.0f));
    }
};

TEST_F(ShopLayerPurchaseTest, AGoldPackIsAskedAboutThenBoughtOrRefusedAndTheCoinsFlyIn) {
    // Each row gives the wallet's gems, the answer to the question, and what must be left
    // afterwards. Pack 0 costs 10 gems and gives 1000 gold: 100 gems become 90, while 5 gems are
    // refused and stay 5.
    struct Case {
        const char* what;
        int gems;
        const char* answer;
        const char* message;  // "" for none
        int goldAfter, gemsAfter;
    };
    const Case cases[] = {
        {"declined", 100, "noButton", "", 0, 100},
        // The back key is a no: the way out and the other offers open again.
        {"declined with the back key", 100, "back", "", 0, 100},
        {"bought", 100, "yesButton", "purchase_success", 1000, 90},
        {"too few gems", 5, "yesButton", "not_enough_resource_2", 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wallet(0, c.gems);
        ShopLayer* shop = openShop(ShopTab::GOLD_TAB);
        // Sounds add up over all rows, so each row counts from here.
        const int fails = timesPlayed("sfx_buy_fail.mp3");
        buy(shop, 0);
        ASSERT_EQ(top(), "ConfirmPopup");
        EXPECT_EQ(child(layers()->getTopLayer(), "detailText")->getText(), "Buy this?");
        // The holders are up while the question is open, before any answer, which is why a "no"
        // has to take them down too.
        EXPECT_TRUE(shop->areHoldersShown());
        if (std::string(c.answer) == "back") {
            backKey();
            // Lets the question close before the top is read again.
            frames(2);
        } else {
            answerTop(c.answer);
        }
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(gold(), c.goldAfter);
        EXPECT_EQ(gems(), c.gemsAfter);
        // With position 0, rfind matches only at the start, so it tests for a prefix:
        // "not_enough_resource_2" expects one more fail sound, "purchase_success" and the empty
        // key expect none.
        EXPECT_EQ(timesPlayed("sfx_buy_fail.mp3"),
                  fails + (std::string(c.message).rfind("not_", 0) == 0 ? 1 : 0));
        if (!message().empty()) answerTop("okButton");
        // Of the four rows only the bought one ends with gold, so the flight checks run once and
        // the sound count can be exactly 1.
        if (c.goldAfter > 0) {
            // The message's OK brings the coins: the message goes, a coin flies, the wallet is written.
            EXPECT_EQ(events.posts.back(), EventId::GOLD_GAINED);
            EXPECT_EQ(top(), "ShopScene");
            EXPECT_EQ(shop->getFlightCount(), 1);
            EXPECT_TRUE(runUntil([shop] { return shop->getFlightCount() == 0; }, 2.0f));
            EXPECT_EQ(timesPlayed("sfx_buy_gold.mp3"), 1);
        }
        EXPECT_EQ(top(), "ShopScene");
        EXPECT_FALSE(shop->areHoldersShown());
        // The labels are read after the flight, when they must agree with the wallet.
        EXPECT_EQ(child(shop, "goldText")->getText(), std::to_string(c.goldAfter));
        EXPECT_EQ(child(shop, "gemText")->getText(), std::to_string(c.gemsAfter));
        // Leaving is tried after each outcome, since a holder left behind would refuse it.
        shop->ExitShop();
        frames(1);
        EXPECT_EQ(top(), "LoadScene") << "the way out is open";
    }
}

// The back key closes a purchase question without an answer: nothing is bought, and the shop can be
// left again (it refused its exit and the back key for ever before).
TEST_F(ShopLayerPurchaseTest, AQuestionClosedWithTheBackKeyBuysNothingAndTheShopCanBeLeft) {
    wallet(0, 100);
    ShopLayer* shop = openShop(ShopTab::GOLD_TAB);
    buy(shop, 0);
    ASSERT_EQ(top(), "ConfirmPopup");
    // The key goes through the engine's dispatcher rather than a direct call, so the route from
    // the key to the popup is tested too.
    auto* keys = engine::Director::getInstance()->getEventDispatcher();
    keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    frames(2);
    ASSERT_EQ(top(), "ShopScene");
    EXPECT_FALSE(shop->areHoldersShown());
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(gems(), 100);
    shop->ExitShop();
    // Any screen other than the shop will do here; the wait allows for the change of scene.
    EXPECT_TRUE(runUntil([] { return top() != "ShopScene"; }, 1.0f)) << "the shop goes to the menu";
}

TEST_F(ShopLayerPurchaseTest, ARealMoneyGemPackGoesToTheStoreWithoutAQuestion) {
    // The pass without billing comes first, because the store set in the second pass stays set.
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "the store takes the money" : "no billing on this device");
        if (paid) {
            kelvra::iap::setStoreForTesting([](const std::string&) {
                // The answer is posted to the main-thread queue instead of being given inside the
                // call, so it arrives later, as a real store's would. That leaves a stretch in
                // which the holders are up and the exit is refused.
                engine::MainThreadQueue::getInstance().post(
                    [] { kelvra::iap::onPurchaseUpdated(kelvra::iap::ResponseCode::OK, true); });
            });
        }
        wallet(0, 0);
        ShopLayer* shop = openShop(ShopTab::GEM_TAB);
        EXPECT_EQ(part(cell(shop, 0), "moneyText")->getText(), "$ 0.99");
        const int fails = timesPlayed("sfx_buy_fail.mp3");
        buy(shop, 0);
        EXPECT_EQ(top(), "ShopScene") << "the store's own dialog asks";
        EXPECT_TRUE(shop->areHoldersShown());
        // The store has not answered: the way out waits.
        shop->ExitShop();
        // One frame is what an accepted exit needs, so the shop still being on top means it was
        // refused.
        frames(1);
        EXPECT_EQ(top(), "ShopScene");
        EXPECT_TRUE(runUntil([shop] { return !shop->areHoldersShown(); }, 2.0f));
        if (paid) {
            // A paid pack brings no message: the gems arrive while the shop stays on top.
            EXPECT_EQ(stack(), std::vector<std::string>{"ShopScene"})
                << "nothing to close, and the shop stays";
        } else {
            // The player is told why the store said no; the shop stays under the message.
            EXPECT_EQ(stack(), (std::vector<std::string>{"ShopScene", "PopupFail"}));
            EXPECT_EQ(message(), "billing_unavailable");
            layers()->popLayer();
        }
        EXPECT_EQ(timesPlayed("sfx_buy_fail.mp3"), fails + (paid ? 0 : 1));
        // Pack 0 gives 80 gems.
        EXPECT_EQ(gems(), paid ? 80 : 0);
        EXPECT_EQ(child(shop, "gemText")->getText(), paid ? "80" : "0");
        EXPECT_EQ(timesPlayed("sfx_buy_gem.mp3"), paid ? 1 : 0) << "the gems fly in";
    }
}

TEST_F(ShopLayerPurchaseTest, AGemPackSoldForGoldIsAskedAboutFirst) {
    wallet(6000, 0);
    ShopLayer* shop = openShop(ShopTab::GEM_TAB);
    // Index 2 is the gem pack priced at 5000 gold, so 6000 gold leaves 1000 and brings 20 gems.
    buy(shop, 2);
    ASSERT_EQ(top(), "ConfirmPopup") << "gold leaves the wallet only when the player says yes";
    answerTop("yesButton");
    EXPECT_EQ(message(), "purchase_success");
    // Wallet and gems have already changed while the message is up. The label is checked only
    // after the holders are gone.
    EXPECT_EQ(gold(), 1000);
    EXPECT_EQ(gems(), 20);
    answerTop("okButton");
    EXPECT_EQ(top(), "ShopScene") << "the gems' message goes too";
    EXPECT_TRUE(runUntil([shop] { return !shop->areHoldersShown(); }, 2.0f));
    EXPECT_EQ(timesPlayed("sfx_buy_gem.mp3"), 1);
    EXPECT_EQ(child(shop, "gemText")->getText(), "20");
}

TEST_F(ShopLayerPurchaseTest, ASupportItemIsAskedAboutThenBoughtOrRefusedWithItsKey) {
    // The sound differs by row, so it is part of the table: a bought item plays the gem sound, a
    // refusal the fail sound.
    struct Case {
        const char* what;
        int index;
        int gold, gems;
        const char* message;
        const char* sound;
        int heals;  // bought
    };
    // Item 0 costs 250 gold and gives 3 heals; item 1 costs 25 gems, more than the 3 in the
    // wallet. Item 2 has a price of 0 and is refused as unaffordable instead of being given away,
    // even with 1000 gold.
    const Case cases[] = {
        {"bought", 0, 1000, 0, "purchase_success", "sfx_buy_gem.mp3", 3},
        {"too little gold", 0, 100, 0, "not_enough_resource", "sfx_buy_fail.mp3", 0},
        {"too few gems", 1, 0, 3, "not_enough_resource_2", "sfx_buy_fail.mp3", 0},
        {"priced 0", 2, 1000, 0, "not_enough_resource", "sfx_buy_fail.mp3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wallet(c.gold, c.gems);
        ShopLayer* shop = openShop(ShopTab::ITEM_TAB);
        const int sounds = timesPlayed(c.sound);
        // The inventory is not emptied between rows, so the heals bought by the first are part of
        // the later counts.
        const int heals = inventory()->getItemQuantity(SupportItem::HEAL);
        buy(shop, c.index);
        ASSERT_EQ(top(), "ConfirmPopup");
        answerTop("yesButton");
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(timesPlayed(c.sound), sounds + 1);
        EXPECT_EQ(inventory()->getItemQuantity(SupportItem::HEAL), heals + c.heals);
        // The label is already right under the message, because an item has no flight to wait for.
        EXPECT_EQ(child(shop, "goldText")->getText(), std::to_string(gold()));
        answerTop("okButton");
        EXPECT_EQ(top(), "ShopScene");
    }
    // Declined: nothing bought.
    wallet(1000, 0);
    ShopLayer* shop = openShop(ShopTab::ITEM_TAB);
    buy(shop, 0);
    answerTop("noButton");
    EXPECT_EQ(top(), "ShopScene");
    EXPECT_EQ(gold(), 1000);
}

TEST_F(ShopLayerPurchaseTest, ABoughtChestShowsItsRewardARefusalItsKey) {
    // A refusal is expected to leave the gold as it was, so goldAfter equals gold in each row but
    // the first, where 2000 less 1500 leaves 500.
    struct Case {
        const char* what;
        int index;
        int gold, gems;
        const char* message;  // "" when the reward shows
        int goldAfter;
    };
    const Case cases[] = {
        {"bought", 0, 2000, 0, "", 500},
        {"too little gold", 0, 100, 0, "not_enough_resource", 100},
        {"too few gems", 1, 0, 10, "not_enough_resource_2", 0},
        // Nothing of its kind to draw: the price comes back and the message does not blame the wallet.
        {"nothing to draw", 2, 1000, 0, "purchase_fail", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wallet(c.gold, c.gems);
        ShopLayer* shop = openShop(ShopTab::CHEST_TAB);
        const int fails = timesPlayed("sfx_buy_fail.mp3");
        buy(shop, c.index);
        ASSERT_EQ(top(), "ConfirmPopup");
        answerTop("yesButton");
        EXPECT_EQ(gold(), c.goldAfter);
        EXPECT_EQ(child(shop, "goldText")->getText(), std::to_string(c.goldAfter));
        // A key means a refusal. The row ends with its message still up, and the next row opens a
        // shop of its own.
        if (*c.message) {
            EXPECT_EQ(message(), c.message);
            EXPECT_EQ(timesPlayed("sfx_buy_fail.mp3"), fails + 1);
            continue;
        }
        auto* reward = topAs<ShopPopup>();
        ASSERT_NE(reward, nullptr);
        EXPECT_TRUE(reward->isBusy()) << "the chest opens first";
        ASSERT_TRUE(waitForReward());
        // Copied before the popup closes, as the label goes with it.
        const std::string drawn = child(reward, "itemName")->getText();
        closeReward();
        // The draw may give either bow, so both names are accepted.
        EXPECT_TRUE(drawn == "Oak bow x1" || drawn == "Ash bow x1") << drawn;
    }
}

TEST_F(ShopLayerPurchaseTest, HeldChestsOpenFreeCountingDownUntilThePriceShowsAgain) {
    // An empty wallet proves that held chests cost nothing.
    wallet(0, 0);
    inventory()->addChest("bow_chest", 2);
    ShopLayer* shop = openShop(ShopTab::CHEST_TAB);
    // One cell is used throughout, so the count and price must be rewritten in place after each
    // chest.
    ui::UIObject* chest = cell(shop, 0);
    EXPECT_EQ(shownText(part(chest, "itemValue")), "x 2");
    EXPECT_FALSE(shown(part(chest, "priceText")));
    EXPECT_FALSE(shown(part(chest, "iconGold")));

    buy(shop, 0);
    ASSERT_NE(topAs<ShopPopup>(), nullptr) << "no question for a chest already held";
    EXPECT_EQ(shownText(part(chest, "itemValue")), "x 1");
    EXPECT_EQ(inventory()->getChestQuantity("bow_chest"), 1);
    closeReward();

    buy(shop, 0);
    ASSERT_NE(topAs<ShopPopup>(), nullptr);
    // The last held chest is gone, so the count makes way for the price and its gold icon while
    // the reward is still on screen.
    EXPECT_FALSE(shown(part(chest, "itemValue")));
    EXPECT_EQ(shownText(part(chest, "priceText")), "1500");
    EXPECT_TRUE(shown(part(chest, "iconGold")));
    EXPECT_EQ(inventory()->getChestQuantity("bow_chest"), 0);
    closeReward();
    EXPECT_EQ(gold(), 0);

    // The question comes up even with no gold; the wallet is checked only after a yes.
    buy(shop, 0);
    EXPECT_EQ(top(), "ConfirmPopup") << "the next one is bought";
}

TEST_F(ShopLayerPurchaseTest, AHeldChestThatGivesNothingStaysHeld) {
    inventory()->addChest("empty_chest", 1);
    ShopLayer* shop = openShop(ShopTab::CHEST_TAB);
    buy(shop, 2);
    EXPECT_EQ(message(), "purchase_fail");
    EXPECT_EQ(timesPlayed("sfx_buy_fail.mp3"), 1);
    // The chest is used up only if it gives something, so both the inventory and the cell still
    // count one.
    EXPECT_EQ(inventory()->getChestQuantity("empty_chest"), 1);
    EXPECT_EQ(shownText(part(cell(shop, 2), "itemValue")), "x 1");
}

}  // namespace
}  // namespace shop_screens
