// The thin layer over the analytics SDK: app creation, events with typed parameters, user
// properties and remote configuration. Without an app every call falls back to its default.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/sdk/EventLog.h"

namespace FirebaseUtils {

// Creates the app over the writable folder: the analytics log opens and remote configuration
// activates what the last run fetched and fetches anew. False (and nothing later is sent) when
// the app cannot be created.
bool init();
bool isReady();

void setUserProperty(const std::string& name, const std::string& value);
void logEvent(const std::string& name);
void logEvent(const std::string& name, const sdk::Param* params, size_t count);

// Writes the reports held in memory to the log now (a new screen, the background, the end).
void flush();
// Writes and closes the log (the end of the run).
void shutdown();

// No app, no remote values or defaults, the log closed (tests).
void resetForTesting();

namespace RemoteConfig {
// Registers boolean defaults; nothing without an app.
void setDefaults(const std::map<std::string, bool>& defaults);
// The remote value (fetched and activated, else a registered default) when the app exists and the
// key has one; otherwise the fallback.
bool getBool(const std::string& key, bool fallback);
std::string getString(const std::string& key, const std::string& fallback);
}  // namespace RemoteConfig

}  // namespace FirebaseUtils
