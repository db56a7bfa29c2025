#include "platform/sdk/AppsFlyerX.h"

#include <mutex>

namespace sdk {
namespace {

struct State {
    std::mutex mutex;
    std::string devKey;
    bool started = false;
    bool everStarted = false;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

void AppsFlyerX::setAppsFlyerDevKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().devKey = key;
}

bool AppsFlyerX::hasDevKey() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return !state().devKey.empty();
}

void AppsFlyerX::start() {
    std::lock_guard<std::mutex> lock(state().mutex);
    if (state().devKey.empty()) return;  // the service refuses an app without its key
    state().started = true;
    state().everStarted = true;
}

void AppsFlyerX::didEnterBackground() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().started = false;
}

bool AppsFlyerX::isStarted() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().started;
}

void AppsFlyerX::logEvent(const std::string& name, const Param* params, size_t count) {
    {
        // Events of a game gone to the background are still its own: only a plugin never started
        // drops them.
        std::lock_guard<std::mutex> lock(state().mutex);
        if (!state().everStarted) return;
    }
    EventLog::getInstance().logEvent("appsflyer", name, params, count);
}

void AppsFlyerX::resetForTesting() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().devKey.clear();
    state().started = false;
    state().everStarted = false;
}

}  // namespace sdk
