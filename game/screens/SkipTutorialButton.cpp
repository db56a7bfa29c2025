#include "game/screens/SkipTutorialButton.h"

#include "game/app/GameFonts.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/screens/SkipPopup.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIRoot.h"

namespace {
constexpr float kFontSize = 35.0f;
// From the left edge and from the top of the window, points.
constexpr float kLeft = 95.0f;
constexpr float kFromTop = 43.0f;
constexpr const char* kOpenKey = "openSkipPopup";
const engine::Color4B kOutline(43, 29, 20, 255);
constexpr int kOutlineWidth = 3;

bool isNodeAncestor(const engine::Node* ancestor, const engine::Node* node) {
    for (const engine::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}
}  // namespace

namespace SkipTutorialButton {

engine::Button* create() {
    std::string title = Singleton<LanguageManager>::_singleton->getString("skipTutorial");
    engine::Button* button =
        engine::Button::create(engine::Size(kWidth, kHeight), title, GameFonts::kDisplay, kFontSize);
    // White with the game's dark outline: the title has no plate, and must read over sky and cloud.
    if (engine::Label* label = button->getTitleLabel()) {
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->enableOutline(kOutline, kOutlineWidth);
    }
    engine::Size window = engine::Director::getInstance()->getVisibleSize();
    button->setPosition(kLeft, window.height - kFromTop);
    gateByUIRoot(button);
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

bool isUncoveredAt(const engine::Button* button, const engine::Vec2& worldPoint) {
    ui::UIRoot* root = LayerManager::getInstance()->getUIRoot();
    if (!root || !button) return true;
    ui::UIObject* hit = root->hitTest(root->engineToRoot(worldPoint));
    if (!hit) return true;
    // Up from the object hit to the first UI object the button lies inside: where the two branches
    // of the UI tree meet.
    const ui::UIObject* below = nullptr;  // the hit's branch, one level under the meeting point
    for (const ui::UIObject* object = hit; object; below = object, object = object->getParent()) {
        if (!isNodeAncestor(object->getDisplayNode(), button)) continue;
        const auto* meeting = dynamic_cast<const ui::UIComponent*>(object);
        if (!meeting || !below) return true;  // the button's own object was hit: it is on top
        // The button's branch under the meeting point; none when the button hangs on it directly.
        int buttonBranch = -1;
        for (int i = 0; i < meeting->getChildCount(); ++i) {
            if (isNodeAncestor(meeting->getChildAt(i)->getDisplayNode(), button)) buttonBranch = i;
        }
        // Hung on the meeting object itself, the button lies over that object's children. Otherwise
        // later children draw on top: a branch after the button's covers it.
        return buttonBranch < 0 || meeting->getChildIndex(below) < buttonBranch;
    }
    return true;  // the button is not inside the UI: the root's objects do not cover it
}

void gateByUIRoot(engine::Button* button) {
    button->setTouchGate([button](const engine::Vec2& point) { return isUncoveredAt(button, point); });
}

}  // namespace SkipTutorialButton
