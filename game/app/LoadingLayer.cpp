/*
 * Shows the progress of a preload on two bars and hands control to the caller when it ends. create
 * passes the type and done to initWithType, which finds the bars and the arrow in the view and
 * then adds a Loading child with two callbacks, one for the end and one that calls updateProgress.
 * A bar or arrow the view lacks stays null and is skipped, so the preload runs without it.
 */
#include "game/app/LoadingLayer.h"

#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/SoundUtils.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISettings.h"

LoadingLayer* LoadingLayer::create(LoadingType type, std::function<void()> done) {
    return engine::createInitialised(new LoadingLayer(), [type, &done](LoadingLayer& layer) {
        return layer.initWithType(type, std::move(done));
    });
}

bool LoadingLayer::initWithType(LoadingType type, std::function<void()> done) {
    // The screen's texts ask for the start screen's family; registering it again changes nothing.
    ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
    // The font and the package come before BaseLayer::init because the view read below is built
    // from them.
    LayerManager::getInstance()->addFUIPackage("UI/Loading");
    if (!BaseLayer::init()) return false;

    if (ui::UIComponent* view = getUIComponent()) {
        _mainProgress = view->getChild<ui::UIProgressBar>("mainProgress");
        _subProgress = view->getChild<ui::UIProgressBar>("subProgress");
        _arrow = view->getChild("arrow");
        const LanguageManager* language = LanguageManager::_singleton;
        const std::pair<const char*, const char*> texts[] = {
            {"loadingText", "loading"}, {"tipText", "loading_tip"}, {"tapToStart", "ready"}};
        for (const auto& [name, key] : texts) {
            if (ui::UIObject* text = view->getChild(name)) text->setText(language->getString(key));
        }
    } else {
        LOG_WARN("LOADING", "the loading screen has no %s component; it shows no bars",
                 getSceneName().c_str());
    }
    if (_arrow) _arrow->setVisible(false);

    // With an empty done nothing happens at the end, not even the music. For the menu the track
    // starts before done runs, so it is already chosen when the next screen appears.
    auto onDone = [type, done = std::move(done)] {
        if (!done) return;
        if (type == LoadingType::Menu) SoundUtils::playMusic("sound/BGM_Main Menu.mp3", true);
        done();
    };
    _loading = Loading::create(type, std::move(onDone), [this] { updateProgress(); });
    if (!_loading) return false;
    addChild(_loading, 0, "loading");
    return true;
}

void LoadingLayer::updateProgress() {
    const float percent = _loading->getProgress() * 100.0f;
    if (_mainProgress) _mainProgress->setValue(percent);
    if (_subProgress) _subProgress->setValue(percent);
    // The exact comparison works because a finished preload reports 1.0, and 1.0 * 100 is exactly
    // 100; at 0.5 the bars show 50 and the arrow stays hidden.
    if (percent == 100.0f) {
        if (_subProgress) {
            if (ui::UIObject* riding = _subProgress->getChild("arrow")) riding->setVisible(false);
        }
        if (_arrow) _arrow->setVisible(true);
    }
}
