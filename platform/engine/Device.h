// The device calls of the engine: keep the screen on, vibrate, open a link, the player's language.
// The work is done by a backend (null by default: headless, remembers and logs); the desktop one is real.
#pragma once

#include <memory>
#include <string>

namespace engine {

// What a device backend does. Called on the main thread only.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual void setKeepScreenOn(bool on) = 0;
    virtual void vibrate(float durationSeconds) = 0;
    // True when the link was handed to a browser.
    virtual bool openURL(const std::string& url) = 0;
    // The system's language as a lower-case two-letter code; empty when unknown.
    virtual std::string getLanguageCode() const = 0;
};

class Device {
public:
    // Installs the backend; nullptr puts the null backend back.
    static void setBackend(std::unique_ptr<DeviceBackend> backend);

    // Keeps the display awake during battles; remembered so it can be asked back.
    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();

    static void vibrate(float durationSeconds);

    // Opens a link in the browser; false when it could not (always false headless).
    static bool openURL(const std::string& url);

    // The player's language as a two-letter code ("en", "vi"); "en" when the system does not say.
    static std::string getLanguageCode();
    // Forces the language code (tests, the --lang switch); an empty code removes the override.
    static void setLanguageCodeOverride(const std::string& code);
};

}  // namespace engine
