// The game's texts in its two languages (0 "en", the fallback, and 1 "vi"): lookups by key fall
// back to English, then to the key itself. The chosen language is kept in the setting
// "game_language". One static instance, reached as Singleton<LanguageManager>::_singleton.
#pragma once

#include <string>
#include <unordered_map>

#include "game/app/Singleton.h"

class LanguageManager : public Singleton<LanguageManager> {
public:
    using Texts = std::unordered_map<std::string, std::string>;

    // The broadcast a switch of language posts once the new texts are in, with the new index as its
    // value: every screen still open (those under the settings too) writes its texts again.
    static constexpr const char* kChangedEvent = "language_changed";

    // Start-up: the stored language, else the device's when it is one of ours (then stored), else
    // English; loads the English texts and those of the chosen language.
    void load();
    // Fills the map with the string members of "languages/language_<code>.json"; empty when the
    // file is missing or its root is not an object. An index outside the table switches to English.
    void loadLanguage(int index, Texts& texts);
    // Switches language (reported to analytics, stored, then broadcast as kChangedEvent); the current
    // index again does nothing.
    void setCurrent(int index);
    int getCurrent() const { return _current; }

    // The current language's text, else the English one, else the key.
    std::string getString(const std::string& key) const;
    // The display name of a language (the text under "lang_<code>"); empty for an unknown index.
    std::string getName(int index) const;
    int getCount() const;
    // The two-letter code of an index; empty when outside the table.
    static const char* getCode(int index);
    // Back to nothing loaded and English current (tests): every lookup gives its key.
    void resetForTesting();

private:
    LanguageManager() = default;
    ~LanguageManager() override = default;

    static LanguageManager _instance;

    int _current = 0;
    Texts _fallbackTexts;  // always English
    Texts _currentTexts;   // empty while English is current
};
