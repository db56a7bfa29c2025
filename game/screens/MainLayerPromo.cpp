// The main menu's promo list: one cell per pack on sale, a pack bought today waiting greyed under
// the countdown to midnight, the scroll arrows, and the offer a tap opens.
#include <string>

#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/Utils.h"
#include "game/meta/ShopManager.h"
#include "game/screens/MainLayer.h"
#include "game/screens/PopupPromo.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"

namespace {

constexpr const char* kTimerKey = "promoTimer";
constexpr float kTimerSeconds = 1.0f;
// More cells than the list shows at once: the down arrow is needed.
constexpr int kCellsInView = 3;

ui::UIObject* part(ui::UIObject* cell, const char* name) {
    auto* component = cell ? cell->as<ui::UIComponent>() : nullptr;
    return component ? component->getChild(name) : nullptr;
}

}  // namespace

void MainLayer::initListPromo() {
    _promoNames.clear();
    _waitingPromoCells.clear();
    unschedule(kTimerKey);
    if (!_promoList) return;
    _promoList->clearItems();
    for (const engine::Value& entry : ShopManager::getInstance()->GetListPackPromo(false)) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& pack = entry.asValueMap();
        const std::string name = Utils::getString(pack, "packName");
        const int wait = Utils::getInt(pack, "time", 0);
        ui::UIObject* cell = _promoList->addItem();
        if (!cell) continue;
        fillPromoCell(cell, name, wait);
        if (wait >= 1) {
            _waitingPromoCells.push_back(static_cast<int>(_promoNames.size()));
            _timeRemain = wait;
        }
        _promoNames.push_back(name);
    }
    const int count = _promoList->getItemCount();
    if (count > 0) _promoList->setSelectedIndex(0);
    _promoList->refresh();
    _promoList->setScrollPosition(0.0f);
    if (_upArrow) {
        _upArrow->setGrayed(true);
        _upArrow->setTouchable(false);
        _upArrow->setVisible(count > 0);
    }
    if (_downArrow) {
        _downArrow->setGrayed(false);
        _downArrow->setTouchable(true);
        _downArrow->setVisible(count > kCellsInView);
    }
    // One countdown for every waiting cell: they all wait for the same midnight.
    if (!_waitingPromoCells.empty()) schedule([this](float) { tickPromoTimer(); }, kTimerSeconds, kTimerKey);
}

void MainLayer::fillPromoCell(ui::UIObject* cell, const std::string& name, int waitSeconds) {
    // A recycled cell keeps its last look: every part is set again.
    cell->setIcon("ui://MainScreen/" + name);
    ShopWidgets::muteToolkitSound(cell);
    cell->onClick([this, name](ui::UITouchEvent&) { onPromo(name); });
    setPromoCellOnSale(cell, waitSeconds < 1);
    if (waitSeconds >= 1) ShopWidgets::setText(part(cell, "time"), Utils::toHourMinSecString(waitSeconds));
}

void MainLayer::setPromoCellOnSale(ui::UIObject* cell, bool onSale) {
    cell->setTouchable(onSale);
    if (ui::UIObject* icon = part(cell, "icon")) icon->setGrayed(!onSale);
    ShopWidgets::show(part(cell, "discount"), !onSale);
    if (onSale) ShopWidgets::setText(part(cell, "time"), "");
}

void MainLayer::tickPromoTimer() {
    // Read from the wall clock each second: a countdown that only counted frames would fall behind
    // while the game was away.
    _timeRemain = ShopManager::getInstance()->CheckTimeReset();
    const std::string left = Utils::toHourMinSecString(_timeRemain);
    for (int index : _waitingPromoCells) {
        ui::UIObject* cell = _promoList ? _promoList->getItemAt(index) : nullptr;
        if (!cell) continue;
        if (_timeRemain > 0) {
            ShopWidgets::setText(part(cell, "time"), left);
        } else {
            setPromoCellOnSale(cell, true);
        }
    }
    if (_timeRemain > 0) return;
    _waitingPromoCells.clear();
    unschedule(kTimerKey);
}

void MainLayer::onPromo(const std::string& packName) {
    if (!_clickable || _leaving) return;
    _lastPromoName = packName;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::buyPack(packName, 0, 0);
    ShopWidgets::show(_animGold, true);
    pushOver(PopupPromo::create(packName), "promo offer");
}
