/*
 * Shows one localized message with an OK button, then either closes itself or hands the answer on
 * as an event. With NO_EVENT the popup pops itself, at once from the button and on the next frame
 * from the back key. With another event it stays on the stack and posts that event on the next
 * frame. Both delayed ways share one timer key, so a pending answer keeps a further one from being
 * queued.
 */
#include "game/screens/PopupFail.h"

#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponent.h"

namespace {
constexpr const char* kTag = "POPUP";
constexpr const char* kAnswerKey = "answer";
}  // namespace

PopupFail* PopupFail::create(const std::string& key, bool flag, EventId id) {
    return engine::createInitialised(new PopupFail(),
                                     [&](PopupFail& popup) { return popup.initWithKey(key, flag, id); });
}

bool PopupFail::initWithKey(const std::string& key, bool flag, EventId id) {
    _key = key;
    _flag = flag;
    _eventId = id;
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    if (!view) {
        LOG_WARN(kTag, "the UI component \"PopupFail\" is missing; the popup shows nothing");
        // A popup without its view still opens; the back key, which needs no view, remains a way
        // out.
        return true;
    }
    LanguageManager* language = LanguageManager::_singleton;
    if (ui::UIObject* detail = view->getChild("detailText")) detail->setText(language->getString(key));
    ui::UIObject* ok = view->getChild("okButton");
    if (!ok) {
        LOG_WARN(kTag, "the button \"okButton\" of \"PopupFail\" is missing");
        return true;
    }
    // "okButton" may be a real button with its own title or a plain component with a text child
    // "title"; the label goes to whichever is found.
    if (auto* button = ok->as<ui::UIButton>()) {
        button->setTitle(language->getString("ok"));
    } else if (auto* component = ok->as<ui::UIComponent>()) {
        if (ui::UIObject* title = component->getChild("title")) title->setText(language->getString("ok"));
    }
    ok->onClick([this](ui::UITouchEvent&) { onOk(); });
    return true;
}

void PopupFail::onOk() {
    SoundUtils::playSound("sound/sfx_click.mp3");
    if (_eventId == EventId::NO_EVENT) {
        close();
        return;
    }
    answerNextFrame();
}

bool PopupFail::onBackPressed() {
    if (_eventId == EventId::NO_EVENT) {
        if (!isScheduled(kAnswerKey)) scheduleOnce([this](float) { close(); }, 0.0f, kAnswerKey);
    } else {
        answerNextFrame();
    }
    return true;
}

void PopupFail::answerNextFrame() {
    // One answer per frame however often it is asked: the screen that opened the popup closes it.
    if (isScheduled(kAnswerKey)) return;
    // Copied so that the timer's callback needs nothing from the popup when it runs.
    EventId id = _eventId;
    scheduleOnce([id](float) { sendEvent(id, nullptr); }, 0.0f, kAnswerKey);
}

void PopupFail::close() {
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this popup: a second OK in the same frame must not pop the screen below.
    if (layers->getTopLayer() == this) layers->popLayer();
}
