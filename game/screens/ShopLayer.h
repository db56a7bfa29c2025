// The shop: five tabs of offers (gold packs, gem packs, chests, support items, promo packs), the
// player's gold and gems, and the coin and gem flights when currency arrives. Reached in place of the
// menu; its exit leads back to the menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"
#include "game/app/RewardType.h"
#include "game/meta/PackType.h"
#include "game/meta/SupportItem.h"
#include "game/screens/ShopTab.h"
#include "platform/engine/Value.h"

namespace engine {
class Node;
}
namespace ui {
class Controller;
class UIComponent;
class UIList;
class UIObject;
}  // namespace ui

class ShopLayer : public BaseLayer, public EventHandler {
public:
    // How an offer is paid (an offer's "priceType").
    enum class CurrencyType : int { GOLD = 0, GEM = 1, REAL_MONEY = 2 };

    // Seconds between tapping a store or promo purchase and asking for it, so the holders show first.
    static constexpr float kPurchaseDelay = 0.1f;
    // Seconds a coin or gem takes to fly to the wallet.
    static constexpr float kFlightSeconds = 0.3f;

    static ShopLayer* create(ShopTab tab);
    ~ShopLayer() override;

    std::string getSceneName() const override { return "ShopScene"; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return false; }
    // The exit button's action.
    bool onBackPressed() override;
    void handleEvent(kel::Event* event) override;
    // Back on top: a purchase question that went without an answer (the back key closes it) leaves
    // no purchase waiting, so the holders go and the shop can be left again.
    void onEnter() override;

    void openTab(ShopTab tab);
    ShopTab getCurrentTab() const { return _tab; }
    // The offer names of the open tab, in list order.
    const std::vector<std::string>& getShownNames() const { return _shownNames; }
    // Leaves for the menu; ignored while a coin or gem flight runs.
    void ExitShop();
    // Writes the wallet's gold and gems and hides the flight holders.
    void RefreshGemAndGoldText();
    // True from a purchase's tap until its answer, and while a coin or gem flight runs.
    bool areHoldersShown() const { return _holdersShown; }
    // Coin and gem flights under way.
    int getFlightCount() const { return _flights; }

    // An offer cell of "list": how it is paid and what it shows as content (a chest's quantity is the
    // number held). Null when the package has no cell to build.
    ui::UIComponent* CreateAndSetItem(const std::string& name, CurrencyType currency, float price,
                                      RewardType content, int quantity, SupportItem item);
    // A promo pack's cell of "listPromo".
    ui::UIComponent* CreateAndSetItemPromo(const std::string& name);

protected:
    ShopLayer() = default;
    bool initWithTab(ShopTab tab);

private:
    // --- Building and tabs (ShopLayer.cpp) --------------------------------------------------------
    void findChildren();
    void bindTabs();
    // The arrows scroll their list by a page and grey at its ends.
    void bindArrows(ui::UIList* list, ui::UIObject* left, ui::UIObject* right);
    static void updateArrows(ui::UIList* list, ui::UIObject* left, ui::UIObject* right);
    // The open tab's label goes back to brown and its "control" to "deactive".
    void closeCurrentTab();
    // The tab's label white and its "control" "active".
    void markTabOpen(ShopTab tab);
    void fillList(ShopTab tab);
    void fillPromoList();
    // The list's first cell selected, laid out, scrolled to its start, its arrows updated.
    void finishList(ui::UIList* list, ui::UIObject* left, ui::UIObject* right);

    // --- Cells (ShopLayerCells.cpp) ---------------------------------------------------------------
    static void writePrice(ui::UIComponent* cell, CurrencyType currency, float price);
    static void writeContent(ui::UIComponent* cell, RewardType content, int quantity);

    // --- Purchases (ShopLayerActions.cpp) ---------------------------------------------------------
    // Whether a tab or an offer may be tapped: not while a purchase waits for its answer or a flight
    // runs, nor once the way out was taken (a question asked then would answer into a closed shop).
    bool takesTaps() const { return !_holdersShown && !_leaving; }
    void onClickCurrencyPack(const std::string& name, PackType type);
    void onClickItem(const std::string& name);
    void onClickItemChest(const std::string& name, ui::UIObject* cell);
    void onClickPromoPack(ui::UIObject* cell, const std::string& name);
    // Pushes the purchase question; each answer pops it first, then runs its action.
    void askToConfirm(std::function<void()> yes, std::function<void()> no);
    // Runs `action` on this layer's next frame (it is resumed by then).
    void nextFrame(const std::string& key, std::function<void()> action);
    void buyChest(const std::string& name);
    void openHeldChest(const std::string& name, ui::UIObject* cell);
    static void showRefusal(const std::string& key);

    // --- Events and flights (ShopLayerEvents.cpp) -------------------------------------------------
    void showHolders();
    void hideHolders();
    // The success message the event answers, when it is the top layer.
    void popSuccessMessage();
    // `skeleton` plays "animation" at the centre of the gem holder, flies to "goldBox" playing
    // "animation2", then the wallet is written. Several may fly at once.
    void startFlight(const char* skeleton, const char* sound);
    void endFlight(engine::Node* flyer);
    void landIfNothingFlies();
    void onPackPurchased();

    ShopTab _tab = ShopTab::GOLD_TAB;
    // The tab whose label and "control" show it open: the package opens on the item tab.
    ShopTab _shownTab = ShopTab::ITEM_TAB;
    std::vector<std::string> _shownNames;
    // Copies of the offer lists of tabs 0 to 3, taken when the screen is built.
    engine::ValueVector _offers[4];
    std::string _lastPackName;
    PackType _lastPackType = PackType::GOLD_PACK;
    std::string _lastPromoName;
    ui::UIObject* _lastPromoCell = nullptr;  // an item of "listPromo"; null once the list is rebuilt
    bool _holdersShown = false;
    bool _leaving = false;
    bool _askingToBuy = false;  // a wallet purchase's question is on top of the shop
    int _flights = 0;

    ui::UIComponent* _view = nullptr;
    ui::UIObject* _tabButtons[kShopTabCount] = {};
    ui::UIObject* _goldText = nullptr;
    ui::UIObject* _gemText = nullptr;
    ui::UIObject* _goldBox = nullptr;
    ui::UIList* _list = nullptr;
    ui::UIList* _promoList = nullptr;
    ui::UIObject* _rArrow = nullptr;
    ui::UIObject* _lArrow = nullptr;
    ui::UIObject* _rArrowP = nullptr;
    ui::UIObject* _lArrowP = nullptr;
    ui::UIObject* _animGold = nullptr;
    ui::UIObject* _animGem = nullptr;
    ui::Controller* _type = nullptr;
};
