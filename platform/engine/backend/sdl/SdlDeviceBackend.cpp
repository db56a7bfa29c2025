/*
 * Forwards device requests straight to SDL and keeps no state between calls. Whatever SDL cannot
 * answer ends in a log line, a false result or, for the language, the null backend's answer.
 */
#include "platform/engine/backend/sdl/SdlDeviceBackend.h"

#include <SDL.h>

#include <cctype>

#include "platform/engine/Log.h"
#include "platform/engine/backend/null/NullDeviceBackend.h"

namespace engine {

void SdlDeviceBackend::setKeepScreenOn(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlDeviceBackend::vibrate(float durationSeconds) {
    LOG_INFO("DEVICE", "vibrate %.2f s (a desktop has no motor)", durationSeconds);
}

bool SdlDeviceBackend::openURL(const std::string& url) {
    // The empty check comes first, so SDL never sees an empty link and the log names the real
    // cause instead of an older SDL error.
    if (url.empty() || SDL_OpenURL(url.c_str()) != 0) {
        LOG_WARN("DEVICE", "could not open '%s': %s", url.c_str(),
                 url.empty() ? "empty link" : SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlDeviceBackend::getLanguageCode() const {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends with an entry whose language is null, so an empty list leaves code empty
        // and falls through to the fallback.
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    // Cut to two lowercase letters: "PTB" becomes "pt".
    if (code.size() >= 2) {
        code = code.substr(0, 2);
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return code;
    }
    return NullDeviceBackend().getLanguageCode();  // the environment's locale, as headless runs read it
}

}  // namespace engine
