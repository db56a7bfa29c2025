// The shop on the game's own files from a fresh save, through its own screens and taps: buying a
// chest, holding chests, a refusal, a once-only and a daily promo pack over a clock the test turns.
#include <algorithm>

#include "game/meta/EquipmentManager.h"
#include "game/screens/ShopPopup.h"
#include "tests/game/screens/ShopGameScene.h"

namespace shop_screens {
namespace {

using ShopGameTest = ShopGameScene;

// Buys from the shop by tapping through its screens, then checks the wallet, the owned items, the
// sounds and the list of offers. Offers are picked from the loaded shop lists by price type or
// promo kind, not by a fixed name. A purchase runs from the open tab through a tap on the price to
// a question or message, and then to the reward popups, which have to be closed one by one before
// the shop can be used again. Changes made behind the screen, in the inventory or on the clock,
// are looked for after tapping the tab again.
TEST_F(ShopGameTest, ABoughtChestShowsItsItemAndHeldChestsOpenOneAfterAnother) {
    ShopManager* shopManager = ShopManager::getInstance();
    const std::string chest = first(shopManager->GetListChest(), [shopManager](const std::string& name) {
        return shopManager->FindChest(name).priceType == 0;
    });
    ASSERT_FALSE(chest.empty());
    const int price = static_cast<int>(shopManager->FindChest(chest).price);
    // Exactly 100 gold is left over after the purchase, which proves the price taken.
    wallet(price + 100, 0);
    ShopLayer* shop = enterShop();
    ASSERT_NE(shop, nullptr);
    openTab(shop, "gearsTab");

    buyNamed(shop, chest);
    ASSERT_EQ(top(), "ConfirmPopup");
    answerTop("yesButton");
    EXPECT_EQ(gold(), 100);
    ShopPopup* reward = openedReward();
    ASSERT_NE(reward, nullptr);
    const std::string icon = child(reward, "image")->getIcon();
    // The prefix is 16 characters long, and what follows it is the item's name. Checking it first
    // also keeps substr(16) from throwing on a shorter icon.
    ASSERT_EQ(icon.rfind("ui://MainScreen/", 0), 0u) << icon;
    const std::string item = icon.substr(16);
    EXPECT_EQ(child(reward, "itemName")->getText(), LanguageManager::_singleton->getString(item) + " x1");
    EXPECT_NE(LanguageManager::_singleton->getString(item), item) << "the item has a name";
    const EquipmentType kind = static_cast<EquipmentType>(shopManager->FindChest(chest).type);
    EXPECT_FALSE(EquipmentManager::getInstance()->getEquipmentSaveData(item, kind).empty())
        << item << " is owned";
    EXPECT_EQ(timesPlayed("sfx_open_chest.mp3"), 1);
    closeReward();

    // Two of them held (as a timed reward gives them): a count where the price was, opened for free.
    inventory()->addChest(chest, 2);
    openTab(shop, "gearsTab");
    // The position in the list of shown names is also the position of the cell.
    const int index =
        static_cast<int>(std::find(shop->getShownNames().begin(), shop->getShownNames().end(), chest) -
                         shop->getShownNames().begin());
    ui::UIObject* cellOf = cell(shop, index);
    EXPECT_EQ(shownText(part(cellOf, "itemValue")), "x 2");
    EXPECT_FALSE(shown(part(cellOf, "priceText")));
    // The count expected after each opening: 2 goes to "x 1", then the empty entry stands for a
    // hidden count with the price back in its place.
    for (const char* left : {"x 1", ""}) {
        SCOPED_TRACE(left);
        buyNamed(shop, chest);
        ASSERT_NE(openedReward(), nullptr) << "no question for a held chest";
        closeReward();
        if (*left) {
            EXPECT_EQ(shownText(part(cellOf, "itemValue")), left);
        } else {
            EXPECT_FALSE(shown(part(cellOf, "itemValue")));
            EXPECT_EQ(shownText(part(cellOf, "priceText")), std::to_string(price));
        }
    }
    EXPECT_EQ(gold(), 100) << "held chests cost nothing";
    // One bought chest and two held ones.
    EXPECT_EQ(timesPlayed("sfx_open_chest.mp3"), 3);
}

TEST_F(ShopGameTest, AGemPurchaseTheWalletCannotPayShowsTheRefusal) {
    wallet(0, 0);
    ShopLayer* shop = enterShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->getShownNames().empty());
    // The question comes up even with an empty wallet; the balance is refused only after the
    // answer is yes.
    buyNamed(shop, shop->getShownNames().front());
    ASSERT_EQ(top(), "ConfirmPopup");
    answerTop("yesButton");
    EXPECT_EQ(messageKey(), "not_enough_resource_2");
    EXPECT_EQ(child(layers()->getTopLayer(), "detailText")->getText(),
              LanguageManager::_singleton->getString("not_enough_resource_2"));
    EXPECT_EQ(timesPlayed("sfx_buy_fail.mp3"), 1);
    answerTop("okButton");
    EXPECT_EQ(top(), "ShopScene");
}

TEST_F(ShopGameTest, AOnceOnlyPackGoesAfterItsPurchaseADailyOneComesBackTheNextDay) {
    ShopManager* shopManager = ShopManager::getInstance();
    // Finds the first promo pack of the given kind, leaving out price type 2. An empty result
    // means there is none, and the asserts below stop the test there.
    auto onSale = [shopManager](const char* kind) {
        return first(shopManager->GetListPromo(), [shopManager, kind](const std::string& name) {
            const PackPromo pack = shopManager->FindPackPromo(name);
            return pack.typePromo == kind && pack.priceType != 2;
        });
    };
    const std::string once = onSale("once");
    const std::string daily = onSale("daily");
    ASSERT_FALSE(once.empty());
    ASSERT_FALSE(daily.empty());
    wallet(100000, 10000);
    ShopLayer* shop = enterShop();
    ASSERT_NE(shop, nullptr);
    openTab(shop, "packTab");
    auto offered = [shop](const std::string& name) {
        const std::vector<std::string>& names = shop->getShownNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    ASSERT_TRUE(offered(once));
    ASSERT_TRUE(offered(daily));

    // The once-only pack: bought, its chests opened one after another, then gone from the list.
    const int chests = static_cast<int>(shopManager->FindPackPromo(once).chestList.size());
    // Without a chest in the pack the loop below would never run, and its count would prove
    // nothing.
    ASSERT_GT(chests, 0);
    buyNamed(shop, once);
    ASSERT_TRUE(runUntil([] { return messageKey() == "purchase_success"; }, 1.0f));
    answerTop("okButton");
    int opened = 0;
    while (topAs<ShopPopup>()) {
        // Stops the loop if more popups follow than the pack has chests.
        ASSERT_LE(++opened, chests);
        ASSERT_NE(openedReward(), nullptr);
        closeReward();
    }
    EXPECT_EQ(opened, chests);
    // The tab is tapped only once the shop is back on top and its holders are gone.
    EXPECT_TRUE(runUntil([shop] { return !shop->areHoldersShown() && top() == "ShopScene"; }, 3.0f));
    openTab(shop, "packTab");
    EXPECT_FALSE(offered(once));

    // The daily pack: bought at 20:00, away for the four hours left of the day, counting down.
    buyNamed(shop, daily);
    ASSERT_TRUE(runUntil([] { return messageKey() == "purchase_success"; }, 1.0f));
    answerTop("okButton");
    // The chests a pack holds open one after another.
    while (topAs<ShopPopup>()) {
        ASSERT_NE(openedReward(), nullptr);
        closeReward();
    }
    EXPECT_TRUE(runUntil([shop] { return !shop->areHoldersShown() && top() == "ShopScene"; }, 3.0f));
    openTab(shop, "packTab");
    EXPECT_FALSE(offered(daily));
    // From 20:00 to midnight is 4 * 3600 = 14400 seconds.
    EXPECT_EQ(shopManager->CheckTimeReset(), 4 * 3600);
    clock += 3600;
    EXPECT_EQ(shopManager->CheckTimeReset(), 3 * 3600);
    // One hour has already passed, so three more and a minute bring the clock to 00:01, where
    // nothing is left to wait for.
    clock += 3 * 3600 + 60;  // the next day
    EXPECT_EQ(shopManager->CheckTimeReset(), 0);
    openTab(shop, "packTab");
    EXPECT_TRUE(offered(daily));
}

}  // namespace
}  // namespace shop_screens
