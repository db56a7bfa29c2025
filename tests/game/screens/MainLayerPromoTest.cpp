// The main menu's promo list and its currency flights on the fixture's screen: the packs on sale in
// their order with the arrows, today's daily pack waiting under the countdown to midnight with a
// clock the test moves, a pack bought from the list, a store purchase granted while the game was
// away, and the coin and gem flights that hold the menu's buttons until the coin has landed.
#include "game/screens/MainLayer.h"
#include "game/screens/PopupFail.h"
#include "game/screens/PopupPromo.h"
#include "game/screens/ShopPopup.h"
#include "platform/skeleton/SkeletonNode.h"
#include "tests/game/screens/MenuTestScene.h"

namespace menu_screens {
namespace {

class MainLayerPromoTest : public MenuScene {
protected:
    // 23:59:50 on the scene's day (UTC).
    static constexpr std::time_t kTenToMidnight = 1772740800 + 4 * 3600 - 10;

    // The promo packs bought: the daily one an hour before now.
    void bought(const std::vector<std::string>& packs) {
        std::string map = "{";
        for (const std::string& pack : packs) map += (map.size() > 1 ? ",\"" : "\"") + pack + "\":1";
        SaveManager::_singleton->setString(SaveKey::BOUGHT_PROMOS, map + "}");
        SaveManager::_singleton->setString(SaveKey::DAILY_PROMO_TIME,
                                           std::to_string(static_cast<long long>(clock - 3600)));
        ShopManager::getInstance()->init();
    }
    static ui::UIObject* cell(MainLayer* menu, int index) {
        auto* list = dynamic_cast<ui::UIList*>(menu->child("lstPromo"));
        return list ? list->getItemAt(index) : nullptr;
    }
    static bool waiting(ui::UIObject* cell) {
        return cell && !cell->isTouchable() && part(cell, "icon")->isGrayed() &&
               shown(part(cell, "discount"));
    }
    static bool onSale(ui::UIObject* cell) {
        return cell && cell->isTouchable() && !part(cell, "icon")->isGrayed() &&
               !shown(part(cell, "discount"));
    }
};

TEST_F(MainLayerPromoTest, ListsThePacksOnSaleInOrderWithTheirArrows) {
    MainLayer* menu = openMenu();
    EXPECT_EQ(menu->getPromoNames(),
              (std::vector<std::string>{"once_pack", "daily_pack", "store_pack", "always_pack"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(onSale(cell(menu, i))) << i;
        EXPECT_EQ(cell(menu, i)->getIcon(), "ui://MainScreen/" + menu->getPromoNames()[i]);
    }
    ui::UIObject* up = menu->child("upArrow");
    ui::UIObject* down = menu->child("downArrow");
    EXPECT_TRUE(shown(up));
    EXPECT_TRUE(up->isGrayed());
    EXPECT_TRUE(shown(down)) << "four packs: more than the list shows";
    EXPECT_FALSE(down->isGrayed());
    tap(down);
    auto* list = dynamic_cast<ui::UIList*>(menu->child("lstPromo"));
    EXPECT_EQ(list->getSelectedIndex(), 3);
    EXPECT_TRUE(down->isGrayed());
    EXPECT_FALSE(down->isTouchable());
    EXPECT_FALSE(up->isGrayed());
    run(0.5f);
    tap(up);
    EXPECT_EQ(list->getSelectedIndex(), 0);
    EXPECT_TRUE(up->isGrayed());
    EXPECT_FALSE(down->isGrayed());
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 2);

    // The once-only pack bought for good and the daily one today: three left, no down arrow.
    bought({"once_pack", "daily_pack"});
    menu = openMenu();
    EXPECT_EQ(menu->getPromoNames(), (std::vector<std::string>{"daily_pack", "store_pack", "always_pack"}));
    EXPECT_FALSE(shown(menu->child("downArrow")));
}

TEST_F(MainLayerPromoTest, TodaysDailyPackWaitsForMidnightAndComesBackWithoutLeavingTheMenu) {
    clock = kTenToMidnight;
    bought({"daily_pack"});
    MainLayer* menu = openMenu();
    ASSERT_EQ(menu->getPromoNames()[1], "daily_pack");
    ui::UIObject* daily = cell(menu, 1);
    EXPECT_TRUE(waiting(daily));
    EXPECT_EQ(textOf(part(daily, "time")), "00:00:10");
    EXPECT_EQ(menu->getTimeRemain(), 10);
    EXPECT_TRUE(onSale(cell(menu, 0)));
    tap(daily);
    EXPECT_EQ(top(), "MainScene") << "a waiting pack cannot be tapped";

    clock += 4;
    run(1.0f);
    EXPECT_EQ(textOf(part(daily, "time")), "00:00:06");
    EXPECT_EQ(menu->getTimeRemain(), 6);
    // Midnight; the daily reward was claimed just after it, so the pack is all that comes back.
    SaveManager::_singleton->setString(SaveKey::LAST_DAILY_REWARD_TIME,
                                       std::to_string(static_cast<long long>(clock + 12)));
    clock += 6;
    run(1.0f);
    EXPECT_TRUE(onSale(daily));
    EXPECT_EQ(menu->getTimeRemain(), 0);
    tap(daily);
    EXPECT_EQ(top(), "PromoPopUp");
    EXPECT_EQ(reportsWith("buy_pack_ev name=daily_pack action=0"), 1);
    EXPECT_TRUE(shown(menu->child("animGold")));
}

TEST_F(MainLayerPromoTest, ABoughtPackFliesItsCurrenciesToTheWalletAndWaitsInTheList) {
    Player rich;
    rich.gold = 5000;
    returningPlayer(rich);
    MainLayer* menu = openMenu();
    tap(cell(menu, 1));  // the daily pack: 3000 gold for 500 gold and 10 gems
    ASSERT_EQ(top(), "PromoPopUp");
    tap(child(layers()->getTopLayer(), "priceButton"));
    ASSERT_EQ(top(), "PopupFail");
    tap(child(layers()->getTopLayer(), "okButton"));
    frames(1);
    EXPECT_EQ(events.count(EventId::PACK_PURCHASED), 1);
    EXPECT_EQ(top(), "MainScene") << "the menu closes the message that answered";
    EXPECT_EQ(menu->getFlightCount(), 2);
    EXPECT_TRUE(waiting(cell(menu, 1))) << "the list is built again";
    EXPECT_EQ(menu->getTimeRemain(), 4 * 3600);
    // Both currencies fly at once; the wallet shows them once they have landed.
    EXPECT_TRUE(shown(menu->child("animGold")));
    ASSERT_TRUE(runUntil([menu] { return menu->getFlightCount() == 0; }, 2.0f));
    EXPECT_EQ(textOf(part(menu->child("goldButton"), "title")), "2500");
    EXPECT_EQ(textOf(part(menu->child("gemButton"), "title")), "66");
    EXPECT_FALSE(shown(menu->child("animGold")));
    EXPECT_TRUE(menu->isClickable());

    // The once-only pack holds a chest: it opens as soon as the pack is bought, and the pack leaves.
    tap(cell(menu, 0));
    tap(child(layers()->getTopLayer(), "priceButton"));
    tap(child(layers()->getTopLayer(), "okButton"));
    frames(1);
    EXPECT_EQ(top(), "ShopPopUp");
    EXPECT_EQ(menu->getPromoNames(), (std::vector<std::string>{"daily_pack", "store_pack", "always_pack"}));
}

TEST_F(MainLayerPromoTest, GoldFliesToItsButtonAndHoldsTheMenuUntilItLands) {
    MainLayer* menu = openMenu();
    Commons::addGold(500);
    sendEvent(EventId::GOLD_GAINED, nullptr);
    EXPECT_EQ(timesPlayed("sfx_buy_gold.mp3"), 1);
    EXPECT_FALSE(menu->isClickable());
    EXPECT_EQ(menu->getFlightCount(), 1);
    ui::UIObject* holder = menu->child("animGold");
    EXPECT_TRUE(shown(holder));
    ASSERT_EQ(holder->getDisplayNode()->getChildren().size(), 1u);
    auto* coin = dynamic_cast<skeleton::SkeletonNode*>(holder->getDisplayNode()->getChildren()[0]);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(textOf(part(menu->child("goldButton"), "title")), "1234") << "written once it has landed";
    tap(menu->child("nextButton"));
    EXPECT_EQ(reportsWith("click_button_ev name=main_nextButton"), 0) << "the coin holds the buttons";
    ASSERT_TRUE(runUntil([menu] { return menu->getFlightCount() == 0; }, 2.0f));
    EXPECT_TRUE(menu->isClickable());
    EXPECT_EQ(textOf(part(menu->child("goldButton"), "title")), "1734");
    EXPECT_TRUE(holder->getDisplayNode()->getChildren().empty());

    // Gems fly without holding the buttons.
    Commons::addGem(4);
    sendEvent(EventId::GEMS_GAINED, nullptr);
    EXPECT_EQ(timesPlayed("sfx_buy_gem.mp3"), 1);
    EXPECT_TRUE(menu->isClickable());
    ASSERT_TRUE(runUntil([menu] { return menu->getFlightCount() == 0; }, 2.0f));
    EXPECT_EQ(textOf(part(menu->child("gemButton"), "title")), "60");
}

TEST_F(MainLayerPromoTest, AStorePurchaseGrantedWhileTheGameWasAwayRebuildsTheListOnce) {
    int asked = 0;
    kelvra::iap::setPendingCheckForTesting([&asked] { ++asked; });
    MainLayer* menu = openMenu();
    ASSERT_EQ(menu->getPromoNames().size(), 4u);
    // The store answers later: the once-only pack was bought on another visit.
    ShopManager::getInstance()->PendingPack("once_pack");
    ASSERT_TRUE(ShopManager::getInstance()->isPendingPurchaseGranted());
    frames(1);
    EXPECT_EQ(menu->getPromoNames(), (std::vector<std::string>{"daily_pack", "store_pack", "always_pack"}));
    EXPECT_FALSE(ShopManager::getInstance()->isPendingPurchaseGranted()) << "the menu read it";
    EXPECT_LE(asked, 1);
}

}  // namespace
}  // namespace menu_screens
