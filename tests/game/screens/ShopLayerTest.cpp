/*
 * Checks what the shop shows and how its controls respond, apart from the outcome of purchases.
 * Opening a tab marks its button, sets the screen's page, fills one of two lists and sends a
 * report; the promo tab uses listPromo and its own arrows, the others share "list". The fixture's
 * helpers read labels, colours and controller pages, and the tables of cases compare them with the
 * offers in the test data. Leaving is tested last, since the shop must ignore further taps once it
 * is on its way out.
 */
#include "game/screens/ShopLayer.h"

#include "game/screens/ShopWidgets.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIText.h"
#include "tests/game/screens/ShopTestScene.h"

namespace shop_screens {
namespace {

// Indexed by the value of ShopTab, so the order must match the enum. The button names differ from
// the tabs they open: gearsTab is the chests, miscTab the items and packTab the promos.
constexpr const char* kTabButtons[kShopTabCount] = {"goldTab", "gemTab", "gearsTab", "miscTab", "packTab"};

class ShopLayerTest : public ShopScene {
protected:
    static std::string tabLabel(ShopLayer* shop, int tab) {
        return part(child(shop, kTabButtons[tab]), "title")->getText();
    }
    static engine::Color4B tabColour(ShopLayer* shop, int tab) {
        return ShopWidgets::getBoldColor(part(child(shop, kTabButtons[tab]), "title"));
    }
    // This is the page of the button's own "control" controller; screenPage reads the "type"
    // controller of the whole screen.
    static std::string tabPage(ShopLayer* shop, int tab) {
        return child(shop, kTabButtons[tab])
            ->as<ui::UIComponent>()
            ->getController("control")
            ->getSelectedPage();
    }
    static std::string screenPage(ShopLayer* shop) {
        return shop->getUIComponent()->getController("type")->getSelectedPage();
    }
    // The tab that shows open: the only white label and "active" control.
    static std::vector<int> openTabs(ShopLayer* shop) {
        // Returned as a list so that two marked tabs, or none, fail the comparison as clearly as
        // the wrong one.
        std::vector<int> open;
        for (int i = 0; i < kShopTabCount; ++i) {
            const bool white = tabColour(shop, i) == ShopWidgets::kLabelWhite;
            const bool active = tabPage(shop, i) == "active";
            // Colour and controller page are set separately, so a tab with only one of them
            // changed is caught here.
            EXPECT_EQ(white, active) << kTabButtons[i];
            // A label must have one of the two known colours; a third would otherwise pass for a
            // closed tab.
            EXPECT_TRUE(white || tabColour(shop, i) == ShopWidgets::kLabelBrown) << kTabButtons[i];
            if (white) open.push_back(i);
        }
        return open;
    }
};

TEST_F(ShopLayerTest, OpensOnTheAskedTabWithEveryTabLabelledAndTheWalletWritten) {
    wallet(1234, 56);
    ShopLayer* shop = openShop(ShopTab::GEM_TAB);
    const char* labels[] = {"Gold", "Gems", "Chests", "Items", "Packs"};
    for (int i = 0; i < kShopTabCount; ++i) {
        EXPECT_EQ(tabLabel(shop, i), labels[i]);
        auto* title = part(child(shop, kTabButtons[i]), "title")->as<ui::UIText>();
        EXPECT_TRUE(title->getStyle().bold);
        EXPECT_EQ(title->getStyle().fontSize, 36.0f);
        EXPECT_EQ(title->getStyle().font, "fonts/BalooBhai-Regular.ttf");
    }
    // The package opens with the item tab marked: only the asked one stays marked.
    EXPECT_EQ(openTabs(shop), std::vector<int>{1});
    EXPECT_EQ(screenPage(shop), "normal");
    // The names also fix the order of the offers, which the cell indexes of the other tests rely
    // on.
    EXPECT_EQ(shop->getShownNames(),
              (std::vector<std::string>{"gem_store_1", "gem_store_2", "gem_for_gold"}));
    // Opening the shop on a tab sends the same report as a tap on its button.
    EXPECT_EQ(reportsWith("click_button_ev name=shop_gemTab"), 1);
    EXPECT_EQ(child(shop, "goldText")->getText(), "1234");
    EXPECT_EQ(child(shop, "gemText")->getText(), "56");
    EXPECT_FALSE(shown(child(shop, "animGold")));
    EXPECT_FALSE(shown(child(shop, "animGem")));
    // The list starts at its beginning, so there is no page to the left.
    EXPECT_TRUE(child(shop, "lArrow")->isGrayed());
}

TEST_F(ShopLayerTest, EachTabButtonOpensItsTabAndClosesThePreviousOne) {
    struct Case {
        ShopTab tab;
        const char* page;
        const char* report;
        std::vector<std::string> names;
    };
    // No row names the tab already open, neither the gold tab at the start nor the one of the row
    // before, so each tap is a real change.
    const Case cases[] = {
        {ShopTab::CHEST_TAB, "normal", "shop_chestTab", {"bow_chest", "gem_chest", "empty_chest"}},
        {ShopTab::PROMO_TAB,
         "promo",
         "shop_promoTab",
         {"once_pack", "daily_pack", "store_pack", "always_pack"}},
        {ShopTab::ITEM_TAB, "normal", "shop_itemTab", {"misc_heal", "misc_hawk", "misc_free"}},
        {ShopTab::GOLD_TAB,
         "normal",
         "shop_goldTab",
         {"gold_small", "gold_medium", "gold_big", "gold_huge", "gold_store"}},
        {ShopTab::GEM_TAB, "normal", "shop_gemTab", {"gem_store_1", "gem_store_2", "gem_for_gold"}},
    };
    ShopLayer* shop = openShop(ShopTab::GOLD_TAB);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const int clicks = timesPlayed("sfx_click.mp3");
        // The gold tab was already reported once when the shop opened, so each row counts from its
        // own start.
        const int reported = reportsWith(c.report);
        tap(child(shop, kTabButtons[static_cast<int>(c.tab)]));
        EXPECT_EQ(shop->getCurrentTab(), c.tab);
        EXPECT_EQ(screenPage(shop), c.page);
        EXPECT_EQ(shop->getShownNames(), c.names);
        EXPECT_EQ(openTabs(shop), std::vector<int>{static_cast<int>(c.tab)});
        EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks + 1);
        EXPECT_EQ(reportsWith(c.report), reported + 1);
        const char* listName = c.tab == ShopTab::PROMO_TAB ? "listPromo" : "list";
        EXPECT_EQ(list(shop, listName)->getItemCount(), static_cast<int>(c.names.size()));
        // Each tab starts again at its first offer, whatever was selected in the one before.
        EXPECT_EQ(list(shop, listName)->getSelectedIndex(), 0);
    }
}

// Turns a null in the table into the text shownText gives for a hidden part, so that one
// comparison checks both visibility and wording.
std::string orHidden(const char* text) {
    return text ? text : "(hidden)";
}

// What a cell of "list" shows: price, content and name, as the offer's table row asks.
struct CellCase {
    ShopTab tab;
    int index;
    const char* name;
    const char* priceText;  // null: hidden
    const char* moneyText;  // null: hidden
    // These two show the currency of the price, the next two the currency the offer gives.
    bool iconGold, iconGem;
    bool coinNumber, gemNumber;
    const char* itemNumber;  // null: hidden
    bool itemDetail;
};

TEST_F(ShopLayerTest, EveryCellShowsItsOfferAsItsTabAsks) {
    // Each row has either a priceText with one currency icon or a moneyText with none. For
    // example, "Pouch" costs 10 gems and gives 1000 gold, so it shows iconGem beside the price and
    // coinNumber beside the amount.
    const CellCase cases[] = {
        // A gold pack for gems; a gold pack for real money.
        {ShopTab::GOLD_TAB, 0, "Pouch", "10", nullptr, false, true, true, false, "1000", true},
        {ShopTab::GOLD_TAB, 4, "Gold bag", nullptr, "$ 1.99", false, false, true, false, "20000", true},
        // A gem pack for real money; a gem pack for gold.
        {ShopTab::GEM_TAB, 0, "Handful", nullptr, "$ 0.99", false, false, false, true, "80", true},
        {ShopTab::GEM_TAB, 2, "Trade", "5000", nullptr, true, false, false, true, "20", true},
        // A chest none of which is held: its price, no count.
        {ShopTab::CHEST_TAB, 0, "Bow chest", "1500", nullptr, true, false, false, false, nullptr, false},
        {ShopTab::CHEST_TAB, 1, "Gem chest", "60", nullptr, false, true, false, false, nullptr, false},
        // Support items are named by their kind.
        {ShopTab::ITEM_TAB, 0, "Heal", "250", nullptr, true, false, false, false, "x 3", true},
        {ShopTab::ITEM_TAB, 1, "Hawk", "25", nullptr, false, true, false, false, "x 2", true},
    };
    // Opened on a tab other than the first row's, so that row too goes through a change of tab.
    ShopLayer* shop = openShop(ShopTab::CHEST_TAB);
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        shop->openTab(c.tab);
        // Fetched after openTab, because the list is filled again for each tab.
        ui::UIObject* offer = cell(shop, c.index);
        ASSERT_NE(offer, nullptr);
        // The icon's address ends in the offer's name from the table, not in the name shown to the
        // player.
        EXPECT_EQ(part(offer, "icon")->getIcon(), "ui://MainScreen/" + shop->getShownNames()[c.index]);
        auto* name = part(offer, "itemName")->as<ui::UIText>();
        EXPECT_EQ(name->getText(), c.name);
        EXPECT_TRUE(name->getStyle().bold);
        EXPECT_EQ(name->getStyle().fontSize, 25.0f);
        EXPECT_EQ(name->getStyle().color, ShopWidgets::kLabelBrown);
        EXPECT_EQ(name->getStyle().lineSpacing, 3.0f);
        EXPECT_EQ(shownText(part(offer, "priceText")), orHidden(c.priceText));
        EXPECT_EQ(shownText(part(offer, "moneyText")), orHidden(c.moneyText));
        EXPECT_EQ(shown(part(offer, "iconGold")), c.iconGold);
        EXPECT_EQ(shown(part(offer, "iconGem")), c.iconGem);
        EXPECT_EQ(shown(part(offer, "coinNumber")), c.coinNumber);
        EXPECT_EQ(shown(part(offer, "gemNumber")), c.gemNumber);
        EXPECT_EQ(shownText(part(offer, "itemNumber")), orHidden(c.itemNumber));
        EXPECT_EQ(shown(part(offer, "itemDetail")), c.itemDetail);
        // This is the count of chests held; none are held here, and other offers never show it.
        EXPECT_FALSE(shown(part(offer, "itemValue")));
    }
}

TEST_F(ShopLayerTest, PromoCellsShowTheirPackPlayingAndTheirPriceInItsOwnCurrency) {
    struct Case {
        const char* pack;
        const char* title;
        const char* icon;
    };
    // The dollar sign only on the pack sold for real money.
    const Case cases[] = {{"once_pack", "50", "ui://MainScreen/gem"},
                          {"daily_pack", "3000", "ui://MainScreen/coin"},
                          {"store_pack", "2.99 $", ""},
                          {"always_pack", "1000", "ui://MainScreen/coin"}};
    ShopLayer* shop = openShop(ShopTab::PROMO_TAB);
    // The rows follow the order of the promo list, so the index serves both.
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.pack);
        ui::UIObject* promo = cell(shop, i, "listPromo");
        skeleton::SkeletonNode* pack = ShopWidgets::getPackSkeleton(part(promo, "anim"));
        ASSERT_NE(pack, nullptr);
        // Compares the data object itself with what the loader gives for the pack's name plus
        // "_shop" at scale 1, so a pack playing another's skeleton fails.
        EXPECT_EQ(pack->getSkeletonData(), spines().loadSkelData(std::string(c.pack) + "_shop", 1.0f));
        EXPECT_EQ(pack->getSkeleton().getSkin()->getName(), "shop");
        ASSERT_NE(pack->getCurrent(0), nullptr);
        // A pack on sale loops "animation"; a sold one changes to "inactive", which the event
        // tests look for.
        EXPECT_EQ(pack->getCurrent(0)->getAnimation().getName(), "animation");
        EXPECT_TRUE(pack->getCurrent(0)->getLoop());
        ui::UIObject* price = part(promo, "priceButton");
        EXPECT_EQ(ShopWidgets::getTitle(price), c.title);
        ui::UIObject* icon = part(price, "icon");
        // A price button without an icon part and one with an empty icon both count as no
        // currency.
        EXPECT_EQ(icon ? icon->getIcon() : std::string(), c.icon);
    }
}

TEST_F(ShopLayerTest, TheArrowsTurnTheirListByAPageAndGreyAtItsEnds) {
    struct Case {
        ShopTab tab;
        const char* list;
        const char* left;
        const char* right;
    };
    // Each list has its own pair of arrows, so a pair wired to the other list would fail here.
    for (const Case& c : {Case{ShopTab::GOLD_TAB, "list", "lArrow", "rArrow"},
                          Case{ShopTab::PROMO_TAB, "listPromo", "lArrowP", "rArrowP"}}) {
        SCOPED_TRACE(c.list);
        ShopLayer* shop = openShop(c.tab);
        ui::UIObject* left = child(shop, c.left);
        ui::UIObject* right = child(shop, c.right);
        EXPECT_TRUE(left->isGrayed());
        EXPECT_FALSE(right->isGrayed());
        const int clicks = timesPlayed("sfx_click.mp3");
        tap(right);
        // Gives the scroll time to finish before its position is read.
        run(1.0f);
        EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks + 1);
        // One turn reaches the end, as the offers of both tabs fill no more than two pages.
        EXPECT_FLOAT_EQ(list(shop, c.list)->getScrollPosition(), list(shop, c.list)->getMaxScrollPosition());
        // Both arrows are checked after each turn, because the one that was grey has to come back
        // as the other goes grey.
        EXPECT_FALSE(left->isGrayed());
        EXPECT_TRUE(right->isGrayed());
        tap(left);
        run(1.0f);
        EXPECT_FLOAT_EQ(list(shop, c.list)->getScrollPosition(), 0.0f);
        EXPECT_TRUE(left->isGrayed());
        EXPECT_FALSE(right->isGrayed());
    }
}

TEST_F(ShopLayerTest, ExitAndTheBackKeyLeaveForTheMenuOnTheNextFrame) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "exit button");
        layers()->addFUIPackage("UI/MainScreen");
        ShopLayer* shop = openShop(ShopTab::GOLD_TAB);
        // The count carries over from the first pass, so the click is measured from here.
        const int clicks = timesPlayed("sfx_click.mp3");
        if (back) {
            // The back key must be reported as handled, or it could act on something else as well.
            EXPECT_TRUE(shop->onBackPressed());
        } else {
            tap(child(shop, "exitButton"));
        }
        // A second finger on an offer or a tab in the same frame: the shop is on its way out.
        buy(shop, 0);
        // Comes before any frame has run, while the shop is still on top but already leaving.
        tap(child(shop, "gemTab"));
        EXPECT_EQ(top(), "ShopScene") << "no purchase question";
        EXPECT_EQ(shop->getCurrentTab(), ShopTab::GOLD_TAB);
        frames(1);
        EXPECT_EQ(stack(), std::vector<std::string>{"LoadScene"});
        // Only the exit clicks: the ignored tab adds no sound, and the back key makes the same
        // click as the button.
        EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks + 1);
        // Reports add up over both passes, 1 after the button and 2 after the back key, which is
        // reported under the button's name.
        EXPECT_EQ(reportsWith("click_button_ev name=shop_exitButton"), back ? 2 : 1);
        // LoadScene is only a stop on the way and must move on to the menu by itself.
        EXPECT_TRUE(runUntil([] { return top() == "MainScene"; }, 2.0f)) << "back in the menu";
    }
}

}  // namespace
}  // namespace shop_screens
