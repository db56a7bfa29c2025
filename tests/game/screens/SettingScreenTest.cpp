/*
 * Opens the settings screen over the menu fixture, presses its buttons and compares what the
 * player sees with what is stored, played, broadcast and reported. The screen's texts and arrows
 * are flattened into short strings, so one comparison covers them together. Language and sound
 * settings live outside the screen and survive its closing, so the looped tests put them into a
 * known state before each opening. Recorded sounds, reports and events pile up as well: a test
 * either clears them or measures from a count taken beforehand.
 */
#include "game/screens/SettingScreen.h"

#include "tests/game/screens/MenuPopupScene.h"
#include "tests/support/ReportMatch.h"

namespace menu_popups {
namespace {

class SettingScreenTest : public MenuPopupScene {
protected:
    // The language the game starts in, as a returning player stored it.
    static void startIn(int language) {
        // The stored value has to be in place before load(), which is what makes it the current
        // language.
        engine::UserDefault::getInstance()->setIntegerForKey("game_language", language);
        LanguageManager::_singleton->load();
    }
    static int storedLanguage() {
        // The fallback of -1 keeps a missing entry apart from language 0.
        return engine::UserDefault::getInstance()->getIntegerForKey("game_language", -1);
    }
    static std::string labels(SettingScreen* screen) {
        std::string all;
        for (const char* name :
             {"settingLabel", "musicLabel", "soundLabel", "vibrateLabel", "languageLabel", "languageText"}) {
            all += (all.empty() ? "" : "|") + textOf(child(screen, name));
        }
        return all;
    }
    static std::string arrows(SettingScreen* screen) {
        // One character per arrow, left then right, with a dash for a hidden one. So "->" means
        // that only the right arrow shows, and "<-" only the left.
        return std::string(shown(child(screen, "leftArrow")) ? "<" : "-") +
               (shown(child(screen, "rightArrow")) ? ">" : "-");
    }
};

// The six texts in the order labels() reads them; the last is the language's name in that language
// itself.
constexpr const char* kEnglish = "Settings|Music|Sound|Vibration|Language|English";
constexpr const char* kVietnamese = "Cài đặt|Âm nhạc|Âm thanh|Rung|Ngôn ngữ|Tiếng Việt";

// From each language: the texts and arrows, the arrow past the end that does nothing at all, and
// the arrow that switches every text at once.
TEST_F(SettingScreenTest, TheArrowsSwitchTheLanguageAndEveryTextWithIt) {
    // Language 0 is English and 1 is Vietnamese, so 1 - start is always the other one. The change
    // report names the old language first, then the new one.
    const struct Case {
        int start;
        const char* texts;
        const char* arrows;
        const char* switchedTexts;
        const char* switchedArrows;
        const char* report;
        const char* change;
    } cases[] = {
        {0, kEnglish, "->", kVietnamese, "<-", "click_button_ev name=setting_rightLanguage",
         "change_lang_ev current_lang=English new_lang=Tiếng Việt"},
        {1, kVietnamese, "<-", kEnglish, "->", "click_button_ev name=setting_leftLanguage",
         "change_lang_ev current_lang=Tiếng Việt new_lang=English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        startIn(c.start);
        reports.clear();
        languageBroadcasts.clear();
        // Clicks keep adding up over the cases, so each case measures from its own starting count.
        const int clicksBefore = clicks();
        SettingScreen* screen = open(SettingScreen::create());
        EXPECT_EQ(labels(screen), c.texts);
        EXPECT_EQ(arrows(screen), c.arrows);

        // The hidden arrow's press: no language, no sound, no report.
        if (c.start == 0) {
            // The arrow at this end is hidden, so its handler is called directly. It must hold the
            // limit by itself and not rely on the arrow being out of sight.
            screen->onLeftLanguage();
        } else {
            screen->onRightLanguage();
        }
        EXPECT_EQ(clicks(), clicksBefore);
        EXPECT_TRUE(reported("click_button_ev").empty());
        EXPECT_TRUE(languageBroadcasts.empty());
        EXPECT_EQ(storedLanguage(), c.start);

        tap(child(screen, c.start == 0 ? "rightArrow" : "leftArrow"));
        EXPECT_EQ(clicks(), clicksBefore + 1);
        EXPECT_EQ(LanguageManager::_singleton->getCurrent(), 1 - c.start);
        EXPECT_EQ(storedLanguage(), 1 - c.start);
        EXPECT_EQ(labels(screen), c.switchedTexts);
        EXPECT_EQ(arrows(screen), c.switchedArrows);
        EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                     std::vector<std::string>{c.report});
        EXPECT_PRED2(test_support::reportsMatch, reported("change_lang_ev"),
                     std::vector<std::string>{c.change});
        // Comparing the whole list also proves that the language is broadcast once, not once per
        // text.
        EXPECT_EQ(languageBroadcasts, std::vector<int>{1 - c.start}) << "the screens below hear it at once";
        layers()->popLayer();
    }
}

// Music off and on again within one visit resumes what was paused; music switched on when it was
// off as the screen opened (or when nothing is there to resume) starts the menu's music.
TEST_F(SettingScreenTest, MusicComesBackResumedWhenItWasPlayingAndStartedWhenItWasNot) {
    // The plays column includes a start made before the screen opened. In "off, on, off, on" the
    // first press starts the music, the second pauses it and the third resumes it, giving one of
    // each.
    const struct Case {
        const char* what;
        bool onAtStart;
        bool menuMusic;  // the menu started its music before the screen opened
        int presses;
        bool onAtEnd;
        int plays;  // times the menu music started
        int pauses;
        int resumes;
    } cases[] = {
        {"on, off, on", true, true, 2, true, 1, 1, 1},
        {"on, off", true, true, 1, false, 1, 1, 0},
        {"off, on", false, true, 1, true, 1, 0, 0},
        {"off, on, off, on", false, true, 3, true, 1, 1, 1},
        {"on without music playing, off, on", true, false, 2, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the music of the previous case. The switch is set before the menu asks for
        // its music, because that request counts as a start only when music is on.
        SoundUtils::stopMusic();
        SoundUtils::setMusicOn(c.onAtStart);
        if (c.menuMusic) SoundUtils::playMusic(SettingScreen::kMenuMusic, true);
        // Recording begins here, after the menu's own start, so the lists and counters hold only
        // what the screen causes.
        audio->played.clear();
        reports.clear();
        audio->pauses = 0;
        audio->resumes = 0;
        SettingScreen* screen = open(SettingScreen::create());
        ui::UIObject* music = child(screen, "musicButton");
        EXPECT_EQ(page(music, "switch"), c.onAtStart ? "on" : "off");
        for (int i = 0; i < c.presses; ++i) tap(music);
        EXPECT_EQ(SoundUtils::isMusicOn(), c.onAtEnd);
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey("music_on", true), c.onAtEnd);
        EXPECT_EQ(page(music, "switch"), c.onAtEnd ? "on" : "off");
        // Adds back the menu's start that was cleared above. "on, off, on" gives 0 + 1, as the
        // screen only resumes; "off, on" gives 1 + 0, as the screen itself starts the music.
        const int menuStarts = audio->count("BGM_Main Menu.mp3") + (c.menuMusic && c.onAtStart ? 1 : 0);
        EXPECT_EQ(menuStarts, c.plays);
        // With music on but nothing playing, switching off has nothing to pause, so the next press
        // starts the music instead of resuming it.
        EXPECT_EQ(audio->pauses, c.pauses);
        EXPECT_EQ(audio->resumes, c.resumes);
        EXPECT_EQ(SoundUtils::isMusicPlaying(), c.onAtEnd);
        EXPECT_EQ(reported("click_button_ev name=setting_musicButton").size(),
                  static_cast<size_t>(c.presses));
        layers()->popLayer();
    }
}

TEST_F(SettingScreenTest, SoundAndVibrationSwitchesKeepTheirSettingAndTheWalletShows) {
    wallet(4321, 77);
    // Vibration starts off while sound starts on, so the taps cover switching in both directions.
    SoundUtils::setVibrateOn(false);
    SettingScreen* screen = open(SettingScreen::create());
    EXPECT_EQ(textOf(child(screen, "goldText")), "4321");
    EXPECT_EQ(textOf(child(screen, "diamondText")), "77");
    EXPECT_EQ(page(child(screen, "soundButton"), "switch"), "on");
    EXPECT_EQ(page(child(screen, "vibrateButton"), "switch"), "off");

    tap(child(screen, "vibrateButton"));
    EXPECT_TRUE(SoundUtils::isVibrateOn());
    EXPECT_EQ(page(child(screen, "vibrateButton"), "switch"), "on");
    tap(child(screen, "soundButton"));
    EXPECT_FALSE(SoundUtils::isSoundOn());
    EXPECT_EQ(page(child(screen, "soundButton"), "switch"), "off");
    // One click comes from the vibration switch and one from this press, so the click has to play
    // before the setting flips. In the other direction the same order makes the press silent.
    EXPECT_EQ(clicks(), 2) << "the click before the sound goes off";
    tap(child(screen, "soundButton"));
    EXPECT_EQ(clicks(), 2) << "the click of a press with sound off is silent";
    EXPECT_TRUE(SoundUtils::isSoundOn());
    // The settings outlive the run.
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // The fallback is false, so these pass only if true was really written.
    EXPECT_TRUE(settings->getBoolForKey("vibrate_on", false));
    EXPECT_TRUE(settings->getBoolForKey("sound_on", false));
    // The vibration switch reports under the sound button's name.
    EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                 (std::vector<std::string>{"click_button_ev name=setting_soundButton",
                                           "click_button_ev name=setting_soundButton",
                                           "click_button_ev name=setting_soundButton"}));
}

TEST_F(SettingScreenTest, ExitAndTheBackKeyTellTheMenuToRefreshAndClose) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "exit button");
        events.posts.clear();
        const int clicksBefore = clicks();
        SettingScreen* screen = open(SettingScreen::create());
        if (backKey) {
            EXPECT_TRUE(screen->onBackPressed());
            // A second press before the screen has gone is still taken as handled, but must not
            // post a second refresh; the list of posts below allows just one.
            EXPECT_TRUE(screen->onBackPressed());
            EXPECT_EQ(top(), "SettingScene") << "it goes on the next frame";
            frames(2);
        } else {
            tap(child(screen, "exitButton"));
        }
        EXPECT_EQ(stack(), std::vector<std::string>{""});
        EXPECT_EQ(events.posts, std::vector<EventId>{EventId::WALLET_REFRESH});
        // Only the button clicks; the back key closes without a sound.
        EXPECT_EQ(clicks(), clicksBefore + (backKey ? 0 : 1));
    }
    // The reports are not cleared between the two rounds, so a single entry shows that the back
    // key reports no button press.
    EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                 std::vector<std::string>{"click_button_ev name=setting_exitButton"});
}

}  // namespace
}  // namespace menu_popups
