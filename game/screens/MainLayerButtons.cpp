// The main menu's buttons: what each opens, the press effect that plays over a main button before its
// action, and the ways into battle.
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/save/SaveManager.h"
#include "game/screens/ArenaScene.h"
#include "game/screens/ArmoryScene.h"
#include "game/screens/DailyRewardLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/RatePopup1.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/SettingScreen.h"
#include "game/screens/ShopLayer.h"
#include "game/screens/ShopWidgets.h"
#include "game/screens/SkillPopup.h"
#include "game/screens/Toast.h"
#include "game/services/AdsBridge.h"
#include "game/services/Analytics.h"
#include "game/services/CommonBridge.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"

namespace {

constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kNextSound = "sound/sfx_button_nextlevel.mp3";
constexpr const char* kPressEndKey = "pressEnd";
constexpr const char* kLeaveKey = "leave";
// The rating prompt's source when the menu opens it.
constexpr int kRatingFromMenu = 2;

}  // namespace

// A main button: its sound, its analytics name, whether its press moves the tutorial on, and
// whether the screen stops taking touches while what it opens is on its way.
struct MainLayer::MainButton {
    const char* sound;
    const char* analytics;
    // Set for the armory and the skill tree: pressMain then adds one to the saved step, as long as
    // that is still below kTutorialMenuDone.
    bool advancesTutorial;
    bool blocksTouch;
};

// Binds the buttons in one pass over a table of member function pointers. A button the view lacks
// is null and is skipped, so a new one needs just a row here and its handler.
void MainLayer::bindButtons() {
    const std::pair<ui::UIObject*, void (MainLayer::*)()> buttons[] = {
        {_armoryButton, &MainLayer::onArmoryButton},     {_shopButton, &MainLayer::onShopButton},
        {_skillButton, &MainLayer::onSkillButton},       {_arenaButton, &MainLayer::onArenaButton},
        {_survivalButton, &MainLayer::onSurvivalButton}, {_dailyButton, &MainLayer::onDailyButton},
        {_rateButton, &MainLayer::onRateButton},         {_settingButton, &MainLayer::onSettingButton},
        {_moreButton, &MainLayer::onMoreButton},         {_goldButton, &MainLayer::onGoldButton},
        {_gemButton, &MainLayer::onGemButton},           {_nextButton, &MainLayer::onNextButton},
        {_replayButton, &MainLayer::onReplayButton},     {_freeCoin, &MainLayer::onFreeGemButton},
    };
    for (const auto& [button, action] : buttons) {
        if (!button) continue;
        // The menu plays each button's own sound; the toolkit's would come on top of it.
        ShopWidgets::muteToolkitSound(button);
        // The pointer is copied into the closure because the table is gone once this method
        // returns, and written as an init capture because C++17 does not let a lambda capture a
        // structured binding by name.
        button->onClick([this, action = action](ui::UITouchEvent&) { (this->*action)(); });
    }
}

// Carries a main button from tap to action: sound, report, effect, then atEnd on the frame after
// the effect. _clickable is false from the tap on and this method does not set it back, so atEnd
// has to see to it: openOver does so at once, replaceBy only when the new screen could not be
// built.
void MainLayer::pressMain(ui::UIObject* button, const MainButton& what, std::function<void()> atEnd) {
    if (!_clickable || _leaving) return;
    _clickable = false;
    SoundUtils::playSound(what.sound);
    Analytics::Event::clickButton(what.analytics);
    if (what.advancesTutorial) {
        SaveManager* save = SaveManager::_singleton;
        const int step = save->getInt(SaveKey::TUTORIAL_STEP, 0);
        // A saved step of 1 becomes 2; one that has reached kTutorialMenuDone stays as it is,
        // however often the button is pressed.
        if (step < kTutorialMenuDone) save->setInt(SaveKey::TUTORIAL_STEP, step + 1);
    }
    if (what.blocksTouch) ShopWidgets::show(_blockTouch, true);
    // The action comes on the frame after the effect has played: it may replace this screen, which
    // must not happen inside the effect's own update.
    auto finish = [this, atEnd = std::move(atEnd)]() {
        nextFrame(kPressEndKey, [this, atEnd]() {
            hidePressEffect();
            atEnd();
        });
    };
    skeleton::TrackEntry* effect = nullptr;
    if (_pressEffect && button && _view) {
        // One effect node serves all the main buttons, so it is moved to the pressed one's centre,
        // in _view's coordinates, before it plays.
        _pressEffect->setPosition(centreIn(button, _view));
        _pressEffect->setVisible(true);
        effect = _pressEffect->setAnimation(0, "animation", false);
    }
    // With no effect node, button, view or animation the press still goes through, just without
    // the wait for the effect.
    if (!effect) {
        finish();
        return;
    }
    effect->setCompleteListener([finish](skeleton::TrackEntry&) { finish(); });
}

void MainLayer::hidePressEffect() {
    if (!_pressEffect) return;
    _pressEffect->clearTracks();
    _pressEffect->setVisible(false);
}

// Callers raise _leaving first. When the screen is null both flags go back, or the menu would stay
// up and ignore its buttons; on success they are left alone, so no further press acts on a menu
// that is going away.
void MainLayer::replaceBy(BaseLayer* screen, const char* what) {
    if (!screen) {
        LOG_WARN("MENU", "the %s could not be built; the menu stays", what);
        _clickable = true;
        _leaving = false;
        return;
    }
    LayerManager::getInstance()->replaceLayer(screen);
}

// Touches neither flag: a caller that cleared _clickable must restore it itself, as openOver and
// onRateButton do. A null screen is only logged, so the result of a create() can be passed
// straight in.
void MainLayer::pushOver(BaseLayer* screen, const char* what) {
    if (!screen) {
        LOG_WARN("MENU", "the %s could not be built; the menu stays", what);
        return;
    }
    LayerManager::getInstance()->pushLayer(screen, true);
}

// _leaving is raised at once although the change waits for the next frame: the handlers that open
// screens or battles test it, so a tap in between starts nothing else.
void MainLayer::toBattle() {
    _leaving = true;
    nextFrame(kLeaveKey, &ScreenFlow::toBattle);
}

void MainLayer::onArmoryButton() {
    pressMain(_armoryButton, {"sound/sfx_button_amory.mp3", "main_armoryButton", true, false}, [this]() {
        _leaving = true;
        replaceBy(ArmoryScene::create(), "armory");
    });
}

void MainLayer::onShopButton() {
    pressMain(_shopButton, {"sound/sfx_button_shop.mp3", "main_shopButton", false, false}, [this]() {
        _leaving = true;
        replaceBy(ShopLayer::create(ShopTab::GOLD_TAB), "shop");
    });
}

void MainLayer::onSkillButton() {
    pressMain(_skillButton, {"sound/sfx_button_skill.mp3", "main_skillButton", true, true},
              [this]() { openOver(SkillPopup::create(), "skill tree"); });
}

void MainLayer::onArenaButton() {
    pressMain(_arenaButton, {"sound/sfx_button_arena", "main_arenaButton", false, true},
              [this]() { openOver(ArenaScene::create(), "arena notice"); });
}

void MainLayer::onSurvivalButton() {
    pressMain(_survivalButton, {"sound/sfx_button_survival.mp3", "main_survivalButton", false, false},
              [this]() { openOver(ArenaScene::create(), "arena notice"); });
}

// The last step for screens laid over the menu. _clickable comes back whether or not the screen
// exists, since the menu stays beneath it and must answer again afterwards.
void MainLayer::openOver(BaseLayer* screen, const char* what) {
    _clickable = true;
    if (!screen) {
        // Nothing came to take the touches the screen stopped taking.
        ShopWidgets::show(_blockTouch, false);
    }
    pushOver(screen, what);
}

void MainLayer::onDailyButton() {
    if (!_clickable || _leaving) return;
    Analytics::Event::clickButton("main_dailyButton");
    SoundUtils::playSound(kClickSound);
    pushOver(DailyRewardLayer::create(), "daily reward");
}

void MainLayer::onRateButton() {
    if (!_clickable || _leaving) return;
    // Cleared until the prompt is pushed on the next frame, so a quick second tap cannot queue
    // another; it is set again below even if no prompt could be built.
    _clickable = false;
    nextFrame("openRating", [this]() {
        Analytics::Event::clickButton("main_rateButton");
        SoundUtils::playSound(kClickSound);
        pushOver(RatePopup1::create(kRatingFromMenu), "rating prompt");
        _clickable = true;
    });
}

void MainLayer::onSettingButton() {
    if (!_clickable || _leaving) return;
    ShopWidgets::show(_blockTouch, true);
    _clickable = false;
    nextFrame("openSettings", [this]() {
        Analytics::Event::clickButton("main_settingButton");
        SoundUtils::playSound(kClickSound);
        openOver(SettingScreen::create(), "settings");
    });
}

void MainLayer::onMoreButton() {
    SoundUtils::playSound(kClickSound);
    // Further taps within kOpenDelay still click but open nothing more, as the pending call is
    // found under its key.
    if (isScheduled("moreGames")) return;
    scheduleOnce(
        [](float) {
            if (kelvra::common::showMoreAppInStore()) return;
            // The maker's other games are a store page away on a phone; a desktop with no way
            // there says so.
            LOG_INFO("MENU", "more games: the maker's store page opens on a phone");
            Toast::show(ShopWidgets::language("more_games_desktop"));
        },
        kOpenDelay, "moreGames");
}

void MainLayer::onGoldButton() {
    if (_leaving) return;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("main_goldButton");
    // There is no press effect here, so _leaving is raised at the tap itself and a second tap in
    // the same frame is dropped; replaceBy lowers it if the shop cannot be built.
    _leaving = true;
    nextFrame(kLeaveKey, [this]() { replaceBy(ShopLayer::create(ShopTab::GOLD_TAB), "shop"); });
}

void MainLayer::onGemButton() {
    if (_leaving) return;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("main_gemButton");
    _leaving = true;
    nextFrame(kLeaveKey, [this]() { replaceBy(ShopLayer::create(ShopTab::GEM_TAB), "shop"); });
}

void MainLayer::onNextButton() {
    if (!_clickable || _leaving) return;
    _clickable = false;
    SoundUtils::playSound(kNextSound);
    Analytics::Event::clickButton("main_nextButton");
    StageManager::_singleton->setCurrentLastestStage();
    kelvra::admob::CheckAndReloadAll();
    // Read at the tap and carried into go: a step of 3 is saved as 4 once the effect ends,
    // provided 3 is below kTutorialFinished. pressMain goes by another limit, kTutorialMenuDone.
    const int step = SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
    auto go = [this, step]() {
        // One step further at each battle the menu sends the player to, until the tutorial ends.
        if (step < kTutorialFinished) SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, step + 1);
        toBattle();
    };
    skeleton::TrackEntry* effect = _nextEffect ? _nextEffect->setAnimation(0, "animation", false) : nullptr;
    if (!effect) {
        go();
        return;
    }
    // go may run inside the effect's own update because toBattle puts the change of screen off to
    // the next frame.
    effect->setCompleteListener([go](skeleton::TrackEntry&) { go(); });
}

void MainLayer::onReplayButton() {
    if (!_clickable || _leaving) return;
    _clickable = false;
    SoundUtils::playSound(kNextSound);
    Analytics::Event::clickButton("main_replayButton");
    const int latest = StageManager::_singleton->latestStage;
    if (latest < 1) {
        // Nothing was won yet (the button is hidden then): the menu stays usable.
        _clickable = true;
        return;
    }
    // A latestStage of 7 selects index 6, and 1 selects index 0; the check above keeps 0 from
    // becoming -1.
    StageManager::_singleton->setCurrentStageIndex(latest - 1);
    toBattle();
}

void MainLayer::bindPromoArrows() {
    const std::pair<ui::UIObject*, void (MainLayer::*)()> arrows[] = {{_upArrow, &MainLayer::onUpArrow},
                                                                      {_downArrow, &MainLayer::onDownArrow}};
    for (const auto& [arrow, action] : arrows) {
        if (!arrow) continue;
        ShopWidgets::muteToolkitSound(arrow);
        arrow->onClick([this, action = action](ui::UITouchEvent&) { (this->*action)(); });
    }
}

// Goes straight to the last pack, not one cell at a time: with 5 items, index 4 is selected and
// scrolled to. An empty list skips the scrolling, yet the arrows still change over.
void MainLayer::onDownArrow() {
    SoundUtils::playSound(kClickSound);
    if (_promoList && _promoList->getItemCount() > 0) {
        const int last = _promoList->getItemCount() - 1;
        _promoList->setSelectedIndex(last);
        _promoList->scrollToItem(last, true);
    }
    // One arrow is left usable after a tap: the one just used is greyed and stops taking touches,
    // the other is freed.
    for (const auto& [arrow, atEnd] : {std::pair{_downArrow, true}, std::pair{_upArrow, false}}) {
        if (!arrow) continue;
        arrow->setGrayed(atEnd);
        arrow->setTouchable(!atEnd);
    }
}

void MainLayer::onUpArrow() {
    SoundUtils::playSound(kClickSound);
    if (_promoList && _promoList->getItemCount() > 0) {
        _promoList->setSelectedIndex(0);
        _promoList->scrollToItem(0, true);
    }
    for (const auto& [arrow, atEnd] : {std::pair{_upArrow, true}, std::pair{_downArrow, false}}) {
        if (!arrow) continue;
        arrow->setGrayed(atEnd);
        arrow->setTouchable(!atEnd);
    }
}
