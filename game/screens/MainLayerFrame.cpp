// The main menu's checks of every frame: its main buttons touchable, the promo list after a store
// purchase granted while the game was away, the archer, and whether the daily reward (opened by
// itself) or the tutorial's next step is due.
#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/meta/ShopManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/DailyRewardLayer.h"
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
    if (!_clickable || _leaving) return;
    // A due daily reward comes first, during the tutorial too.
    if (_dailyDue) {
        openDailyReward();
        return;
    }
    // Once a step: a gift's popup closing finds the next step, a guide tapped that led nowhere does
    // not bring the same guide back.
    if (_tutorialStep >= kTutorialMenuDone || _tutorialStep == _tutorialStepSent) return;
    _tutorialStepSent = _tutorialStep;
    if (SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0) >= kTutorialMenuDone) return;
    _clickable = false;
    sendEvent(EventId::TUTORIAL_MENU_STEP, nullptr);
}

void MainLayer::openDailyReward() {
    _clickable = false;
    _dailyDue = false;
    scheduleOnce(
        [this](float) {
            DailyRewardLayer* daily = DailyRewardLayer::create();
            // Without its screen the menu goes on: it would only ask again.
            if (!daily) _clickable = true;
            pushOver(daily, "daily reward");
        },
        kOpenDelay, "dailyReward");
}
