// The shop's offer cells: what each shows of its offer, and which purchase its button starts.
#include <cstdio>

#include "game/app/GameFonts.h"
#include "game/meta/ShopManager.h"
#include "game/screens/ShopLayer.h"
#include "game/screens/ShopWidgets.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"

namespace {

// Serves twice: as the package item that addItem builds, and as the owner name handed to the part
// lookup.
constexpr const char* kCell = "Slot1Button";
constexpr const char* kPromoCell = "promoItem";
constexpr float kNameSize = 25.0f;
constexpr float kNameLineSpacing = 3.0f;
constexpr float kPriceSize = 38.0f;

// The pattern must take exactly one int. Output is cut at 31 characters, well above the longest
// text built here; "item_%02d" with 3 gives "item_03".
std::string format(const char* pattern, int n) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Only for cells built from kCell; promo cells call the lookup with kPromoCell instead. The result
// can be null, so callers test it before calling methods on it.
ui::UIObject* part(ui::UIComponent* cell, const char* name) {
    return ShopWidgets::find(cell, name, kCell);
}

}  // namespace

// Adds the cell to the list first, then fills it: icon, name, price, button, content. _tab must
// already be the tab being filled, because the button's action is chosen from it.
ui::UIComponent* ShopLayer::CreateAndSetItem(const std::string& name, CurrencyType currency, float price,
                                             RewardType content, int quantity, SupportItem item) {
    if (!_list) return nullptr;
    auto* cell = dynamic_cast<ui::UIComponent*>(_list->addItem(std::string("ui://MainScreen/") + kCell));
    if (!cell) return nullptr;

    const std::string icon = "ui://MainScreen/" + name;
    if (auto* button = cell->as<ui::UIButton>()) {
        button->setIcon(icon);
    } else if (ui::UIObject* loader = part(cell, "icon")) {
        loader->setIcon(icon);
    }

    std::string title;
    if (content == RewardType::SUPPORT_ITEM) {
        // The enum counts from 0 and the text keys from 1: index 0 reads "item_01", index 7
        // "item_08".
        const int itemIndex = static_cast<int>(item);
        // An item outside the eight keeps the name the cell was designed with.
        if (itemIndex >= 0 && itemIndex < kSupportItemCount) {
            title = ShopWidgets::language(format("item_%02d", itemIndex + 1));
        }
    } else {
        title = ShopWidgets::language(name);
    }
    ui::UIObject* itemName = part(cell, "itemName");
    // Other content writes its title even when it is empty, so a reused cell does not keep the
    // name of an earlier offer.
    if (!title.empty() || content != RewardType::SUPPORT_ITEM) {
        ShopWidgets::writeBold(itemName, title, GameFonts::kDisplay, kNameSize, ShopWidgets::kLabelBrown,
                               ShopWidgets::Place::TopCentre, kNameLineSpacing);
    }

    // Must come before writeContent: a held chest hides the price parts that this call shows.
    writePrice(cell, currency, price);

    ui::UIObject* priceButton = part(cell, "priceButton");
    ShopWidgets::muteToolkitSound(priceButton);
    if (priceButton) {
        // Copied so that the button keeps the action of the tab its cell was built for, whatever
        // _tab becomes later. The name is captured by value too, since the reference ends with
        // this call.
        const ShopTab tab = _tab;
        priceButton->onClick([this, tab, name, cell](ui::UITouchEvent&) {
            switch (tab) {
                case ShopTab::GOLD_TAB:
                    onClickCurrencyPack(name, PackType::GOLD_PACK);
                    break;
                case ShopTab::GEM_TAB:
                    onClickCurrencyPack(name, PackType::GEM_PACK);
                    break;
                case ShopTab::CHEST_TAB:
                    onClickItemChest(name, cell);
                    break;
                case ShopTab::ITEM_TAB:
                    onClickItem(name);
                    break;
                // Promo offers get their click handler in CreateAndSetItemPromo.
                case ShopTab::PROMO_TAB:
                    break;
            }
        });
    }

    writeContent(cell, content, quantity);
    return cell;
}

// Sets each price part to shown or hidden, so it works on a cell in any earlier state.
// openHeldChest relies on this to bring the price back after the last held chest is used. Wallet
// prices drop their fraction, as affordable() does: 120.9 shows and is compared as 120.
void ShopLayer::writePrice(ui::UIComponent* cell, CurrencyType currency, float price) {
    ui::UIObject* priceText = part(cell, "priceText");
    ui::UIObject* moneyText = part(cell, "moneyText");
    ui::UIObject* iconGold = part(cell, "iconGold");
    ui::UIObject* iconGem = part(cell, "iconGem");
    if (currency == CurrencyType::REAL_MONEY) {
        for (ui::UIObject* hidden : {priceText, iconGold, iconGem}) ShopWidgets::show(hidden, false);
        char money[32];
        std::snprintf(money, sizeof money, "$ %.2f", static_cast<double>(price));
        ShopWidgets::setText(moneyText, money);
        ShopWidgets::show(moneyText, true);
        return;
    }
    ShopWidgets::show(moneyText, false);
    // Charged whole: the price as the wallet takes it.
    ShopWidgets::writeBold(priceText, format("%d", static_cast<int>(price)), GameFonts::kDisplay, kPriceSize,
                           ShopWidgets::kLabelWhite);
    ShopWidgets::show(priceText, true);
    ShopWidgets::show(iconGold, currency == CurrencyType::GOLD);
    // Any wallet currency other than gold gets the gem icon, so exactly one of the two icons
    // shows.
    ShopWidgets::show(iconGem, currency != CurrencyType::GOLD);
}

// For a chest, quantity is the number held, not what the offer gives. Runs after writePrice and
// may hide what it showed.
void ShopLayer::writeContent(ui::UIComponent* cell, RewardType content, int quantity) {
    ui::UIObject* coinNumber = part(cell, "coinNumber");
    ui::UIObject* gemNumber = part(cell, "gemNumber");
    ui::UIObject* itemNumber = part(cell, "itemNumber");
    ui::UIObject* itemDetail = part(cell, "itemDetail");
    ui::UIObject* itemValue = part(cell, "itemValue");
    // Cells come back from the list's pool as another tab left them: every part is set again.
    ShopWidgets::show(itemDetail, content != RewardType::CHEST);
    // Hidden for all content first; only a held chest turns it on again below.
    ShopWidgets::show(itemValue, false);
    ShopWidgets::show(coinNumber, content == RewardType::GOLD);
    ShopWidgets::show(gemNumber, content == RewardType::GEM);
    ShopWidgets::show(itemNumber, content != RewardType::CHEST);
    switch (content) {
        case RewardType::GOLD:
        case RewardType::GEM:
            // A plain amount for currency, such as "500"; support items read "x 3".
            ShopWidgets::setText(itemNumber, format("%d", quantity));
            break;
        case RewardType::SUPPORT_ITEM:
            ShopWidgets::setText(itemNumber, format("x %d", quantity));
            break;
        case RewardType::CHEST:
            // With none held, the price from writePrice stays. The label does not decide the tap:
            // onClickItemChest asks the inventory again whether to open or to buy.
            if (quantity > 0) {
                // Held chests open for free: the count stands where the price was.
                ShopWidgets::setText(itemValue, format("x %d", quantity));
                ShopWidgets::show(itemValue, true);
                // Hides the parts of both price styles, so the chest's currency need not be known
                // here.
                for (const char* price : {"priceText", "iconGold", "iconGem", "moneyText"}) {
                    ShopWidgets::show(part(cell, price), false);
                }
            }
            break;
    }
}

// Fills a cell of the promo list from the pack's own data; unlike the other offers, its price goes
// on the button itself.
ui::UIComponent* ShopLayer::CreateAndSetItemPromo(const std::string& name) {
    if (!_promoList) return nullptr;
    auto* cell =
        dynamic_cast<ui::UIComponent*>(_promoList->addItem(std::string("ui://MainScreen/") + kPromoCell));
    if (!cell) return nullptr;
    const PackPromo pack = ShopManager::getInstance()->FindPackPromo(name);
    // The looping or resting state of a pack on sale is "animation"; onPackPurchased switches a
    // "once" or "daily" pack to "inactive".
    ShopWidgets::showPackSkeleton(ShopWidgets::find(cell, "anim", kPromoCell), name, "shop", "animation");
    ui::UIObject* priceButton = ShopWidgets::find(cell, "priceButton", kPromoCell);
    if (priceButton) {
        ShopWidgets::writePackPrice(priceButton, pack.priceType, pack.price);
        ShopWidgets::muteToolkitSound(priceButton);
        // A cell from the pool may have been greyed by an earlier purchase.
        priceButton->setGrayed(false);
        // Undoes the setTouchable(false) of onPackPurchased; without it a reused cell could not be
        // tapped.
        priceButton->setTouchable(true);
        // The cell goes along with the name because onClickPromoPack remembers both, and
        // onPackPurchased later greys that same cell.
        priceButton->onClick([this, cell, name](ui::UITouchEvent&) { onClickPromoPack(cell, name); });
    }
    return cell;
}
