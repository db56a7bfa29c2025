// Stored settings of the engine (sound switches, language, counters): a small key-value file in
// the writable path, rewritten atomically on every change so a crash never leaves it half-written.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    // The settings file's name inside the writable path.
    static constexpr const char* kFileName = "UserDefault.json";

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key);
    void deleteValueForKey(const char* key);

    // Writes the file now (every setter already does).
    void flush();

    // Drops what is in memory and reads the file again from the current writable path (used after
    // the writable path changes, and by tests).
    void reload();

private:
    void ensureLoaded();

    bool _loaded = false;
    std::string _loadedFrom;
    std::map<std::string, std::string> _values;  // every value kept as text, typed on read
};

}  // namespace engine
