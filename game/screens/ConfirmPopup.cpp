#include "game/screens/ConfirmPopup.h"

#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"

namespace {
constexpr const char* kScene = "ConfirmPopup";
constexpr const char* kRemoveKey = "remove";
}  // namespace

ConfirmPopup* ConfirmPopup::create(const std::string& text) {
    return engine::createInitialised(new ConfirmPopup(),
                                     [&text](ConfirmPopup& popup) { return popup.initWithText(text); });
}

bool ConfirmPopup::initWithText(const std::string& text) {
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    if (!view) {
        LOG_WARN("SHOP", "the UI component \"%s\" is missing; the question shows nothing", kScene);
        return true;
    }
    ui::UIObject* yes = ShopWidgets::find(view, "yesButton", kScene);
    ui::UIObject* no = ShopWidgets::find(view, "noButton", kScene);
    ShopWidgets::setTitle(yes, ShopWidgets::language("yes"));
    ShopWidgets::setTitle(no, ShopWidgets::language("no"));
    for (ui::UIObject* button : {yes, no}) ShopWidgets::muteToolkitSound(button);
    if (yes) yes->onClick([this](ui::UITouchEvent&) { onYes(); });
    if (no) no->onClick([this](ui::UITouchEvent&) { onNo(); });
    ShopWidgets::setText(ShopWidgets::find(view, "detailText", kScene), text);
    return true;
}

void ConfirmPopup::setYesNoActionCallback(std::function<void()> yes, std::function<void()> no) {
    _yes = std::move(yes);
    _no = std::move(no);
}

void ConfirmPopup::onYes() {
    answer("confirm_yesButton", _yes);
}

void ConfirmPopup::onNo() {
    answer("confirm_noButton", _no);
}

void ConfirmPopup::answer(const char* analyticsName, const std::function<void()>& action) {
    // One answer per question: a second tap in the same frame must not buy twice.
    if (_answered) return;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton(analyticsName);
    if (!action) return;
    _answered = true;
    if (ui::UIComponent* view = getUIComponent()) view->setVisible(false);
    // The action usually pops this popup, which frees it and its actions: run a copy.
    std::function<void()> run = action;
    run();
}

bool ConfirmPopup::onBackPressed() {
    if (!_answered && !isScheduled(kRemoveKey)) {
        scheduleOnce(
            [this](float) {
                if (_answered) return;  // a button answered in the meantime
                _answered = true;
                // The back key is the player's no: the screen that asked undoes what it prepared for
                // the answer (the shop hides its flight holders, without which its exit stays shut).
                if (_no) {
                    if (ui::UIComponent* view = getUIComponent()) view->setVisible(false);
                    std::function<void()> run = _no;
                    run();
                    return;
                }
                LayerManager* layers = LayerManager::getInstance();
                // Only ever this popup: popping whatever is on top could take the shop.
                if (layers->getTopLayer() == this) layers->popLayer();
            },
            0.0f, kRemoveKey);
    }
    return true;
}
