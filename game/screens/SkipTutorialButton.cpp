#include "game/screens/SkipTutorialButton.h"

#include "game/app/GameFonts.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/screens/SkipPopup.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"

namespace {
constexpr float kFontSize = 35.0f;
// From the left edge and from the top of the window, points.
constexpr float kLeft = 95.0f;
constexpr float kFromTop = 43.0f;
constexpr const char* kOpenKey = "openSkipPopup";
}  // namespace

namespace SkipTutorialButton {

engine::Button* create() {
    std::string title = Singleton<LanguageManager>::_singleton->getString("skipTutorial");
    engine::Button* button =
        engine::Button::create(engine::Size(kWidth, kHeight), title, GameFonts::kDisplay, kFontSize);
    engine::Size window = engine::Director::getInstance()->getVisibleSize();
    button->setPosition(kLeft, window.height - kFromTop);
    button->addClickEventListener([](engine::Button* clicked) {
        SoundUtils::playSound("sound/sfx_click.mp3");
        // Next frame, so the touch that clicked finishes before the popup's UI is on the root. Two
        // clicks in one frame open one popup.
        if (clicked->isScheduled(kOpenKey)) return;
        clicked->scheduleOnce(
            [](float) {
                if (LayerManager::getInstance()->getLayerByName("SkipPopup")) return;
                if (SkipPopup* popup = SkipPopup::create()) LayerManager::getInstance()->pushLayer(popup);
            },
            0.0f, kOpenKey);
    });
    return button;
}

}  // namespace SkipTutorialButton
