/*
 * Passes events, user properties and remote values between the game and the SDK's log and remote
 * store, behind one flag. init() opens the log in the writable folder, starts the remote store and
 * then sets the flag; until that has succeeded, reports are dropped and the getters return the
 * caller's fallback. flush() and shutdown() go to the log without asking the flag.
 */
#include "game/services/FirebaseUtils.h"

#include <atomic>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/sdk/RemoteConfigStore.h"

namespace FirebaseUtils {
namespace {

constexpr const char* kSdkName = "firebase";

// Set once the app exists; read from any thread.
std::atomic<bool>& ready() {
    static std::atomic<bool> instance{false};
    return instance;
}

}  // namespace

bool init() {
    const std::string& folder = engine::FileUtils::getInstance()->getWritablePath();
    if (folder.empty() || !sdk::EventLog::getInstance().open(folder)) {
        LOG_WARN("ANALYTICS", "no analytics app: reports are dropped and remote values are the defaults");
        ready() = false;
        return false;
    }
    // Fetch-and-activate: the values fetched by the last run answer from now on, and what is
    // fetched now waits for the next start.
    sdk::RemoteConfigStore::getInstance().start(folder);
    // Set last, so a thread that reads true finds the log opened and the remote store started.
    ready() = true;
    return true;
}

bool isReady() {
    return ready();
}

void setUserProperty(const std::string& name, const std::string& value) {
    if (!ready()) return;
    sdk::EventLog::getInstance().setUserProperty(kSdkName, name, value);
}

void logEvent(const std::string& name) {
    logEvent(name, nullptr, 0);
}

void logEvent(const std::string& name, const sdk::Param* params, size_t count) {
    if (!ready()) return;
    sdk::EventLog::getInstance().logEvent(kSdkName, name, params, count);
}

void flush() {
    sdk::EventLog::getInstance().flush();
}

void shutdown() {
    sdk::EventLog::getInstance().close();
}

void resetForTesting() {
    ready() = false;
    sdk::EventLog::getInstance().close();
    sdk::EventLog::getInstance().setObserver(nullptr);
    sdk::RemoteConfigStore::getInstance().resetForTesting();
}

namespace RemoteConfig {

// Must follow a successful init(), as earlier calls register nothing. The store takes text, so a
// bool goes in as "true" or "false" and getBool() turns it back.
void setDefaults(const std::map<std::string, bool>& defaults) {
    if (!ready()) return;
    sdk::RemoteConfigStore& store = sdk::RemoteConfigStore::getInstance();
    for (const auto& [name, value] : defaults) store.setDefault(name, value ? "true" : "false");
}

// The fallback stands in for a missing value, not for an odd one: text that remoteValueIsTrue()
// does not accept gives false.
bool getBool(const std::string& key, bool fallback) {
    std::string value;
    if (!ready() || !sdk::RemoteConfigStore::getInstance().getValue(key, value)) return fallback;
    return sdk::remoteValueIsTrue(value);
}

std::string getString(const std::string& key, const std::string& fallback) {
    std::string value;
    if (!ready() || !sdk::RemoteConfigStore::getInstance().getValue(key, value)) return fallback;
    return value;
}

}  // namespace RemoteConfig

}  // namespace FirebaseUtils
