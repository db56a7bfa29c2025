// The settings screen: the music, sound and vibration switches (kept by SoundUtils), the wallet, and
// the language chosen with two arrows, every text of the game following at once.
#pragma once

#include <string>

#include "game/app/BaseLayer.h"

namespace ui {
class UIObject;
}

class SettingScreen : public BaseLayer {
public:
    static SettingScreen* create();
    ~SettingScreen() override;

    // The menu's music, started here when music was off as the screen opened.
    static constexpr const char* kMenuMusic = "sound/BGM_Main Menu.mp3";

    std::string getSceneName() const override { return "SettingScene"; }
    bool isBannerEnabled() const override { return false; }
    // On the next frame the screens below refresh and the screen closes; consumed.
    bool onBackPressed() override;

    // Writes the texts in the current language and shows the arrows that lead to another one.
    void onRefresh();

    void onMusic();
    void onSound();
    void onVibrate();
    // One language back or on; at the first (or last) language the press does nothing at all.
    void onLeftLanguage();
    void onRightLanguage();
    void onExitButton();

    bool isMusicOn() const { return _musicOn; }
    bool isSoundOn() const { return _soundOn; }
    bool isVibrateOn() const { return _vibrateOn; }

protected:
    SettingScreen() = default;
    bool init() override;

private:
    void bind(ui::UIObject* button, void (SettingScreen::*action)());
    // Shows a switch's flag on its "switch" controller (1 on, 0 off).
    static void showSwitch(ui::UIObject* button, bool on);
    void switchLanguage(int index);
    // Tells the screens below to read the wallet and their texts again, then pops this screen.
    void leave();

    int _languageCount = 0;
    ui::UIObject* _musicButton = nullptr;
    ui::UIObject* _soundButton = nullptr;
    ui::UIObject* _vibrateButton = nullptr;
    ui::UIObject* _leftArrow = nullptr;
    ui::UIObject* _rightArrow = nullptr;
    bool _musicOn = true;
    bool _soundOn = true;
    bool _vibrateOn = true;
    // Music was on as the screen opened, or the menu music was started here: turning music on
    // resumes it rather than starting it again.
    bool _musicStarted = false;
    bool _leaving = false;  // exit or back key taken: later presses do nothing
};
