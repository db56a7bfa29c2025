// The shop screens' scene on the game's own files (its package, skeletons, sounds, texts and shop
// files) from a fresh save, with the ways a player reaches and uses the shop.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/screens/PopupFail.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ShopPopup.h"
#include "platform/ui/UISettings.h"
#include "tests/game/screens/ShopTestScene.h"

namespace shop_screens {

class ShopGameScene : public ShopScene {
protected:
    std::string resourceRoot() const override { return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"; }

    void SetUp() override {
        ShopScene::SetUp();
        // What the start screen sets up before any screen: the screens' family.
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        kelvra::iap::init(nullptr);
    }

    // The shop reached the way the game reaches it: through the menu's loading screen.
    ShopLayer* enterShop() {
        ScreenFlow::toShop(nullptr);
        EXPECT_TRUE(runUntil([] { return top() == "ShopScene"; }, 5.0f));
        return topAs<ShopLayer>();
    }
    // Taps the price of the offer called `name` on the open tab, its page scrolled into view.
    void buyNamed(ShopLayer* shop, const std::string& name) {
        const std::vector<std::string>& names = shop->getShownNames();
        const auto it = std::find(names.begin(), names.end(), name);
        ASSERT_NE(it, names.end()) << name;
        const char* listName = shop->getCurrentTab() == ShopTab::PROMO_TAB ? "listPromo" : "list";
        const int index = static_cast<int>(it - names.begin());
        list(shop, listName)->scrollToItem(index);
        frames(1);
        buy(shop, index, listName);
    }
    void openTab(ShopLayer* shop, const char* button) {
        tap(child(shop, button));
        frames(1);
    }
    // The first entry of a shop list that `wanted` accepts (its name; "" when none does).
    template <class Wanted>
    static std::string first(const engine::ValueVector& entries, Wanted wanted) {
        for (const engine::Value& entry : entries) {
            const std::string name = entry.asValueMap().at("name").asString();
            if (wanted(name)) return name;
        }
        return {};
    }
    // Waits for the chest on top to open; the reward popup, or null.
    ShopPopup* openedReward() {
        if (!runUntil([] { return topAs<ShopPopup>() && !topAs<ShopPopup>()->isBusy(); }, 5.0f))
            return nullptr;
        return topAs<ShopPopup>();
    }
    // Closes the reward popup on top through OK (the next of a chain may take its place).
    void closeReward() {
        BaseLayer* reward = layers()->getTopLayer();
        answerTop("okButton");
        EXPECT_TRUE(runUntil([reward] { return layers()->getTopLayer() != reward; }, 2.0f));
    }
    static std::string messageKey() {
        auto* popup = topAs<PopupFail>();
        return popup ? popup->getKey() : std::string();
    }
};

}  // namespace shop_screens
