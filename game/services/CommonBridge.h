// The common bridge (the namespace kelvra::common): the package id of another game of ours that
// the main menu's more games button opens in the store, replaced at start-up by the answer of the
// ad service's more-games endpoint (asked on a background thread), and the device's memory size
// from the ads helper class.
//
// The request thread owns copies of everything it uses and never touches the bridge's state: its
// answer goes through the main-thread queue, tagged with the request it answers. shutdown() (the
// end of the game) stops a request in flight within a moment and joins its thread, and any answer
// already queued finds its tag stale and is dropped; so nothing outlives the game that started it.
#pragma once

#include <optional>
#include <string>

namespace kelvra::common {

// Start-up, once: `id` is the package id the button opens until the ad service answers; then asks
// the endpoint (when the build names one) with type "1" and this game's own package id.
void init(const std::string& id);
// Asks the endpoint "<endpoint>adt.php?type=<type>&package=<package>" (both values URL-escaped) on
// a background thread; a well-formed package id in the answer replaces the one the button opens,
// on the main thread. A request still running is stopped first. Nothing happens without an
// endpoint.
void requestMoreAppId(const std::string& type, const std::string& package);
// Opens the store's page of the current package id (the store app, else the store's web page);
// nothing while the id is empty. False when nothing could be opened (no id, no browser).
bool showMoreAppInStore();
// The device's memory in megabytes, as the ads helper class reports it (0 when it cannot say).
int getDeviceMemorySize();
// The package id the button opens now.
const std::string& getOtherGameId();

// The end of the game: stops the request in flight and waits for its thread; its answer is dropped.
void shutdown();

// The answer of the endpoint as a package id: CR and LF removed, then accepted only when it is a
// package id (dot-separated segments of letters, digits and underscores, each beginning with a
// letter, at least two, at most kMaxAnswerBytes in all).
std::optional<std::string> packageIdFromAnswer(const std::string& answer);
// The most the answer may hold, in bytes: a longer answer aborts the transfer.
constexpr size_t kMaxAnswerBytes = 255;
// The request's time limits, in milliseconds: to connect, and for the whole request.
constexpr long kConnectTimeoutMs = 5000;
constexpr long kTotalTimeoutMs = 10000;

// Tests: the endpoint (the build's when empty) and the time limits in milliseconds.
void setEndpointForTesting(const std::string& endpoint, long connectTimeoutMs = kConnectTimeoutMs,
                           long totalTimeoutMs = kTotalTimeoutMs);
// Tests: waits for the request thread to end by itself (its answer is queued, not yet applied).
void waitForRequestForTesting();
// Stops any request, forgets the id and the test settings.
void resetForTesting();

}  // namespace kelvra::common
