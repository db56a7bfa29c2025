#include "platform/engine/Device.h"

#include "platform/engine/backend/null/NullDeviceBackend.h"

namespace engine {

namespace {

// The device's state: one per process, touched on the main thread only.
struct DeviceState {
    std::unique_ptr<DeviceBackend> backend = std::make_unique<NullDeviceBackend>();
    bool keepScreenOn = false;
    std::string languageOverride;
};

DeviceState& state() {
    static DeviceState instance;
    return instance;
}

}  // namespace

void Device::setBackend(std::unique_ptr<DeviceBackend> backend) {
    DeviceState& s = state();
    s.backend = backend ? std::move(backend) : std::make_unique<NullDeviceBackend>();
    // A new backend starts from the flag the game already asked for.
    s.backend->setKeepScreenOn(s.keepScreenOn);
}

void Device::setKeepScreenOn(bool on) {
    DeviceState& s = state();
    s.keepScreenOn = on;
    s.backend->setKeepScreenOn(on);
}

bool Device::isKeepScreenOn() {
    return state().keepScreenOn;
}

void Device::vibrate(float durationSeconds) {
    state().backend->vibrate(durationSeconds);
}

bool Device::openURL(const std::string& url) {
    return state().backend->openURL(url);
}

std::string Device::getLanguageCode() {
    DeviceState& s = state();
    if (!s.languageOverride.empty()) return s.languageOverride;
    std::string code = s.backend->getLanguageCode();
    return code.empty() ? "en" : code;
}

void Device::setLanguageCodeOverride(const std::string& code) {
    state().languageOverride = code;
}

}  // namespace engine
