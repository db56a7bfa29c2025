// The main menu's checks of every frame: its main buttons touchable, the promo list after a store
// purchase granted while the game was away, the archer, and whether the daily reward or the
// tutorial's next step is due.
#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/meta/ShopManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/MainLayer.h"
#include "platform/ui/UIObject.h"

namespace {
// Seconds between two looks at the daily reward's clock (the save is read each time).
constexpr float kDailyCheckSeconds = 1.0f;
}  // namespace

void MainLayer::update(float dt) {
    for (ui::UIObject* button : {_armoryButton, _shopButton, _skillButton, _arenaButton, _survivalButton}) {
        if (button) button->setTouchable(true);
    }
    ShopManager* shop = ShopManager::getInstance();
    if (shop->isPendingPurchaseGranted()) {
        shop->clearPendingPurchaseGranted();
        initListPromo();
    }
    updateArcher(dt);
    checkDailyAndTutorial(dt);
}

void MainLayer::checkDailyAndTutorial(float dt) {
    _dailyCheckWait -= dt;
    if (_dailyCheckWait <= 0.0f) {
        _dailyCheckWait = kDailyCheckSeconds;
        _dailyDue = Commons::checkDailyReward();
    }
    if (!_clickable || _leaving || _tutorialStep >= kTutorialMenuDone || _tutorialEventSent) return;
    _tutorialEventSent = true;
    if (SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0) >= kTutorialMenuDone) return;
    _clickable = false;
    sendEvent(EventId::TUTORIAL_MENU_STEP, nullptr);
}
