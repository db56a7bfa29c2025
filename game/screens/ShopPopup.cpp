/*
 * Presents one reward, either revealed by a chest animation or shown straight away, and waits for
 * OK or the back key. Control runs from initWithReward to openChest, whose completion listener
 * calls showDetails; when no opening plays, initWithReward calls showDetails itself. `_busy` stays
 * set until the reward is shown and `_closing` is set by the first accepted dismissal, so both
 * ways out are refused during the opening and taken once. Both end in close, which pops the layer
 * and may have the inventory open another chest.
 */
#include "game/screens/ShopPopup.h"

#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/meta/InventoryManager.h"
#include "game/screens/ShopWidgets.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIComponent.h"

namespace {
constexpr const char* kScene = "ShopPopUp";
constexpr const char* kChestSkeleton = "Chest";
constexpr const char* kEffect = "effect";
constexpr const char* kCloseKey = "close";

// An absent key and a value of another type both come back as an empty string, so a reward with
// gaps never reaches a failing conversion.
std::string textOf(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == engine::Value::Type::STRING ? it->second.asString()
                                                                                  : std::string();
}
}  // namespace

ShopPopup* ShopPopup::create(const engine::ValueMap& reward, int count, bool openNext, bool showAtOnce) {
    return engine::createInitialised(new ShopPopup(), [&](ShopPopup& popup) {
        return popup.initWithReward(reward, count, openNext, showAtOnce);
    });
}

bool ShopPopup::initWithReward(const engine::ValueMap& reward, int count, bool openNext, bool showAtOnce) {
    _openNext = openNext;
    _count = count;
    _name = textOf(reward, "name");
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    // Not fatal: ShopWidgets::find returns null for a null view, and the helpers used below skip
    // null objects.
    if (!view) LOG_WARN("SHOP", "the UI component \"%s\" is missing; the reward shows nothing", kScene);
    _okButton = ShopWidgets::find(view, "okButton", kScene);
    _label = ShopWidgets::find(view, "lableText", kScene);
    _image = ShopWidgets::find(view, "image", kScene);
    _itemName = ShopWidgets::find(view, "itemName", kScene);
    ShopWidgets::setTitle(_okButton, ShopWidgets::language("ok"));
    ShopWidgets::muteToolkitSound(_okButton);
    if (_okButton) _okButton->onClick([this](ui::UITouchEvent&) { onOk(); });
    for (ui::UIObject* hidden : {_okButton, _label, _image, _itemName}) ShopWidgets::show(hidden, false);
    // Set before openChest, because the completion listener ignores its call when this is false.
    // It also holds off onOk and onBackPressed until showDetails clears it.
    _busy = true;

    _chest = Singleton<SpineManager>::_singleton->newAnim(kChestSkeleton);
    ui::UIObject* holder = ShopWidgets::find(view, "n8", kScene);
    if (_chest) {
        // At the centre of "n8", else of the popup's screen, else of the layer.
        ui::UIObject* place = holder ? holder : view;
        engine::Node* parent = place ? place->getDisplayNode() : this;
        const engine::Size size = place ? place->getSize() : getContentSize();
        // Half the chosen holder's size, in that holder's own coordinates: an "n8" of 200 by 100
        // puts the chest at (100, 50).
        _chest->setPosition(size.width / 2.0f, size.height / 2.0f);
        parent->addChild(_chest);
    } else {
        LOG_WARN("SHOP", "no skeleton \"%s\"; the reward shows without its chest", kChestSkeleton);
    }
    // `showAtOnce` short-circuits, so the opening is not even started. A false result covers both
    // a missing chest and a missing animation; showDetails must then run here, or `_busy` would
    // stay set and the popup could not be dismissed.
    if (showAtOnce || !openChest(textOf(reward, "key"))) showDetails();
    return true;
}

bool ShopPopup::openChest(const std::string& skin) {
    if (!_chest) return false;
    if (!_chest->setSkin(skin)) LOG_WARN("SHOP", "the chest skeleton has no skin \"%s\"", skin.c_str());
    // Comes after the skin change so that the slots pick up the attachments of the new skin.
    _chest->setSlotsToSetupPose();
    skeleton::TrackEntry* opening = _chest->setAnimation(0, kEffect, false);
    if (!opening) {
        // Nothing would ever end the opening: the reward shows at once.
        LOG_WARN("SHOP", "the chest skeleton does not play \"%s\"; the reward shows at once", kEffect);
        return false;
    }
    opening->setCompleteListener([this](skeleton::TrackEntry&) {
        // Once the reward is shown, a further completion neither repeats the sound nor reveals it
        // again.
        if (!_busy) return;
        SoundUtils::playSound("sound/sfx_open_chest.mp3");
        showDetails();
    });
    return true;
}

void ShopPopup::showDetails() {
    ShopWidgets::setText(_label, ShopWidgets::language("you_got"));
    ShopWidgets::show(_label, true);
    ShopWidgets::show(_okButton, true);
    // A reward without a name still gets its caption and OK button, so it can be closed.
    if (!_name.empty()) {
        if (_image) {
            _image->setIcon("ui://MainScreen/" + _name);
            _image->setVisible(true);
        }
        // The name is a language key here and a picture name above; a count of 3 adds " x3" to the
        // translated text.
        ShopWidgets::setText(_itemName, ShopWidgets::language(_name) + " x" + std::to_string(_count));
        ShopWidgets::show(_itemName, true);
    }
    if (_chest) {
        _chest->setSkin("default");
        _chest->setSlotsToSetupPose();
        // Uses track 0 like the opening, so this loop takes its place.
        _chest->setAnimation(0, kEffect, true);
    }
    _busy = false;
}

void ShopPopup::onOk() {
    if (_busy || _closing) return;
    _closing = true;
    SoundUtils::playSound("sound/sfx_click.mp3");
    if (_chest) {
        _chest->removeFromParent();
        _chest = nullptr;
    }
    ui::UIComponent* view = getUIComponent();
    ui::Transition* out = view ? view->getTransition("t0") : nullptr;
    if (!out) {
        close();
        return;
    }
    // Closed on the frame after the transition: the transition belongs to what the pop frees.
    out->play([this]() { scheduleOnce([this](float) { close(); }, 0.0f, kCloseKey); });
}

bool ShopPopup::onBackPressed() {
    if (_busy || _closing) return true;
    _closing = true;
    scheduleOnce([this](float) { close(); }, 0.0f, kCloseKey);
    return true;
}

void ShopPopup::close() {
    // Copied to a local because the pop may free this object, after which its members can no
    // longer be read.
    const bool openNext = _openNext;
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this popup: popping whatever is on top could take the shop.
    if (layers->getTopLayer() != this) return;
    layers->popLayer();
    // This popup is gone from here on.
    InventoryManager* inventory = InventoryManager::getInstance();
    if (openNext && inventory->checkQuantiyChest()) inventory->openChest();
}
