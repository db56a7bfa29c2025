// The remote-configuration stand-in: values a tester puts in remote_config.json of the writable
// folder, fetched at start and activated at the start after, as a phone keeps the values it
// fetched for its next launch. Defaults registered by the game answer for keys without a value.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace sdk {

class RemoteConfigStore {
public:
    static RemoteConfigStore& getInstance();

    // The remote values a tester writes: one JSON object of booleans, numbers and texts.
    static constexpr const char* kRemoteFileName = "remote_config.json";
    // The values fetched by a run, kept for the next one to activate.
    static constexpr const char* kFetchedFileName = "remote_config_fetched.json";

    // Activates what the previous run fetched in `folder` (ending with '/'), then fetches
    // kRemoteFileName for the next run. A remote file that is not a JSON object is a failed fetch:
    // one log line, and the previous fetch stays for the next run.
    void start(const std::string& folder);

    // Registers a default (booleans as "true"/"false").
    void setDefault(const std::string& key, const std::string& value);

    // The active value of `key`, else its default; false when it has neither.
    bool getValue(const std::string& key, std::string& value) const;

    // No values, no defaults.
    void resetForTesting();

private:
    RemoteConfigStore() = default;

    mutable std::mutex _mutex;
    std::map<std::string, std::string> _active;
    std::map<std::string, std::string> _defaults;
};

// How a remote value reads as a boolean: "true", "1", "yes", "on" (any case) are true, everything
// else false.
bool remoteValueIsTrue(const std::string& value);

}  // namespace sdk
