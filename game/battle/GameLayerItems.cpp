// The eight support-item buttons: what each shows (held count or price), a click that uses a held
// item or buys one at a price that doubles with every purchase, the effect, and the cooldown shade.
#include "game/app/Commons.h"
#include "game/app/SoundUtils.h"
#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/player/PlayerController.h"
#include "game/battle/player/PlayerState.h"
#include "game/meta/InventoryManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIProgressBar.h"

namespace {

// Runs each item button through a cycle of ready, used, cooling and ready again. initSkill loads
// price and count and wires the click; clickSkill checks that the battle allows it, then useItem
// spends, showItemTexts redraws and startCooldown counts down. The button's own value is the
// cooldown state: above zero means cooling, and updateSkill leaves such a button alone. _counts
// and _prices are the battle's working copies, changed by useItem and read by the rest. Gold
// changes come back in through updateUseGoldSkill.
constexpr const char* kCooldownKey = "update";
constexpr double kFullShade = 100.0;  // percent of the cooldown left

// Accepts a null parent and returns null, so lookups can be nested without a check at each level.
ui::UIObject* child(ui::UIComponent* parent, const char* name) {
    return parent != nullptr ? parent->getChild(name) : nullptr;
}

// "priceText" may sit in the "price" group or directly on the button.
ui::UIObject* priceTextOf(ui::UIProgressBar* button) {
    ui::UIObject* text = child(button, "priceText");
    // If there is no "price" group, or it is not a component, the cast gives null and child passes
    // that on.
    if (text == nullptr) text = child(dynamic_cast<ui::UIComponent*>(child(button, "price")), "priceText");
    return text;
}

void setShown(ui::UIObject* object, bool shown) {
    if (object != nullptr) object->setVisible(shown);
}

// Items of a kind share a sound. The switch has no default, which lets a compiler warn when a new
// item is not handled; the last return covers a value outside the enum.
const char* soundOf(SupportItem item) {
    switch (item) {
        case SupportItem::HEAL:
        case SupportItem::HOLY_WATER:
            return "sound/ingame/sfx_itemheal.mp3";
        case SupportItem::BLOCK:
        case SupportItem::BARRIER:
            return "sound/ingame/sfx_itemshield.mp3";
        case SupportItem::ATTACK:
        case SupportItem::HOLY_ATTACK:
            return "sound/ingame/sfx_itemattackup.mp3";
        case SupportItem::GUIDE:
        case SupportItem::HAWK:
            return "sound/ingame/sfx_itemguideline.mp3";
    }
    return "sound/ingame/sfx_itemheal.mp3";
}

// Does no range check: callers test the index first or pass a known item.
size_t slot(SupportItem item) {
    return static_cast<size_t>(static_cast<int>(item));
}

}  // namespace

// Sets the item's state before the null check, so prices and counts are valid even when the screen
// lacks the button. The price starts from the item's base cost, without any doubling.
void GameLayer::initSkill(ui::UIProgressBar* button, SupportItem item) {
    const int index = static_cast<int>(item);
    if (index < 0 || index >= kSupportItemCount) return;
    InventoryManager* inventory = InventoryManager::getInstance();
    const SupportItemInfo& info = inventory->getItemInfo(item);
    const int quantity = inventory->getItemQuantity(item);
    _itemInfos[slot(item)] = info;
    _prices[item] = info.goldCost;
    _counts[item] = quantity;
    if (button == nullptr) return;
    button->setMin(0.0);
    button->setMax(kFullShade);
    button->setValue(0.0);
    // An item that has no price and is not held cannot be used at all, so its button stays hidden.
    button->setVisible(info.goldCost != 0 || quantity > 0);
    if (quantity > 0) {
        setShown(child(button, "price"), false);
        setShown(child(button, "quantity"), true);
        setNumber(child(button, "quantity"), quantity);
    } else if (info.goldCost > 0) {
        setShown(child(button, "quantity"), false);
        setShown(child(button, "price"), true);
        setNumber(priceTextOf(button), info.goldCost);
        // Only reached with none held: a held item stays usable however little gold there is. The
        // button wakes when updateSkill finds the price covered.
        if (Commons::getCurrentGold() < info.goldCost) {
            button->setGrayed(true);
            button->setTouchable(false);
        }
    } else {
        setNumber(child(button, "quantity"), quantity);
    }
    button->onClick([this, item](ui::UITouchEvent&) { clickSkill(item); });
}

// The order matters. useItem goes first, because the texts show the count and price it leaves
// behind. It may also call updateSkill on this very button while its value is still 0 and make it
// touchable, so the shade and the touch lock have to come after it.
void GameLayer::clickSkill(SupportItem item) {
    const int index = static_cast<int>(item);
    if (index < 0 || index >= kSupportItemCount) return;
    ui::UIProgressBar* button = _skillButtons[slot(item)];
    // What a click can reach: a shown, touchable button (not cooling down, not unaffordable).
    if (button == nullptr || !button->isDisplayed() || !button->isTouchable()) return;
    if (_playerController == nullptr || !_playerController->isLazyInitDone()) return;
    if (_playerState == nullptr || _playerState->isDead()) return;
    if (_won || _gameOver) return;  // the result is coming: nothing to spend on
    useItem(item, _itemInfos[slot(item)]);
    showItemTexts(button, item);
    button->setValue(kFullShade);
    button->setTouchable(false);
    SoundUtils::playSound(soundOf(item), {});
    startCooldown(button, item);
}

// A held item is spent before any gold and leaves the price as it is. With none held and a base
// cost of 100, purchases cost 100, then 200, then 400.
void GameLayer::useItem(SupportItem item, const SupportItemInfo& info) {
    const int count = _counts[item];
    if (count >= 1) {
        _counts[item] = count - 1;
        InventoryManager::getInstance()->useItem(item);
    } else {
        const int price = _prices[item];
        if (info.goldCost < 1 || Commons::getCurrentGold() < price) return;
        const int balance = Commons::useGold(price);
        // A negative balance is taken as a refused payment: no effect, no price rise and no count
        // in the summary.
        if (balance < 0) return;
        if (_goldText != nullptr) _goldText->setText(std::to_string(balance));
        // The new price must be stored before the buttons are refreshed. With 250 gold and a price
        // of 100, 150 is left against a new price of 200, so a refresh with the old price would
        // call the item affordable.
        _prices[item] = price * 2;
        updateUseGoldSkill();
    }
    // A use really happened (held or bought): it counts for the battle's summary.
    CountSkillUse(item);
    if (_playerController != nullptr) _playerController->useSupportItem(info.type, info.value);
    if (info.type == SupportItemEffect::GUIDE_LINE && _player != nullptr) {
        // For this effect the value is a time in seconds: the flag stays up until the delay on the
        // player node has run.
        _guideLineBoost = true;
        _player->runAction(
            engine::Sequence::create(engine::DelayTime::create(info.value),
                                     engine::CallFunc::create([this]() { _guideLineBoost = false; })));
        // A line already on screen is redrawn now, so the boost shows without waiting for the next
        // aim.
        if (_player->isShowingGuideLine()) drawGuideLine();
    }
}

// Using the last held item swaps the count for the price, so the button then offers a purchase.
// With no price either, the count is shown as 0.
void GameLayer::showItemTexts(ui::UIProgressBar* button, SupportItem item) {
    const int held = _counts[item];
    const int price = _prices[item];
    if (held >= 1) {
        setNumber(child(button, "quantity"), held);
    } else if (price >= 1) {
        setShown(child(button, "quantity"), false);
        setShown(child(button, "price"), true);
        setNumber(priceTextOf(button), price);
    } else {
        setNumber(child(button, "quantity"), held);
    }
}

void GameLayer::startCooldown(ui::UIProgressBar* button, SupportItem item) {
    engine::Node* node = button->getDisplayNode();
    if (node == nullptr) return;
    const SupportItemInfo info = _itemInfos[slot(item)];
    // The count left after this use. The button takes no clicks while it cools, so another click
    // cannot outdate the captured number.
    const int held = _counts[item];
    // Drops an earlier countdown under the same key, so that two never drain one button.
    node->unschedule(kCooldownKey);
    node->schedule(
        [this, button, item, info, held, node](float dt) {
            // A cooldown of no length ends on the first frame.
            const double step = info.cooldown > 0.0f ? dt * kFullShade / info.cooldown : kFullShade;
            // The step is this frame's share of the full shade: with a 5 second cooldown, a 0.1
            // second frame takes off 2 percent, so 50 such frames empty it.
            button->setValue(button->getValue() - step);
            if (button->getValue() > 0.0) return;
            // The last step can overshoot. The value must no longer be positive when updateSkill
            // runs below, or it would return without waking the button.
            button->setValue(0.0);
            // An item without a price depends on stock alone, so its button disappears once the
            // last one is used.
            if (info.goldCost < 1) {
                button->setTouchable(held > 0);
                button->setVisible(held > 0);
            } else {
                updateSkill(button, item);
            }
            node->unschedule(kCooldownKey);  // last: this function goes with it
        },
        kCooldownKey);
}

// Either enough gold for the current price or one held item makes the button usable. A cooling
// button is skipped, because the end of its cooldown decides for it.
void GameLayer::updateSkill(ui::UIProgressBar* button, SupportItem item) {
    if (button == nullptr || button->getValue() > 0.0) return;
    const bool usable = Commons::getCurrentGold() >= _prices[item] || _counts[item] > 0;
    button->setGrayed(!usable);
    button->setTouchable(usable);
}

// Called after a purchase and after a gold gain, since both can change what the player can afford.
void GameLayer::updateUseGoldSkill() {
    for (SupportItem item :
         {SupportItem::HEAL, SupportItem::BLOCK, SupportItem::ATTACK, SupportItem::GUIDE}) {
        updateSkill(_skillButtons[slot(item)], item);
    }
}
