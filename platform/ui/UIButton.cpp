/*
 * Gives a component the behaviour of a button. Title and icon are stored and passed on to the
 * children of those names, touches switch the pressed flag, and a click plays its sound before the
 * base class handles it. The pressed and selected flags both feed showPressedLook(), which works
 * out the tint from the two together.
 */
#include "platform/ui/UIButton.h"

#include "platform/engine/Node.h"
#include "platform/ui/UISettings.h"
#include "platform/ui/UITouchEvent.h"

namespace ui {

namespace {
// One shade darker: the pressed and selected look.
constexpr engine::Color3B kPressedTint(205, 205, 205);
}  // namespace

UIButton* UIButton::create() {
    auto* button = new UIButton();
    button->autorelease();
    return button;
}

UIButton::UIButton() {
    // Lets the whole box take touches, even where no child is hit and no handler is set.
    setOpaque(true);
}

void UIButton::setTitle(const std::string& title) {
    _title = title;
    if (UIObject* child = getChild("title")) child->setText(title);
}

void UIButton::setIcon(const std::string& url) {
    _icon = url;
    if (UIObject* child = getChild("icon")) child->setIcon(url);
}

void UIButton::setSelected(bool selected) {
    _selected = selected;
    showPressedLook();
}

void UIButton::handleTouchBegin(UITouchEvent& event) {
    UIComponent::handleTouchBegin(event);
    _pressed = true;
    showPressedLook();
    event.captureTouch();  // to lose the pressed look wherever the finger lifts
}

void UIButton::handleTouchEnd(UITouchEvent& event) {
    UIComponent::handleTouchEnd(event);
    _pressed = false;
    showPressedLook();
}

void UIButton::handleClick(UITouchEvent& event) {
    // The flag travels with the event, so if several buttons handle the same click only the first
    // one sounds.
    if (!event.clickSoundPlayed) {
        event.clickSoundPlayed = true;
        if (_sound.empty()) {
            UISettings::playButtonSound(UISettings::getButtonSound(), 1.0f);
        } else {
            UISettings::playButtonSound(_sound, _soundVolume);
        }
    }
    UIComponent::handleClick(event);
}

void UIButton::showPressedLook() {
    // A selected button stays dark after the finger lifts.
    getDisplayNode()->setColor(_pressed || _selected ? kPressedTint : engine::Color3B::WHITE);
}

}  // namespace ui
