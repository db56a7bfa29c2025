// The shop's five tabs, in the order of their buttons.
#pragma once

enum class ShopTab : int {
    GOLD_TAB = 0,   // gold packs
    GEM_TAB = 1,    // gem packs
    CHEST_TAB = 2,  // equipment chests
    ITEM_TAB = 3,   // support items
    PROMO_TAB = 4,  // promo packs
};

constexpr int kShopTabCount = 5;
