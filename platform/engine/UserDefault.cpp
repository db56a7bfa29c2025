/*
 * Keeps settings as text in a map, backed by one JSON file in the writable directory. Getters and
 * setters first call ensureLoaded, which reads the file once and again only after a path change or
 * reload. Getters parse the stored text and fall back to the caller's default when the key is
 * missing or the text does not fit the type. Typed setters format their value and hand it to
 * setStringForKey, which saves the whole map if the value changed. Nothing here takes a lock, so
 * calls must not overlap between threads.
 */
#include "platform/engine/UserDefault.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

std::string formatNumber(const char* format, double value) {
    // Room enough for "%.17g", whose longest results, such as -1.7976931348623157e+308, have 24
    // characters.
    char text[40];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Whole-text number parses: "12abc" is not 12, it is a bad value and the caller's default wins.
bool parseLong(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    // `out` is written even when the parse fails; use it only after a true result.
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool parseDouble(const std::string& text, double& out) {
    // Without this, strtod would convert nothing, leave `end` on the terminator and let empty text
    // pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // errno rejects numbers beyond the range of a double, such as "1e999"; the end check rejects
    // trailing characters.
    return errno == 0 && *end == '\0';
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::ensureLoaded() {
    // The settings belong to the current writable path; a changed path means another file.
    const std::string& dir = FileUtils::getInstance()->getWritablePath();
    if (_loaded && _loadedFrom == dir) return;
    // Set before reading, so a missing or broken file is not tried again on every call; the map
    // then simply stays empty.
    _loaded = true;
    _loadedFrom = dir;
    _values.clear();

    FileUtils* files = FileUtils::getInstance();
    std::string path = dir + kFileName;
    if (!files->isFileExist(path)) return;  // first run: nothing stored yet
    std::string text = files->getStringFromFile(path);

    rapidjson::Document doc;
    json::ParseFailure failure;
    std::string problem;
    if (!json::parse(text, doc, &failure)) {
        problem = failure.describe();
    } else if (!doc.IsObject()) {
        problem = "not an object";
    }
    if (!problem.empty()) {
        // Kept aside, never deleted: a broken file may still hold what the player set.
        std::string bad = path + ".bad";
        // The original stays in place until a later flush overwrites it with the new settings,
        // hence the copy now.
        files->writeStringToFile(text, bad);
        LOG_WARN("SETTINGS", "%s is unreadable (%s), using defaults; copy kept as %s", path.c_str(),
                 problem.c_str(), bad.c_str());
        return;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const rapidjson::Value& value = it->value;
        std::string key(it->name.GetString(), it->name.GetStringLength());
        // Plain JSON values become the text the setters would store, so a hand-written true or 12
        // reads the same as "true" or "12".
        if (value.IsString()) {
            _values[key].assign(value.GetString(), value.GetStringLength());
        } else if (value.IsBool()) {
            _values[key] = value.GetBool() ? "true" : "false";
        } else if (value.IsInt64()) {
            // Tested before IsNumber, which accepts integers too: as a double, 9007199254740993
            // would come back as 9007199254740992.
            _values[key] = std::to_string(value.GetInt64());
        } else if (value.IsNumber()) {
            _values[key] = formatNumber("%.17g", value.GetDouble());
        } else {
            LOG_WARN("SETTINGS", "%s: value of \"%s\" is not a plain value, ignored", path.c_str(),
                     key.c_str());
        }
    }
}

// Clearing the flag forces a fresh read although the path is the same. Values that never reached
// the disk are lost.
void UserDefault::reload() {
    _loaded = false;
    ensureLoaded();
}

void UserDefault::flush() {
    ensureLoaded();
    // Every value is written as text: the file stays one flat object a person can read and edit.
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : _values) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    text.push_back('\n');
    // ensureLoaded has just brought _loadedFrom in line with the writable path, so the values go
    // back to the directory they belong to.
    std::string path = _loadedFrom + kFileName;
    if (!FileUtils::getInstance()->writeStringToFile(text, path)) {
        LOG_WARN("SETTINGS", "cannot save %s, the change lasts until the game ends", path.c_str());
    }
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    assert(key != nullptr);
    ensureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // Matches exactly: "1" and "0" count as well as the words setBoolForKey writes, but "True" or
    // "yes" gives the default.
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    assert(key != nullptr);
    ensureLoaded();
    auto it = _values.find(key);
    long long value = 0;
    if (it == _values.end() || !parseLong(it->second, value)) return defaultValue;
    // Parsed in the wider type first, so 3000000000 is recognised as too big for an int and gives
    // the default instead of a wrapped number.
    if (value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    // A float default survives the trip through double unchanged, since every float is exactly a
    // double.
    return static_cast<float>(getDoubleForKey(key, static_cast<double>(defaultValue)));
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    assert(key != nullptr);
    ensureLoaded();
    auto it = _values.find(key);
    double value = 0.0;
    if (it == _values.end() || !parseDouble(it->second, value)) return defaultValue;
    return value;
}

// Returns a copy, which stays valid when the key is later changed or the settings are reloaded.
std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    assert(key != nullptr);
    ensureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    setStringForKey(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    setStringForKey(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const char* key, float value) {
    // Nine significant digits give back the same float; more would print the double's noise.
    setStringForKey(key, formatNumber("%.9g", static_cast<double>(value)));
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    // Seventeen significant digits are enough to read back the same double; 0.1 is stored as
    // 0.10000000000000001.
    setStringForKey(key, formatNumber("%.17g", value));
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    assert(key != nullptr);
    ensureLoaded();
    auto it = _values.find(key);
    // A new key is stored even when its value is empty, and hasKey is true from then on.
    if (it != _values.end() && it->second == value) return;  // unchanged: no disk write
    _values[key] = value;
    // Saves at once, so each changed value costs a write of the whole file. If that fails, the map
    // still holds the new value.
    flush();
}

bool UserDefault::hasKey(const char* key) {
    assert(key != nullptr);
    ensureLoaded();
    return _values.count(key) != 0;
}

void UserDefault::deleteValueForKey(const char* key) {
    assert(key != nullptr);
    ensureLoaded();
    // Erasing an unknown key returns 0 and leaves the file alone.
    if (_values.erase(key) != 0) flush();
}

}  // namespace engine
