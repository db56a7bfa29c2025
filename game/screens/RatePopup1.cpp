/*
 * Asks for a rating and reports the answer. Exit, no, later and the back key all go through
 * closeLater, which pops the popup on the next frame and may then send SHOW_WIN_POPUP. The rate
 * button stores the rating, opens the store listing and sends SHOW_WIN_POPUP_RATED after
 * kRatedDelay, without popping anything itself. Both delayed callbacks check and set _answered, so
 * at most one of the two events goes out.
 */
#include "game/screens/RatePopup1.h"

#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/screens/ShopWidgets.h"
#include "game/screens/Toast.h"
#include "game/services/Analytics.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIText.h"

#if !defined(QUIVERLINE_STORE_ID) || !defined(QUIVERLINE_STORE_DETAILS_LINK) || \
    !defined(QUIVERLINE_STORE_WEB_LINK)
#error "the store id and links are build settings of the game library"
#endif

namespace {

constexpr const char* kTag = "RATE";
constexpr const char* kScene = "RatePopup";
constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kRemoveKey = "remove";
// Differs from kRemoveKey because both callbacks can be pending together, when the player rates
// and then presses exit within the delay.
constexpr const char* kOpenRateKey = "open_rate";
// "show_rate" once the player rated: the battle never asks again.
constexpr int kRatedForGood = -2;
// Vietnamese texts run longer: smaller type keeps them in their boxes.
constexpr int kVietnamese = 1;
constexpr float kDetailSizeVietnamese = 24.0f;
constexpr float kButtonTextSizeVietnamese = 17.0f;
// A phone leaves the game for its store app; the desktop game has none to open.
#if defined(__ANDROID__)
constexpr bool kHasStoreApp = true;
#else
constexpr bool kHasStoreApp = false;
#endif

ui::UIObject* find(ui::UIComponent* view, const char* name) {
    ui::UIObject* object = view ? view->getChild(name) : nullptr;
    if (!object && view) LOG_WARN(kTag, "\"%s\" has no child \"%s\"; it goes without", kScene, name);
    return object;
}

// Copies the current style and changes only the size, so the text's other style settings stay. A
// null object, or one that is not a text, is left alone.
void setFontSize(ui::UIObject* field, float size) {
    auto* text = field ? field->as<ui::UIText>() : nullptr;
    if (!text) return;
    ui::TextStyle style = text->getStyle();
    style.fontSize = size;
    text->setStyle(style);
}

}  // namespace

RatePopup1* RatePopup1::create(int source) {
    return engine::createInitialised(new RatePopup1(),
                                     [source](RatePopup1& popup) { return popup.initWithSource(source); });
}

bool RatePopup1::initWithSource(int source) {
    _source = source;
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    // Setup goes on without a view: find then gives null for each name, and the helpers below are
    // handed those nulls.
    if (!view) LOG_WARN(kTag, "the UI component \"%s\" is missing; the prompt shows nothing", kScene);
    bind(find(view, "exitButton"), &RatePopup1::onExitButton);
    bind(find(view, "noButton"), &RatePopup1::onNo);
    bind(find(view, "laterButton"), &RatePopup1::onLater);
    bind(find(view, "rateButton"), &RatePopup1::onRate);

    ui::UIObject* detail = find(view, "textDetail");
    ui::UIObject* no = find(view, "textNo");
    ui::UIObject* later = find(view, "textLater");
    ui::UIObject* rate = find(view, "textRate");
    ShopWidgets::setText(detail, ShopWidgets::language("rate_detail"));
    ShopWidgets::setText(no, ShopWidgets::language("rate_no"));
    ShopWidgets::setText(later, ShopWidgets::language("rate_later"));
    ShopWidgets::setText(rate, ShopWidgets::language("rate_text"));
    // A prompt from the menu leaves the stored stage as it was.
    if (_source == kFromBattle) {
        // The battle asks again ten stages after this one.
        engine::UserDefault::getInstance()->setIntegerForKey("stage_rate",
                                                             StageManager::_singleton->currentStage);
    }
    if (Singleton<LanguageManager>::_singleton->getCurrent() == kVietnamese) {
        setFontSize(detail, kDetailSizeVietnamese);
        for (ui::UIObject* text : {no, later, rate}) setFontSize(text, kButtonTextSizeVietnamese);
    }
    return true;
}

// A null button is skipped quietly, since the missing child or the missing view has been logged by
// then. The popup's own handlers play the click sound, so the toolkit's is muted.
void RatePopup1::bind(ui::UIObject* button, void (RatePopup1::*action)()) {
    if (!button) return;
    ShopWidgets::muteToolkitSound(button);
    button->onClick([this, action](ui::UITouchEvent&) { (this->*action)(); });
}

void RatePopup1::onExitButton() {
    if (_closing) return;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("rate_exitButton");
    closeLater();
}

// Reports the answer together with the source, but stores nothing under "show_rate"; only onRate
// does that.
void RatePopup1::onNo() {
    if (_closing) return;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::showRate(_source, kAnswerNo, "", "");
    closeLater();
}

void RatePopup1::onLater() {
    if (_closing) return;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::showRate(_source, kAnswerLater, "", "");
    closeLater();
}

// Reports the same click as the exit button, without its sound. Once a way out is taken, the key
// changes nothing.
bool RatePopup1::onBackPressed() {
    if (!_closing) {
        Analytics::Event::clickButton("rate_exitButton");
        closeLater();
    }
    return false;
}

// _closing is set at once although the pop waits for the next frame, so presses in between are
// ignored.
void RatePopup1::closeLater() {
    _closing = true;
    scheduleOnce(
        [this](float) {
            // After a rating from the menu the win popup was asked for already (nobody opened it).
            const bool askForWinPopup = !_answered;
            // Set before the pop, so that the rated callback, if it still runs, finds the win
            // popup already asked for.
            _answered = true;
            LayerManager* layers = LayerManager::getInstance();
            if (layers->getTopLayer() == this) layers->popLayer();
            // This popup may be gone now: nothing of it from here on.
            if (askForWinPopup) sendEvent(EventId::SHOW_WIN_POPUP, nullptr);
        },
        0.0f, kRemoveKey);
}

// Leaves _closing unset, so the other buttons keep working after a rating. For example, rate at 0
// s and exit at 0.3 s: closeLater pops the popup on the next frame and sends SHOW_WIN_POPUP, and
// the callback due at 0.6 s has nothing left to send.
void RatePopup1::onRate() {
    if (_closing || _rated) return;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("rate_start5Button");
    Analytics::Event::showRate(_source, kAnswerRated, "", "");
    // Written before the store opens, as a phone then leaves the game.
    engine::UserDefault::getInstance()->setIntegerForKey("show_rate", kRatedForGood);
    _rated = true;
    scheduleOnce(
        [this](float) {
            if (_answered) return;
            _answered = true;
            // The battle pops this popup and opens its win popup; the menu leaves it open.
            sendEvent(EventId::SHOW_WIN_POPUP_RATED, nullptr);
        },
        kRatedDelay, kOpenRateKey);
    // Comes last, so the rating is stored and the delayed event scheduled before another app can
    // take over the screen.
    openStoreListing();
}

void RatePopup1::openStoreListing() {
    if (kHasStoreApp) {
        if (!openStoreLinks()) LOG_WARN(kTag, "the store listing of %s did not open", getStoreId());
        return;
    }
    LOG_INFO(kTag, "the store listing of %s opens on a phone: %s", getStoreId(), getStoreWebLink());
    Toast::show(ShopWidgets::language("store_listing_desktop"));
}

bool RatePopup1::openStoreLinks() {
    // The web link is tried only when the details link did not open; false means that neither did.
    return engine::Device::openURL(getStoreDetailsLink()) || engine::Device::openURL(getStoreWebLink());
}

const char* RatePopup1::getStoreId() {
    return QUIVERLINE_STORE_ID;
}

const char* RatePopup1::getStoreDetailsLink() {
    return QUIVERLINE_STORE_DETAILS_LINK;
}

const char* RatePopup1::getStoreWebLink() {
    return QUIVERLINE_STORE_WEB_LINK;
}
