// The shop: five tabs of offers (gold packs, gem packs, chests, support items, promo packs), the
// player's gold and gems, and the coin and gem flights when currency arrives. Reached in place of the
// menu; its exit leads back to the menu.
#pragma once

#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"
#include "game/screens/ShopTab.h"

class ShopLayer : public BaseLayer, public EventHandler {
public:
    static ShopLayer* create(ShopTab tab);
    ~ShopLayer() override;

    std::string getSceneName() const override { return "ShopScene"; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return false; }
    // The exit button's action.
    bool onBackPressed() override;
    void handleEvent(kel::Event* event) override;

    void openTab(ShopTab tab);
    ShopTab getCurrentTab() const { return _tab; }
    // The offer names of the open tab, in list order.
    const std::vector<std::string>& getShownNames() const { return _shownNames; }
    // Leaves for the menu; ignored while a coin or gem flight runs.
    void ExitShop();

protected:
    ShopLayer() = default;
    bool initWithTab(ShopTab tab);

private:
    ShopTab _tab = ShopTab::GOLD_TAB;
    std::vector<std::string> _shownNames;
};
