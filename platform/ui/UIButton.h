// A component that acts as a button: a title (its "title" text child), an icon (its "icon" loader
// child), a pressed look one shade darker, a selected state, and a click sound: its own sound (a
// "ui://" item or a file) or else the toolkit's button sound, at the button sound volume.
#pragma once

#include <string>

#include "platform/ui/UIComponent.h"

namespace ui {

class UIButton : public UIComponent {
public:
    static UIButton* create();

    void setTitle(const std::string& title);
    const std::string& getTitle() const { return _title; }
    void setText(const std::string& text) override { setTitle(text); }
    std::string getText() const override { return _title; }
    void setIcon(const std::string& url) override;
    std::string getIcon() const override { return _icon; }

    // Lists select their items this way; a selected button keeps its pressed look.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    bool isPressed() const { return _pressed; }

    // Empty: the toolkit's button sound.
    void setSound(const std::string& urlOrPath) { _sound = urlOrPath; }
    const std::string& getSound() const { return _sound; }
    // 0..1, times the toolkit's button sound volume.
    void setSoundVolume(float volume) { _soundVolume = volume; }
    float getSoundVolume() const { return _soundVolume; }

    void handleTouchBegin(UITouchEvent& event) override;
    void handleTouchEnd(UITouchEvent& event) override;
    void handleClick(UITouchEvent& event) override;

protected:
    UIButton();

private:
    void showPressedLook();

    std::string _title;
    std::string _icon;
    std::string _sound;
    float _soundVolume = 1.0f;
    bool _selected = false;
    bool _pressed = false;
};

}  // namespace ui
