/*
 * Runs the shop screen: five tabs share two lists, one for promo packs and one for the other
 * offers. initWithTab finds and wires the children, loads the offers of four tabs once and opens
 * the requested tab; promo packs are asked for anew at each opening. openTab drives every switch:
 * it dims the old tab's button, empties and refills the list that belongs to the new tab, then
 * lights the new button. _shownNames holds the names whose cells were built, in offer order.
 * Leaving waits a frame and goes to the menu through ScreenFlow.
 */
#include "game/screens/ShopLayer.h"

#include <cstdio>

#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/app/GameFonts.h"
#include "game/app/SoundUtils.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"

namespace {

constexpr const char* kScene = "ShopScene";
constexpr float kTabLabelSize = 36.0f;
constexpr float kWalletSize = 24.0f;

// The button's child name in the view, the language key of its title, and the name its opening is
// reported under.
struct TabInfo {
    const char* button;
    const char* key;
    const char* analytics;
};
// Rows must stay in ShopTab's numeric order, because the tab's value picks the row. Report names
// differ from the keys in places: "gears" is reported as shop_chestTab.
constexpr TabInfo kTabs[kShopTabCount] = {
    {"goldTab", "gold", "shop_goldTab"},    {"gemTab", "gem", "shop_gemTab"},
    {"gearsTab", "gears", "shop_chestTab"}, {"miscTab", "misc", "shop_itemTab"},
    {"packTab", "pack", "shop_promoTab"},
};
// One list serves both attaching and detaching, so an event added here is also released in the
// destructor.
constexpr EventId kEvents[] = {EventId::GOLD_GAINED, EventId::GEMS_GAINED, EventId::PACK_PURCHASED,
                               EventId::WALLET_REFRESH};

int index(ShopTab tab) {
    return static_cast<int>(tab);
}

// Null for a missing button and for one that is not a component, so callers can pass _tabButtons
// entries unchecked.
ui::UIObject* tabTitle(ui::UIObject* button) {
    auto* component = button ? button->as<ui::UIComponent>() : nullptr;
    return component ? component->getChild("title") : nullptr;
}

ui::Controller* tabControl(ui::UIObject* button) {
    auto* component = button ? button->as<ui::UIComponent>() : nullptr;
    return component ? component->getController("control") : nullptr;
}

// The type is tested before each read; an entry that is no map, a missing key or a value that is
// no string all give an empty string.
std::string textOf(const engine::Value& entry, const char* key) {
    if (entry.getType() != engine::Value::Type::MAP) return {};
    const engine::ValueMap& map = entry.asValueMap();
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == engine::Value::Type::STRING ? it->second.asString()
                                                                                  : std::string();
}

}  // namespace

ShopLayer* ShopLayer::create(ShopTab tab) {
    return engine::createInitialised(new ShopLayer(),
                                     [tab](ShopLayer& shop) { return shop.initWithTab(tab); });
}

ShopLayer::~ShopLayer() {
    for (EventId id : kEvents) detachEvent(id, *this);
}

bool ShopLayer::initWithTab(ShopTab tab) {
    if (!BaseLayer::init()) return false;
    _view = getUIComponent();
    if (!_view) LOG_WARN("SHOP", "the UI component \"%s\" is missing; the shop shows nothing", kScene);
    // Has to come before bindArrows, whose handlers copy the list and arrow pointers as they are
    // at that moment.
    findChildren();
    bindTabs();
    if (ui::UIObject* exit = ShopWidgets::find(_view, "exitButton", kScene)) {
        ShopWidgets::muteToolkitSound(exit);
        exit->onClick([this](ui::UITouchEvent&) { ExitShop(); });
    }
    bindArrows(_list, _lArrow, _rArrow);
    bindArrows(_promoList, _lArrowP, _rArrowP);
    if (_lArrow) _lArrow->setGrayed(true);

    ShopManager* shop = ShopManager::getInstance();
    // Loaded before openTab, since fillList reads only _offers. The promo tab gets no slot here;
    // fillPromoList asks ShopManager itself.
    _offers[index(ShopTab::GOLD_TAB)] = shop->GetListPack(PackType::GOLD_PACK);
    _offers[index(ShopTab::GEM_TAB)] = shop->GetListPack(PackType::GEM_PACK);
    _offers[index(ShopTab::CHEST_TAB)] = shop->GetListChest();
    _offers[index(ShopTab::ITEM_TAB)] = shop->GetListItem();
    openTab(tab);
    // Attached after the first tab is filled, so these events reach a shop that is fully built.
    for (EventId id : kEvents) attachEvent(id, *this);
    RefreshGemAndGoldText();
    return true;
}

void ShopLayer::findChildren() {
    _goldText = ShopWidgets::find(_view, "goldText", kScene);
    _gemText = ShopWidgets::find(_view, "gemText", kScene);
    _goldBox = ShopWidgets::find(_view, "goldBox", kScene);
    // The cast turns both a missing child and a child of another type into null, which the list
    // functions check for.
    _list = dynamic_cast<ui::UIList*>(ShopWidgets::find(_view, "list", kScene));
    _promoList = dynamic_cast<ui::UIList*>(ShopWidgets::find(_view, "listPromo", kScene));
    _rArrow = ShopWidgets::find(_view, "rArrow", kScene);
    _lArrow = ShopWidgets::find(_view, "lArrow", kScene);
    _rArrowP = ShopWidgets::find(_view, "rArrowP", kScene);
    _lArrowP = ShopWidgets::find(_view, "lArrowP", kScene);
    _animGold = ShopWidgets::find(_view, "animGold", kScene);
    _animGem = ShopWidgets::find(_view, "animGem", kScene);
    _type = _view ? _view->getController("type") : nullptr;
    if (_view && !_type) LOG_WARN("SHOP", "\"%s\" has no controller \"type\"", kScene);
}

void ShopLayer::bindTabs() {
    for (int i = 0; i < kShopTabCount; ++i) {
        ui::UIObject* button = ShopWidgets::find(_view, kTabs[i].button, kScene);
        _tabButtons[i] = button;
        if (!button) continue;
        // _shownTab still has its starting value here, not the tab asked for; openTab moves the
        // highlight later in initWithTab.
        const bool open = static_cast<ShopTab>(i) == _shownTab;
        ShopWidgets::writeBold(tabTitle(button), ShopWidgets::language(kTabs[i].key), ShopWidgets::kTabFont,
                               kTabLabelSize, open ? ShopWidgets::kLabelWhite : ShopWidgets::kLabelBrown);
        if (ui::Controller* control = tabControl(button))
            control->setSelectedPage(open ? "active" : "deactive");
        ShopWidgets::muteToolkitSound(button);
        const ShopTab tab = static_cast<ShopTab>(i);
        button->onClick([this, tab](ui::UITouchEvent&) {
            // The list a purchase was tapped in stays until its answer.
            if (!takesTaps()) return;
            SoundUtils::playSound("sound/sfx_click.mp3");
            // A tap on the tab already open is not filtered out: its list is rebuilt and returns
            // to the start.
            openTab(tab);
        });
    }
}

void ShopLayer::bindArrows(ui::UIList* list, ui::UIObject* left, ui::UIObject* right) {
    if (!list) return;
    const std::pair<ui::UIObject*, int> arrows[] = {{left, -1}, {right, 1}};
    for (const auto& [arrow, pages] : arrows) {
        if (!arrow) continue;
        ShopWidgets::muteToolkitSound(arrow);
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        arrow->onClick([list, pages = pages](ui::UITouchEvent&) {
            SoundUtils::playSound("sound/sfx_click.mp3");
            list->scrollByPages(pages);
        });
    }
    // The arrows follow the scroll callback rather than the clicks, so dragging the list updates
    // them too.
    list->onScroll([left, right](ui::UIList& scrolled) { updateArrows(&scrolled, left, right); });
}

void ShopLayer::updateArrows(ui::UIList* list, ui::UIObject* left, ui::UIObject* right) {
    if (!list) return;
    if (left) left->setGrayed(list->isAtStart());
    if (right) right->setGrayed(list->isAtEnd());
}

// A value outside the tabs is dropped before anything changes, as it would index past kTabs,
// _offers and _tabButtons. The opening is reported for the first tab from initWithTab as well as
// for taps.
void ShopLayer::openTab(ShopTab tab) {
    if (index(tab) < 0 || index(tab) >= kShopTabCount) return;
    // Must run before markTabOpen, because it finds the old button through _shownTab. Going from
    // gold to gem, _tab is already gem while the list fills, and _shownTab stays gold until the
    // end.
    closeCurrentTab();
    _tab = tab;
    if (_type) _type->setSelectedPage(tab == ShopTab::PROMO_TAB ? "promo" : "normal");
    Analytics::Event::clickButton(kTabs[index(tab)].analytics);
    _shownNames.clear();
    if (tab == ShopTab::PROMO_TAB) {
        fillPromoList();
    } else {
        fillList(tab);
    }
    markTabOpen(tab);
}

void ShopLayer::closeCurrentTab() {
    ui::UIObject* button = _tabButtons[index(_shownTab)];
    ShopWidgets::setBoldColor(tabTitle(button), ShopWidgets::kLabelBrown);
    if (ui::Controller* control = tabControl(button)) control->setSelectedPage("deactive");
}

void ShopLayer::markTabOpen(ShopTab tab) {
    _shownTab = tab;
    ui::UIObject* button = _tabButtons[index(tab)];
    ShopWidgets::setBoldColor(tabTitle(button), ShopWidgets::kLabelWhite);
    if (ui::Controller* control = tabControl(button)) control->setSelectedPage("active");
}

// Looks each offer's name up in ShopManager and builds a cell from the price, reward and quantity
// found. SupportItem::HEAL merely fills the last parameter for packs and chests; the item tab
// alone passes a looked-up type.
void ShopLayer::fillList(ShopTab tab) {
    if (_list) _list->clearItems();
    ShopManager* shop = ShopManager::getInstance();
    for (const engine::Value& entry : _offers[index(tab)]) {
        const std::string name = textOf(entry, "name");
        ui::UIComponent* cell = nullptr;
        switch (tab) {
            case ShopTab::GOLD_TAB:
            case ShopTab::GEM_TAB: {
                const PackType type = tab == ShopTab::GOLD_TAB ? PackType::GOLD_PACK : PackType::GEM_PACK;
                const PackInfo pack = shop->FindPack(name, type);
                cell = CreateAndSetItem(name, static_cast<CurrencyType>(pack.priceType), pack.price,
                                        static_cast<RewardType>(pack.rewardType), pack.quantity,
                                        SupportItem::HEAL);
                break;
            }
            case ShopTab::CHEST_TAB: {
                const Chestpack chest = shop->FindChest(name);
                // The quantity comes from the inventory, not from the offer, and is read again at
                // each fill, so reopening the tab brings it up to date.
                cell = CreateAndSetItem(
                    name, static_cast<CurrencyType>(chest.priceType), chest.price, RewardType::CHEST,
                    InventoryManager::getInstance()->getChestQuantity(name), SupportItem::HEAL);
                break;
            }
            case ShopTab::ITEM_TAB: {
                const ItemPack item = shop->FindItem(name);
                cell = CreateAndSetItem(name, static_cast<CurrencyType>(item.priceType), item.price,
                                        RewardType::SUPPORT_ITEM, item.quantity,
                                        static_cast<SupportItem>(item.itemType));
                break;
            }
            // openTab sends promo packs to fillPromoList, so this case only completes the switch;
            // the cell would stay null.
            case ShopTab::PROMO_TAB:
                break;
        }
        // An offer without a cell leaves no name, so _shownNames has one entry for each cell
        // built.
        if (cell) _shownNames.push_back(name);
    }
    finishList(_list, _lArrow, _rArrow);
}

void ShopLayer::fillPromoList() {
    // The cell of the last promo pack bought goes with the list it was in.
    _lastPromoCell = nullptr;
    if (_promoList) _promoList->clearItems();
    for (const engine::Value& entry : ShopManager::getInstance()->GetListPackPromo(true)) {
        const std::string name = textOf(entry, "packName");
        if (CreateAndSetItemPromo(name)) _shownNames.push_back(name);
    }
    finishList(_promoList, _lArrowP, _rArrowP);
}

void ShopLayer::finishList(ui::UIList* list, ui::UIObject* left, ui::UIObject* right) {
    if (!list) return;
    // An empty list has no index 0 to select.
    if (list->getItemCount() > 0) list->setSelectedIndex(0);
    list->refresh();
    // Set after the refresh, so the new content starts at its beginning instead of where the
    // previous tab was scrolled to. The arrows are then updated directly, without relying on a
    // scroll callback.
    list->setScrollPosition(0.0f);
    updateArrows(list, left, right);
}

void ShopLayer::RefreshGemAndGoldText() {
    hideHolders();
    const std::pair<ui::UIObject*, int> wallet[] = {{_gemText, Commons::getCurrentGem()},
                                                    {_goldText, Commons::getCurrentGold()}};
    for (const auto& [field, amount] : wallet) {
        // Room enough for a 32-bit int: "-2147483648" takes 11 characters and the terminator makes
        // 12.
        char text[16];
        std::snprintf(text, sizeof text, "%d", amount);
        ShopWidgets::writeBold(field, text, GameFonts::kDisplay, kWalletSize, ShopWidgets::kLabelWhite);
    }
}

void ShopLayer::ExitShop() {
    // No way out while the holders are shown, and a second press during the one-frame wait is
    // ignored.
    if (_holdersShown || _leaving) return;
    _leaving = true;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("shop_exitButton");
    // Next frame: the way out replaces every layer, this one too, which must not happen while a
    // handler it owns is running.
    scheduleOnce([](float) { ScreenFlow::toMenu(); }, 0.0f, "leave");
}

void ShopLayer::onEnter() {
    BaseLayer::onEnter();
    // An ordinary entry, such as the first, stops here; the rest is for coming back with a
    // purchase question still open.
    if (!_askingToBuy) return;
    // An answer hides the holders itself (a yes buys on the next frame); no answer must too.
    _askingToBuy = false;
    hideHolders();
}

bool ShopLayer::onBackPressed() {
    // The back key takes the exit button's path, with the same sound, report and refusals. It is
    // consumed even when ExitShop refuses, so nothing else acts on it.
    ExitShop();
    return true;
}
