#include "game/app/StartLayer.h"

#include "game/app/Commons.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/SoundUtils.h"
#include "game/battle/GameLayer.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/ShopManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/MainLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/services/IapBridge.h"
#include "game/stage/LevelManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISettings.h"

namespace {

constexpr const char* kMenuMusic = "sound/BGM_Main Menu.mp3";
// The click sound of every button from here on. It names an item of the menu's package.
constexpr const char* kButtonSound = "ui://MainScreen/BGM_Main Menu.mp3";
constexpr const char* kFakeLoadingKey = "Fake-loading";
constexpr const char* kMenuPackage = "UI/MainScreen";

}  // namespace

StartLayer* StartLayer::create() {
    return engine::createInitialised(new StartLayer());
}

bool StartLayer::init() {
    // The family is registered before the screen is built: its texts ask for it.
    ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
    LayerManager::getInstance()->addFUIPackage("UI/Loading");
    if (!BaseLayer::init()) return false;

    if (ui::UIComponent* view = getUIComponent()) {
        _mainProgress = view->getChild<ui::UIProgressBar>("mainProgress");
        _subProgress = view->getChild<ui::UIProgressBar>("subProgress");
        _arrow = view->getChild("arrow");
        if (ui::UIObject* hint = view->getChild("tapToStart")) {
            hint->setText(LanguageManager::_singleton->getString("tapToStart"));
        }
    } else {
        LOG_WARN("START", "the start screen has no %s component; it shows no bars", getSceneName().c_str());
    }
    if (_arrow) _arrow->setVisible(false);

    const LoadingType type = chooseStart();
    _loading = Loading::create(type, nullptr, [this] { updateProgress(); });
    if (!_loading) return false;
    addChild(_loading, 0, "loading");
    return true;
}

bool StartLayer::hasEarlierPurchase() {
    return kelvra::iap::getCheckIAP();
}

void StartLayer::resetProgress() {
    SaveManager::_singleton->ResetSave();
    StageManager::_singleton->init();
    // Start-up's order; the shop rereads the bought promo packs of the empty save.
    EquipmentManager::getInstance()->init();
    SkillManager::getInstance()->init();
    PlayerManager::getInstance()->init();
    ShopManager::getInstance()->init();
    LevelManager::getInstance()->init();
    InventoryManager::getInstance()->init();
    Commons::init();
}

LoadingType StartLayer::chooseStart() {
    SaveManager* save = SaveManager::_singleton;
    if (!save->databaseExistedBefore()) {
        StageManager::_singleton->setCurrentLastestStage();
        return LoadingType::Game;
    }
    const int step = save->getInt(SaveKey::TUTORIAL_STEP, 0);
    if (step > 3) return LoadingType::Menu;
    if (step >= 1) {
        // The tutorial was left half way: it starts again from its first step, on the first stage.
        save->setInt(SaveKey::TUTORIAL_STEP, 0);
        StageManager::_singleton->setCurrentStageIndex(0);
        return LoadingType::Game;
    }
    if (hasEarlierPurchase()) {
        save->setInt(SaveKey::TUTORIAL_STEP, kTutorialFinished);
        return LoadingType::Menu;
    }
    if (save->getInt(SaveKey::PLAYER_LEVEL, 1) < 3) {
        // A player who never finished the tutorial and got nowhere starts over.
        resetProgress();
        StageManager::_singleton->setCurrentLastestStage();
        return LoadingType::Game;
    }
    save->setInt(SaveKey::TUTORIAL_STEP, kTutorialFinished);
    return LoadingType::Menu;
}

void StartLayer::updateProgress() {
    if (_done || !_loading) return;
    const float percent = _loading->getProgress() * 100.0f;
    if (_mainProgress) _mainProgress->setValue(percent - 2.0f);
    if (_subProgress) _subProgress->setValue(percent - 2.0f);
    if (percent != 100.0f) return;
    beginLastStretch();
}

void StartLayer::beginLastStretch() {
    _done = true;
    _fakeValue = 98.0;
    if (_mainProgress) _mainProgress->setValue(_fakeValue);
    if (_subProgress) _subProgress->setValue(_fakeValue);
    schedule([this](float) { fakeStep(); }, kFakeStepSeconds, kFakeStepRepeats, 0.0f, kFakeLoadingKey);
}

void StartLayer::fakeStep() {
    // Kept here, not read back from a bar: a package without "mainProgress" still reaches 100.
    _fakeValue += 1.0;
    if (_mainProgress) _mainProgress->setValue(_fakeValue);
    if (_subProgress) _subProgress->setValue(_fakeValue);
    if (_fakeValue < 100.0) return;
    // The rest of the 22 steps is not needed once the bars are full.
    unschedule(kFakeLoadingKey);
    if (_subProgress) {
        if (ui::UIObject* riding = _subProgress->getChild("arrow")) riding->setVisible(false);
    }
    if (_arrow) _arrow->setVisible(true);
    TaptoStart();
}

void StartLayer::openMenu() {
    SoundUtils::playMusic(kMenuMusic, true);
    // A save changed after the preload was chosen (the autoplay finishes the tutorial before the
    // first tap) preloaded a battle: the menu then comes through its own loading screen.
    if (LayerManager::getInstance()->getCurrentPackageName() != kMenuPackage) {
        ScreenFlow::toMenu();
        return;
    }
    MainLayer* menu = MainLayer::create();
    if (!menu) {
        LOG_WARN("START", "the menu did not open; the start screen stays");
        return;
    }
    LayerManager::getInstance()->setLayer(menu);
}

void StartLayer::startBattle() {
    GameLayer* battle = GameLayer::create();
    if (!battle) {
        LOG_WARN("START", "the battle did not start; the start screen stays");
        return;
    }
    LayerManager::getInstance()->setLayer(battle);
}

void StartLayer::TaptoStart() {
    if (_started) return;
    _started = true;
    removeChildByName("loading", true);
    _loading = nullptr;
    ui::UISettings::setButtonSound(kButtonSound);
    ui::UISettings::setButtonSoundVolume(1.0f);

    if (SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0) > 3) {
        openMenu();
    } else {
        // The first battle's tutorial takes over from here.
        startBattle();
    }
}
