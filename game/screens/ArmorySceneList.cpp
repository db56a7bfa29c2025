// The armory's tabs and its list: owned items first (the equipped one leading), locked ones after,
// in catalogue order, on cells made once and reused by every tab.
#include <algorithm>
#include <cstdlib>

#include "game/app/SoundUtils.h"
#include "game/app/Utils.h"
#include "game/meta/EquipmentManager.h"
#include "game/screens/ArmoryScene.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIProgressBar.h"

namespace {

// Fills the item list for the open tab and turns taps on cells into the selection. pressTab
// switches the buttons and calls onTabSelected, which orders the catalogue, fills cells through
// cellAt and selects the equipped item. For the open tab, _cells, _shownIds and _cellOwned share
// one index; _cells may be longer, and its surplus is hidden. The details themselves are drawn by
// SetInfoItem, which runs after a selection has been set.
constexpr const char* kTag = "ARMORY";
// Used when the list names no default item of its own.
constexpr const char* kCell = "ui://MainScreen/ItemButton";

// The number after the id's last "_" ("bow_11" gives 11); 0 when there is none.
long idNumber(const std::string& id) {
    const size_t underscore = id.rfind('_');
    if (underscore == std::string::npos) return 0;
    const char* digits = id.c_str() + underscore + 1;
    char* end = nullptr;
    const long number = std::strtol(digits, &end, 10);
    // strtol leaves `end` at the start when it finds no digits, so "bow_x" counts as 0, like an id
    // without an underscore.
    return end == digits ? 0 : number;
}

ui::UIObject* part(ui::UIObject* cell, const char* name) {
    auto* component = cell ? cell->as<ui::UIComponent>() : nullptr;
    return component ? component->getChild(name) : nullptr;
}

// `cell` must not be null. A button takes the icon itself; another component passes it to its
// child "icon", and one without that child stays as it is.
void setIcon(ui::UIObject* cell, const std::string& id) {
    const std::string icon = "ui://MainScreen/" + id;
    if (auto* button = cell->as<ui::UIButton>()) {
        button->setIcon(icon);
    } else if (ui::UIObject* loader = part(cell, "icon")) {
        loader->setIcon(icon);
    }
}

void setRarityPage(ui::UIObject* cell, int grade) {
    auto* component = cell ? cell->as<ui::UIComponent>() : nullptr;
    ui::Controller* rarity = component ? component->getController("rarity") : nullptr;
    if (!rarity || rarity->getPageCount() == 0) return;
    // A grade beyond the last page shows the last page: with 6 pages, grade 7 selects page 5.
    rarity->setSelectedIndex(std::clamp(grade, 0, rarity->getPageCount() - 1));
}

}  // namespace

std::vector<std::string> ArmoryScene::orderedIds(const std::vector<std::string>& ids) {
    std::vector<std::string> ordered = ids;
    // The catalogue is a map without an order of its own: the id itself breaks a tie of numbers.
    std::sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
        const long na = idNumber(a);
        const long nb = idNumber(b);
        // Comparing numbers puts "bow_2" before "bow_11", which plain text order would reverse.
        // Equal numbers fall back to the text, so the order is the same on every visit.
        return na != nb ? na < nb : a < b;
    });
    return ordered;
}

void ArmoryScene::onBowClick() {
    Analytics::Event::clickButton("armory_bowTab");
    pressTab(EquipmentType::BOW);
}

void ArmoryScene::onHatClick() {
    Analytics::Event::clickButton("armory_hatTab");
    pressTab(EquipmentType::HEAD_ARMOR);
}

void ArmoryScene::onArrowClick() {
    Analytics::Event::clickButton("armory_arrowTab");
    pressTab(EquipmentType::ARROW);
}

void ArmoryScene::onClothesClick() {
    Analytics::Event::clickButton("armory_clothesTab");
    pressTab(EquipmentType::BODY_ARMOR);
}

void ArmoryScene::pressTab(EquipmentType kind) {
    if (kind == _tab) return;
    // The old button is released while _tab still names it; onTabSelected overwrites _tab. When no
    // tab is open yet there is no button to release.
    if (ui::UIObject* previous = tabButton(_tab)) {
        previous->setTouchable(true);
        setTabPage(previous, "unselect");
    }
    ui::UIObject* pressed = tabButton(kind);
    // The open tab's button takes no touches, so it cannot be pressed again until another tab
    // releases it.
    if (pressed) pressed->setTouchable(false);
    SoundUtils::playSound("sound/sfx_click.mp3");
    onTabSelected(kind);
    setTabPage(pressed, "selected");
}

ui::UIObject* ArmoryScene::tabButton(EquipmentType kind) const {
    return isEquipmentType(kind) ? _tabs[static_cast<int>(kind)] : nullptr;
}

void ArmoryScene::setTabPage(ui::UIObject* button, const char* page) {
    auto* component = button ? button->as<ui::UIComponent>() : nullptr;
    if (ui::Controller* test = component ? component->getController("test") : nullptr)
        test->setSelectedPage(page);
}

void ArmoryScene::onTabSelected(EquipmentType kind) {
    if (kind == _tab || !isEquipmentType(kind)) return;
    // Set before the filling starts, because isOwned, showCellProgress and SetInfoItem all ask
    // about _tab.
    _tab = kind;
    _shownIds.clear();
    _cellOwned.clear();
    _selectedCell = nullptr;
    _equippedCell = nullptr;

    EquipmentManager* equipment = EquipmentManager::getInstance();
    std::vector<std::string> catalogue;
    for (const auto& [id, entry] : equipment->getListItem(kind)) catalogue.push_back(id);
    catalogue = orderedIds(catalogue);
    const std::string equipped = equipment->getCurrentEquipItem(kind);
    // With nothing equipped this leaves the selection empty, and upgrade and equip then do nothing
    // until a cell is tapped.
    _selectedId = equipped;

    int next = 0;
    // Fills the next free cell and records its id and ownership together, which keeps the three
    // vectors on one index. When no cell can be made nothing is recorded and `next` stays put.
    auto place = [this, &next](const std::string& id, bool owned) {
        ui::UIObject* cell = cellAt(next);
        if (!cell) return false;
        if (owned) {
            fillOwnedCell(cell, id);
        } else {
            fillLockedCell(cell, id);
        }
        _shownIds.push_back(id);
        _cellOwned.push_back(owned);
        ++next;
        return true;
    };
    // The equipped item goes first, so its cell is the front one and select(0) below finds it. The
    // two passes after it skip its id, or it would appear twice.
    if (!equipped.empty() && place(equipped, true)) _equippedCell = _cells.front();
    for (const std::string& id : catalogue) {
        if (id != equipped && isOwned(id)) place(id, true);
    }
    for (const std::string& id : catalogue) {
        if (id != equipped && !isOwned(id)) place(id, false);
    }
    // Cells left over from a longer tab are hidden, not removed: with 12 cells and 8 items, cells
    // 8 to 11 disappear until a tab needs them.
    for (size_t i = static_cast<size_t>(next); i < _cells.size(); ++i) _cells[i]->setVisible(false);

    if (_list) {
        _list->setSelectedIndex(-1);
        _list->refresh();
        _list->setScrollPosition(0.0f);
    }
    if (_equippedCell) {
        select(0);
        SetInfoItem();
    } else {
        ShopWidgets::show(_info, false);
        ShopWidgets::show(_equipButton, false);
        ShopWidgets::show(_equipTitle, false);
        showCopies(false, 0, 0);
        dressPreview(std::string(), EquipmentType::NONE);
        setInfoCharacter(std::string(), EquipmentType::NONE);
    }
    updateArrows();
}

// onTabSelected asks for indices in rising order, so at most one cell is missing per call and the
// new one lands at `index`.
ui::UIObject* ArmoryScene::cellAt(int index) {
    if (index < static_cast<int>(_cells.size())) return _cells[static_cast<size_t>(index)];
    if (!_list) return nullptr;
    ui::UIObject* cell =
        _list->addItem(_list->getDefaultItem().empty() ? std::string(kCell) : _list->getDefaultItem());
    if (!cell) {
        LOG_WARN(kTag, "the list cannot make an item cell; the list ends at %d", index);
        return nullptr;
    }
    ShopWidgets::muteToolkitSound(cell);
    _cells.push_back(cell);
    return cell;
}

// Sets everything fillLockedCell sets, the other way round, since the same cell may have shown a
// locked item on the previous tab. A property changed in one of the two has to be set in the other
// as well.
void ArmoryScene::fillOwnedCell(ui::UIObject* cell, const std::string& id) {
    cell->setVisible(true);
    setIcon(cell, id);
    ShopWidgets::show(part(cell, "lockPanel"), false);
    cell->setTouchable(true);
    ShopWidgets::show(part(cell, "collectBar"), true);
    showCellProgress(cell, id);
}

void ArmoryScene::fillLockedCell(ui::UIObject* cell, const std::string& id) {
    cell->setVisible(true);
    setIcon(cell, id);
    ShopWidgets::show(part(cell, "lockPanel"), true);
    cell->setTouchable(false);
    ShopWidgets::show(part(cell, "collectBar"), false);
    setRarityPage(cell, 0);
}

// Also called after an upgrade, to bring the one cell up to date without refilling the list.
void ArmoryScene::showCellProgress(ui::UIObject* cell, const std::string& id) {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    const engine::ValueMap state = equipment->getEquipmentSaveData(id, _tab);
    const int grade = Utils::getInt(state, "grade", 0);
    setRarityPage(cell, grade);
    if (auto* bar = dynamic_cast<ui::UIProgressBar*>(part(cell, "collectBar"))) {
        const int needed =
            grade >= EquipmentManager::kMaxGrade ? 0 : equipment->getEquipmentUpgradeInfo(id, _tab).itemCost;
        // With 4 duplicates and a cost of 10 the bar stands at 4 of 10. At the top grade no next
        // grade exists, so the maximum is 0.
        bar->setMax(needed);
        bar->setValue(Utils::getInt(state, "duplicate", 0));
    }
}

void ArmoryScene::onClickItem(ui::UIObject* cell) {
    if (_tutorialMode) return;
    const int index = indexOfCell(cell);
    // A locked cell hears no taps; one that still arrives (a cell of another tab's fill) is ignored.
    if (index < 0 || !_cellOwned[static_cast<size_t>(index)]) return;
    select(index);
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("armory_itemCLick");
    SetInfoItem();
    if (_tutorialRunning) {
        // The tutorial goes to upgrading only when its bow can be upgraded now; otherwise it goes
        // straight on to equipping.
        setTutorialStep(EquipmentManager::getInstance()->canUpgradeEquipment(kTutorialBow, EquipmentType::BOW)
                            ? TutorialStep::Upgrade
                            : TutorialStep::Equip);
    }
}

// Changes the selection and the list's highlight but draws no details: callers follow it with
// SetInfoItem. `index` must lie within _shownIds; it is not checked here.
void ArmoryScene::select(int index) {
    _selectedCell = _cells[static_cast<size_t>(index)];
    _selectedId = _shownIds[static_cast<size_t>(index)];
    // The list selects by child index, so the cell's place among the children is looked up instead
    // of passing `index`.
    if (_list) _list->setSelectedIndex(_list->getChildIndex(_selectedCell));
}

// Searches only as many cells as the open tab fills, so a hidden surplus cell gives -1, as does
// null or a foreign object.
int ArmoryScene::indexOfCell(const ui::UIObject* cell) const {
    for (size_t i = 0; i < _shownIds.size(); ++i) {
        if (_cells[i] == cell) return static_cast<int>(i);
    }
    return -1;
}

ui::UIObject* ArmoryScene::getCellOf(const std::string& id) const {
    for (size_t i = 0; i < _shownIds.size(); ++i) {
        if (_shownIds[i] == id) return _cells[i];
    }
    return nullptr;
}

bool ArmoryScene::isOwned(const std::string& id) const {
    return EquipmentManager::getInstance()->isOwned(id, _tab);
}

// Greys an arrow when the list is at that end. It reads the scroll position, so onTabSelected
// calls it after scrolling back to the start.
void ArmoryScene::updateArrows() {
    if (!_list) return;
    if (_lArrow) _lArrow->setGrayed(_list->isAtStart());
    if (_rArrow) _rArrow->setGrayed(_list->isAtEnd());
}
