// The headless device: remembers nothing itself, logs vibrations and links, reads the language
// from the environment ($LC_ALL, then $LANG), so tests and tools run without any system service.
#pragma once

#include "platform/engine/Device.h"

namespace engine {

class NullDeviceBackend : public DeviceBackend {
public:
    void setKeepScreenOn(bool on) override;
    void vibrate(float durationSeconds) override;
    bool openURL(const std::string& url) override;
    std::string getLanguageCode() const override;

    // The two-letter code of a locale name such as "vi_VN.UTF-8"; empty for "C", "POSIX" or junk.
    static std::string languageFromLocale(const char* locale);
};

}  // namespace engine
