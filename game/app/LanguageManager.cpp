/*
 * Picks one of two languages and answers text lookups from two maps, one for English and one for
 * the language in use. Start-up goes through load(), which settles the index and fills the maps
 * from JSON files; later switches go through setCurrent(), which stores the index and then tells
 * listeners. Both rely on loadLanguage(), which itself calls setCurrent(0) when the index is
 * outside the table.
 */
#include "game/app/LanguageManager.h"

#include <rapidjson/document.h>

#include "game/app/BroadcastEvent.h"
#include "game/app/JSONParser.h"
#include "game/services/Analytics.h"
#include "platform/engine/Device.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"

namespace {

// The position in this table is what the setting stores, so reordering entries would change the
// language of existing installs.
const char* const kCodes[] = {"en", "vi"};
constexpr int kCount = static_cast<int>(sizeof kCodes / sizeof kCodes[0]);
constexpr const char* kSettingKey = "game_language";

bool isKnown(int index) {
    return index >= 0 && index < kCount;
}

}  // namespace

LanguageManager LanguageManager::_instance;

void LanguageManager::load() {
    _current = 0;
    _fallbackTexts.clear();
    _currentTexts.clear();

    engine::UserDefault* settings = engine::UserDefault::getInstance();
    const int stored = settings->getIntegerForKey(kSettingKey, -1);
    if (stored >= 0) {
        _current = stored;
    } else {
        // No choice stored yet: take the device's language when it is one of ours. Without a match
        // nothing is stored, so the device is asked again at the next start.
        const std::string device = engine::Device::getLanguageCode().substr(0, 2);
        for (int i = 0; i < kCount; ++i) {
            if (device == kCodes[i]) {
                _current = i;
                settings->setIntegerForKey(kSettingKey, i);
                break;
            }
        }
    }
    // English goes first: a stored index of 7 makes the next call fall back through setCurrent(0),
    // which already looks up a language name.
    loadLanguage(0, _fallbackTexts);
    if (_current != 0) loadLanguage(_current, _currentTexts);
}

void LanguageManager::loadLanguage(int index, Texts& texts) {
    if (!isKnown(index)) {
        LOG_WARN("LANG", "no language %d, using English", index);
        setCurrent(0);
        return;
    }
    const std::string file = std::string("languages/language_") + kCodes[index] + ".json";
    // Cleared before reading, so a failed load leaves an empty map and lookups fall through, not
    // the previous language's texts.
    texts.clear();
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) {
        LOG_WARN("LANG", "no texts in %s", file.c_str());
        return;
    }
    rapidjson::Document document;
    if (!JSONParser::parseDocument(text, document, file) || !document.IsObject()) {
        LOG_WARN("LANG", "%s is not a JSON object", file.c_str());
        return;
    }
    texts.reserve(document.MemberCount());
    for (const auto& member : document.GetObject()) {
        if (!member.value.IsString()) continue;
        // For a repeated key the first text stays, as emplace does not overwrite.
        texts.emplace(std::string(member.name.GetString(), member.name.GetStringLength()),
                      std::string(member.value.GetString(), member.value.GetStringLength()));
    }
}

void LanguageManager::setCurrent(int index) {
    if (index == _current) return;
    // Reported before the index changes, so both names are worded in the outgoing language.
    Analytics::Event::changeLanguage(getName(_current), getName(index));
    _current = index;
    engine::UserDefault::getInstance()->setIntegerForKey(kSettingKey, index);
    if (index != 0) {
        loadLanguage(index, _currentTexts);
    } else {
        _currentTexts.clear();
    }
    // After the texts: a listener that reads them gets the new language's.
    BroadcastEvent::getInstance()->postEvent(kChangedEvent, engine::Value(_current));
}

std::string LanguageManager::getString(const std::string& key) const {
    if (_current != 0) {
        auto it = _currentTexts.find(key);
        if (it != _currentTexts.end()) return it->second;
    }
    auto it = _fallbackTexts.find(key);
    return it != _fallbackTexts.end() ? it->second : key;
}

std::string LanguageManager::getName(int index) const {
    if (!isKnown(index)) return "";
    // A missing name comes back as its key, such as "lang_vi".
    return getString(std::string("lang_") + kCodes[index]);
}

int LanguageManager::getCount() const {
    return kCount;
}

const char* LanguageManager::getCode(int index) {
    return isKnown(index) ? kCodes[index] : "";
}

// The stored setting is untouched, so a later load() picks it up again.
void LanguageManager::resetForTesting() {
    _current = 0;
    _fallbackTexts.clear();
    _currentTexts.clear();
}
