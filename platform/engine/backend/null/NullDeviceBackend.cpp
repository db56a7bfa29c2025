#include "platform/engine/backend/null/NullDeviceBackend.h"

#include <cctype>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace engine {

void NullDeviceBackend::setKeepScreenOn(bool) {
    // Nothing to keep awake without a display; Device remembers the flag.
}

void NullDeviceBackend::vibrate(float durationSeconds) {
    LOG_INFO("DEVICE", "vibrate %.3f s", static_cast<double>(durationSeconds));
}

bool NullDeviceBackend::openURL(const std::string& url) {
    LOG_INFO("DEVICE", "no browser headless, not opening %s", url.c_str());
    return false;
}

std::string NullDeviceBackend::languageFromLocale(const char* locale) {
    if (locale == nullptr) return {};
    std::string code;
    for (const char* c = locale; *c != '\0' && code.size() < 3; ++c) {
        if (!std::isalpha(static_cast<unsigned char>(*c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    }
    // "C" and "POSIX" say nothing about the player's language; three-letter codes we do not ship.
    if (code.size() != 2) return {};
    return code;
}

std::string NullDeviceBackend::getLanguageCode() const {
    // POSIX order: LC_ALL wins over LANG; an empty LC_ALL counts as unset.
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        return languageFromLocale(value);
    }
    return {};
}

}  // namespace engine
