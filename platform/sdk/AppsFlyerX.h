// The attribution plugin stand-in: holds the developer key (never written anywhere), knows whether
// it was started, and writes its events to the analytics log under "appsflyer".
#pragma once

#include <cstddef>
#include <string>

#include "platform/sdk/EventLog.h"

namespace sdk {

class AppsFlyerX {
public:
    static void setAppsFlyerDevKey(const std::string& key);
    static bool hasDevKey();
    // Starts (or resumes after the background) reporting; events before a start are dropped.
    static void start();
    static void didEnterBackground();
    static bool isStarted();

    static void logEvent(const std::string& name, const Param* params, size_t count);

    static void resetForTesting();
};

}  // namespace sdk
