/*
 * Asks whether to skip the tutorial and takes a single answer. "Yes" saves the tutorial as
 * finished, then after a short delay posts TUTORIAL_SKIPPED and closes; "no" closes at once, and
 * the back key closes on the next frame without saving anything. All three set _answered first, so
 * a second click, or a key during the delay, does not answer again.
 */
#include "game/screens/SkipPopup.h"

#include "game/app/EventManager.h"
#include "game/app/GameFonts.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "platform/engine/Button.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"

namespace {
constexpr float kButtonWidth = 186.0f;
constexpr float kButtonHeight = 81.0f;
constexpr float kTitleSize = 49.0f;
constexpr int kButtonZOrder = 2;
// Not below the 14 that ResultPopup compares the saved step with, so result popups opened with
// this step do not enter tutorial mode.
constexpr int kTutorialFinished = 17;
// Seconds between the answer and the tutorial's end reaching the screens.
constexpr float kSkipDelay = 0.1f;
constexpr const char* kSkipKey = "skipTutorial";
constexpr const char* kRemoveKey = "removeSelf";
}  // namespace

SkipPopup* SkipPopup::create() {
    return engine::createInitialised(new SkipPopup(), [](SkipPopup& popup) { return popup.init(); });
}

bool SkipPopup::init() {
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    if (!view) {
        LOG_WARN("SKIP", "the UI component \"SkipPopup\" is missing; the popup shows nothing");
        return true;
    }
    LanguageManager* language = Singleton<LanguageManager>::_singleton;
    if (ui::UIObject* question = view->getChild("question"))
        question->setText(language->getString("skipQuestion"));
    layEngineButton(view->getChild("yesButton"), language->getString("yes"), [this]() { onYes(); });
    layEngineButton(view->getChild("noButton"), language->getString("no"), [this]() { onNo(); });
    return true;
}

void SkipPopup::layEngineButton(ui::UIObject* target, const std::string& title,
                                std::function<void()> action) {
    if (!target) {
        LOG_WARN("SKIP", "a button of \"SkipPopup\" is missing");
        return;
    }
    engine::Button* button = engine::Button::create(engine::Size(kButtonWidth, kButtonHeight), title,
                                                    GameFonts::kDisplay, kTitleSize);
    engine::Node* host = target->getDisplayNode();
    const engine::Size& size = host->getContentSize();
    button->setPosition(size.width / 2.0f, size.height / 2.0f);
    // `action` is copied into both listeners, so each works after this method has returned; if one
    // touch reaches both, _answered lets just the first one through.
    button->addClickEventListener([action](engine::Button*) { action(); });
    host->addChild(button, kButtonZOrder);
    // A touch beside the engine button but on the art below it answers the same.
    target->onClick([action](ui::UITouchEvent&) { action(); });
}

void SkipPopup::onYes() {
    if (_answered) return;
    _answered = true;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("quit_yesButton");
    // Written before the delay, so the choice does not depend on the timer firing, and a listener
    // of the event finds the step already final.
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, kTutorialFinished);
    scheduleOnce(
        [this](float) {
            // The event goes out before the popup is popped, so the screens below can react while
            // it is still on the stack.
            sendEvent(EventId::TUTORIAL_SKIPPED, nullptr);
            close();
        },
        kSkipDelay, kSkipKey);
}

void SkipPopup::onNo() {
    if (_answered) return;
    // The saved step is left alone on this path, so the tutorial goes on.
    _answered = true;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("quit_noButton");
    close();
}

bool SkipPopup::onBackPressed() {
    // Not consumed: the screen below hears the key too. The popup goes on the next frame.
    if (!_answered && !isScheduled(kRemoveKey)) {
        // Blocks both buttons during the frame before the popup goes, so a late "yes" cannot skip
        // the tutorial after the back key.
        _answered = true;
        scheduleOnce([this](float) { close(); }, 0.0f, kRemoveKey);
    }
    return false;
}

void SkipPopup::close() {
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this popup: popping whatever is on top could take the battle or a result popup.
    if (layers->getTopLayer() == this) layers->popLayer();
}
