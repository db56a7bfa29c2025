/*
 * Fills the settings screen from its UI component and keeps the switches, language arrows and
 * wallet texts in step with the player's settings. init looks up the children, binds the buttons
 * to member functions and copies the three flags from SoundUtils; a press then flips the local
 * copy, shows it and stores it. Language changes go through LanguageManager, whose broadcast calls
 * onRefresh back to rewrite the texts. Both ways out set _leaving, which silences the other
 * buttons, and end in leave, which sends the wallet event before the screen is popped.
 */
#include "game/screens/SettingScreen.h"

#include "game/app/BroadcastEvent.h"
#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"

namespace {

constexpr const char* kTag = "SETTINGS";
constexpr const char* kScene = "SettingScene";
constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kRemoveKey = "remove";

// A null view gives null without a log line, since init has already reported the missing
// component; a missing child costs one warning. bind and showSwitch accept the null.
ui::UIObject* find(ui::UIComponent* view, const char* name) {
    ui::UIObject* object = view ? view->getChild(name) : nullptr;
    if (!object && view) LOG_WARN(kTag, "\"%s\" has no child \"%s\"; it goes without", kScene, name);
    return object;
}

// Dereferences the singleton unchecked, so the LanguageManager must exist before this screen
// opens.
LanguageManager& languages() {
    return *Singleton<LanguageManager>::_singleton;
}

}  // namespace

SettingScreen* SettingScreen::create() {
    return engine::createInitialised(new SettingScreen(),
                                     [](SettingScreen& screen) { return screen.init(); });
}

// The listener added in init captures this screen, so it has to go with it; a later language
// change would otherwise call into a destroyed object.
SettingScreen::~SettingScreen() {
    BroadcastEvent::getInstance()->removeListener(this);
}

bool SettingScreen::init() {
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    if (!view) LOG_WARN(kTag, "the UI component \"%s\" is missing; the settings show nothing", kScene);

    bind(find(view, "exitButton"), &SettingScreen::onExitButton);
    _musicButton = find(view, "musicButton");
    _soundButton = find(view, "soundButton");
    _vibrateButton = find(view, "vibrateButton");
    _leftArrow = find(view, "leftArrow");
    _rightArrow = find(view, "rightArrow");
    bind(_musicButton, &SettingScreen::onMusic);
    bind(_soundButton, &SettingScreen::onSound);
    bind(_vibrateButton, &SettingScreen::onVibrate);
    bind(_leftArrow, &SettingScreen::onLeftLanguage);
    bind(_rightArrow, &SettingScreen::onRightLanguage);

    _musicOn = SoundUtils::isMusicOn();
    _soundOn = SoundUtils::isSoundOn();
    _vibrateOn = SoundUtils::isVibrateOn();
    showSwitch(_musicButton, _musicOn);
    showSwitch(_soundButton, _soundOn);
    showSwitch(_vibrateButton, _vibrateOn);
    // Opened with music on, a later off and on resumes the track. Opened with it off, this stays
    // false, and the first switch-on passes both checks in onMusic and plays kMenuMusic.
    _musicStarted = _musicOn;

    ShopWidgets::setText(find(view, "goldText"), std::to_string(Commons::getCurrentGold()));
    ShopWidgets::setText(find(view, "diamondText"), std::to_string(Commons::getCurrentGem()));

    // Needed before the first onRefresh: with the count still 0, the test current < -1 would hide
    // the right arrow.
    _languageCount = languages().getCount();
    // A language switched from anywhere (this screen included) rewrites the texts.
    BroadcastEvent::getInstance()->addListener(
        LanguageManager::kChangedEvent, [this](const std::string&, const engine::Value&) { onRefresh(); },
        this);
    // The listener runs on a change only, so the first texts and arrows are written by hand.
    onRefresh();
    return true;
}

void SettingScreen::bind(ui::UIObject* button, void (SettingScreen::*action)()) {
    if (!button) return;
    ShopWidgets::muteToolkitSound(button);
    button->onClick([this, action](ui::UITouchEvent&) { (this->*action)(); });
}

// A null button passes silently, as find has already logged it; one that is no component or lacks
// the controller is logged here.
void SettingScreen::showSwitch(ui::UIObject* button, bool on) {
    auto* component = button ? button->as<ui::UIComponent>() : nullptr;
    ui::Controller* controller = component ? component->getController("switch") : nullptr;
    if (controller) {
        controller->setSelectedIndex(on ? 1 : 0);
    } else if (button) {
        LOG_WARN(kTag, "the switch \"%s\" has no controller \"switch\"", button->getName().c_str());
    }
}

void SettingScreen::onRefresh() {
    // With three languages, index 0 shows the right arrow, 1 both and 2 the left; with a single
    // language neither shows.
    const int current = languages().getCurrent();
    // Both arrows show between the ends; at an end only the one that leads somewhere.
    ShopWidgets::show(_leftArrow, current > 0);
    ShopWidgets::show(_rightArrow, current < _languageCount - 1);
    ui::UIComponent* view = getUIComponent();
    if (!view) return;
    using ShopWidgets::language;
    ShopWidgets::setText(view->getChild("settingLabel"), language("settings"));
    ShopWidgets::setText(view->getChild("soundLabel"), language("sound"));
    ShopWidgets::setText(view->getChild("musicLabel"), language("music"));
    ShopWidgets::setText(view->getChild("languageLabel"), language("language"));
    ShopWidgets::setText(view->getChild("vibrateLabel"), language("vibrate"));
    ShopWidgets::setText(view->getChild("languageText"), languages().getName(current));
}

void SettingScreen::onMusic() {
    if (_leaving) return;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("setting_musicButton");
    _musicOn = !_musicOn;
    showSwitch(_musicButton, _musicOn);
    // Stored before the music calls below, so they run with the new setting already in place.
    SoundUtils::setMusicOn(_musicOn);
    if (!_musicOn) {
        // Paused, not stopped: the position is kept for the resume branch at the next switch-on.
        SoundUtils::pauseMusic();
        return;
    }
    // Music that is paused is resumed where it stopped; music that was never started (it was off
    // at the start of the game), or that nothing holds any more, starts from the beginning.
    if (_musicStarted && SoundUtils::isMusicPaused()) {
        SoundUtils::resumeMusic();
        return;
    }
    // Started, not paused and still playing: starting the track again would throw it back to its
    // beginning.
    if (_musicStarted && SoundUtils::isMusicPlaying()) return;
    _musicStarted = true;
    SoundUtils::playMusic(kMenuMusic, true);
}

void SettingScreen::onSound() {
    if (_leaving) return;
    // Asked for before the flag flips, so the click of the press that turns sound off goes out
    // under the old setting.
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("setting_soundButton");
    _soundOn = !_soundOn;
    showSwitch(_soundButton, _soundOn);
    SoundUtils::setSoundOn(_soundOn);
}

void SettingScreen::onVibrate() {
    if (_leaving) return;
    SoundUtils::playSound(kClickSound);
    // Reported under the sound button's name, as the reports have always counted it.
    Analytics::Event::clickButton("setting_soundButton");
    _vibrateOn = !_vibrateOn;
    showSwitch(_vibrateButton, _vibrateOn);
    SoundUtils::setVibrateOn(_vibrateOn);
}

void SettingScreen::onLeftLanguage() {
    const int current = languages().getCurrent();
    // Tested before the sound and the report, so a press at the first language leaves no trace,
    // and current - 1 cannot fall below 0.
    if (_leaving || current < 1) return;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("setting_leftLanguage");
    switchLanguage(current - 1);
}

void SettingScreen::onRightLanguage() {
    const int current = languages().getCurrent();
    if (_leaving || current >= _languageCount - 1) return;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("setting_rightLanguage");
    switchLanguage(current + 1);
}

void SettingScreen::switchLanguage(int index) {
    // The switch's broadcast rewrites this screen's texts (and those of the screens that listen).
    languages().setCurrent(index);
    // Repeating the refresh after the broadcast does no harm: it reads the current language and
    // writes the same texts again.
    onRefresh();
}

void SettingScreen::onExitButton() {
    if (_leaving) return;
    _leaving = true;
    SoundUtils::playSound(kClickSound);
    Analytics::Event::clickButton("setting_exitButton");
    leave();
}

bool SettingScreen::onBackPressed() {
    if (!_leaving) {
        _leaving = true;
        // The flag is already set, so an exit tap before the next frame cannot run leave a second
        // time.
        scheduleOnce([this](float) { leave(); }, 0.0f, kRemoveKey);
    }
    return true;
}

void SettingScreen::leave() {
    sendEvent(EventId::WALLET_REFRESH, nullptr);
    // The event goes out first, while this screen is still on the stack; popLayer comes last
    // because the screen may not outlive it.
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this screen: popping whatever is on top could take the menu.
    if (layers->getTopLayer() == this) layers->popLayer();
}
