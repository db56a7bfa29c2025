/*
 * Recognises the screen on top by its type, picks the one control to press there and sends a
 * finger down and up at its centre. isMenuScreen and act go through the same types, so a new
 * screen has to be added to both. A true from act makes the run clear its count of idle frames; a
 * screen that keeps answering false lets that count grow until the run stops.
 */
#include "desktop/AutoplayMenu.h"

#include "game/app/LayerManager.h"
#include "game/screens/DailyRewardLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/ShopPopup.h"
#include "game/screens/SkillPopup.h"
#include "game/screens/TutorialScene.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIRoot.h"

namespace {

constexpr const char* kTag = "autoplay";

bool playOn(MainLayer& menu, int stageIndex) {
    if (!menu.isClickable()) return false;
    // The menu's next plays the latest stage; its replay the one before.
    const int latest = StageManager::_singleton->latestStage;
    // Both numbers count from 0. With latest 12, index 11 taps replay and 12 taps next; any other
    // index is only warned about and also taps next, so the battle may be of another stage than
    // asked for.
    const bool replay = stageIndex == latest - 1 && latest >= 1;
    if (stageIndex != latest && !replay)
        LOG_WARN(kTag, "stage %d is neither the latest nor the one before; the menu plays the latest",
                 stageIndex + 1);
    return AutoplayMenu::tap(menu.child(replay ? "replayButton" : "nextButton"));
}

}  // namespace

namespace AutoplayMenu {

// A null top matches no type and gives false. The shop popup counts only while the main scene is
// among the layers; act does not check this again, so ask here first.
bool isMenuScreen(const BaseLayer* top) {
    return dynamic_cast<const MainLayer*>(top) != nullptr ||
           dynamic_cast<const TutorialScene*>(top) != nullptr ||
           dynamic_cast<const DailyRewardLayer*>(top) != nullptr ||
           dynamic_cast<const SkillPopup*>(top) != nullptr ||
           (dynamic_cast<const ShopPopup*>(top) != nullptr &&
            LayerManager::getInstance()->getLayerByName("MainScene") != nullptr);
}

bool act(BaseLayer& top, int stageIndex) {
    if (auto* menu = dynamic_cast<MainLayer*>(&top)) return playOn(*menu, stageIndex);
    if (auto* guide = dynamic_cast<TutorialScene*>(&top)) {
        // A guide without its control to point at leaves the skip button, as a player would.
        if (guide->getControl() == nullptr) return tapButton(guide->getSkipButton());
        return tap(guide->getControl());
    }
    if (auto* daily = dynamic_cast<DailyRewardLayer*>(&top)) {
        ui::UIComponent* view = daily->getUIComponent();
        return tap(view != nullptr ? view->getChild(daily->isDue() ? "claimButton" : "exitButton") : nullptr);
    }
    if (auto* skills = dynamic_cast<SkillPopup*>(&top)) {
        // Its points are spent between battles (AutoplayUpgrades): the bot only leaves it.
        ui::UIComponent* view = skills->getUIComponent();
        return tap(view != nullptr ? view->getChild("exitButton") : nullptr);
    }
    if (auto* gift = dynamic_cast<ShopPopup*>(&top)) {
        // Nothing is tapped while the popup is busy; the run comes back later and tries again.
        if (gift->isBusy()) return false;
        ui::UIComponent* view = gift->getUIComponent();
        return tap(view != nullptr ? view->getChild("okButton") : nullptr);
    }
    return false;
}

bool tapButton(const engine::Button* button) {
    if (button == nullptr || !button->isVisible() || button->getParent() == nullptr) return false;
    // A button's position is in its parent's space, hence the parent must exist. The result is
    // already in the engine's space and needs no flip, unlike in tap.
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(kTouchId, at);
    dispatcher->dispatchTouchEnded(kTouchId, at);
    // True says that the touches were sent, not that the button did anything with them.
    return true;
}

bool tap(const ui::UIObject* object) {
    ui::UIRoot* root = LayerManager::getInstance()->getUIRoot();
    // Callers pass on the result of a child lookup unchecked, so a null object ends here as a move
    // not made.
    if (object == nullptr || root == nullptr || !object->isDisplayed() || !object->isTouchable())
        return false;
    const engine::Vec2 centre = object->localToRoot({object->getWidth() / 2.0f, object->getHeight() / 2.0f});
    // The root's space is top left, y down; the engine's bottom left, y up.
    const engine::Vec2 at(centre.x, root->getHeight() - centre.y);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(kTouchId, at);
    dispatcher->dispatchTouchEnded(kTouchId, at);
    return true;
}

}  // namespace AutoplayMenu
