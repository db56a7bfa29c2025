// The desktop's device calls: keep-screen-on holds off the screen saver, vibration goes to the
// log, links go to the desktop's browser, the language comes from the system's preferred locales.
#pragma once

#include "platform/engine/Device.h"

namespace engine {

class SdlDeviceBackend : public DeviceBackend {
public:
    void setKeepScreenOn(bool on) override;
    void vibrate(float durationSeconds) override;
    // False (logged) when the desktop refused the link.
    bool openURL(const std::string& url) override;
    std::string getLanguageCode() const override;
};

}  // namespace engine
