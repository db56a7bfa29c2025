/*
 * Keeps the package id whose store page can be opened, and replaces it with an answer fetched over
 * HTTP. requestMoreAppId() stops the previous request, then starts a thread on run() with its own
 * copies of the URL, limits and stop flag. That thread posts its answer to the main-thread queue,
 * where the task compares generations, checks the text with packageIdFromAnswer() and stores the
 * id. stopRequest() makes queued answers stale, raises the flag and joins, so the thread has ended
 * when it returns.
 */
#include "game/services/CommonBridge.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/JavaCall.h"

#ifndef QUIVERLINE_MORE_GAMES_ENDPOINT
#define QUIVERLINE_MORE_GAMES_ENDPOINT ""
#endif
#ifndef QUIVERLINE_STORE_ID
#define QUIVERLINE_STORE_ID ""
#endif

namespace kelvra::common {
namespace {

constexpr const char* kTag = "COMMON";
constexpr const char* kStoreAppLink = "market://details?id=";
constexpr const char* kStoreWebLink = "https://play.google.com/store/apps/details?id=";

// What one request needs, owned by its thread.
struct Request {
    std::string url;
    long connectTimeoutMs = kConnectTimeoutMs;
    long totalTimeoutMs = kTotalTimeoutMs;
    unsigned generation = 0;
    std::shared_ptr<std::atomic<bool>> stop;
};

struct State {
    State() {
        // The queue the thread posts to is made first, so it is destroyed after this state.
        engine::MainThreadQueue::getInstance();
    }
    // Destroying a std::thread that is still joinable ends the process, so the request is stopped
    // and joined here first.
    ~State() { stopRequest(); }

    // The thread handle is moved out under the lock and joined after its release, so the lock is
    // not held during the wait. keepGoing() sees the flag and makes libcurl give up before the
    // time limit.
    void stopRequest() {
        std::thread running;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++generation;  // an answer already queued is now stale
            if (stop) stop->store(true);
            running = std::move(thread);
        }
        if (running.joinable()) running.join();
    }

    std::mutex mutex;
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> stop;
    unsigned generation = 0;  // guarded by mutex
    // Main thread only.
    std::string otherGameId;
    std::string testEndpoint;
    long connectTimeoutMs = kConnectTimeoutMs;
    long totalTimeoutMs = kTotalTimeoutMs;
};

State& state() {
    static State instance;
    return instance;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isIdChar(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// libcurl calls this for each piece of the body. Returning fewer bytes than were offered makes the
// transfer fail, so run() drops the answer. The two extra bytes leave room for a closing CR LF:
// 255 + 2 = 257 bytes pass, a 258th ends it.
size_t collect(char* data, size_t size, size_t count, void* userData) {
    auto* answer = static_cast<std::string*>(userData);
    const size_t bytes = size * count;
    // A package id is short: anything longer is no answer, and is not read to its end.
    if (answer->size() + bytes > kMaxAnswerBytes + 2) return 0;
    answer->append(data, bytes);
    return bytes;
}

int keepGoing(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(userData)->load() ? 1 : 0;  // not 0: abort the transfer
}

// Percent-encodes a value for a query, so that "a&b" becomes "a%26b" and cannot start another
// parameter. Empty when libcurl returns no text; curl_free accepts null.
std::string escaped(CURL* curl, const std::string& value) {
    char* out = curl_easy_escape(curl, value.c_str(), static_cast<int>(value.size()));
    std::string text = out != nullptr ? out : "";
    curl_free(out);
    return text;
}

// On the request's own thread: only its copies and the queue.
void run(Request request) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return;
    std::string answer;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &keepGoing);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request.stop.get());
    // Without this libcurl leaves its progress callback uncalled, and the stop flag would not be
    // seen during the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // Time-outs by signal would hit whichever thread the signal lands on.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // A stop can arrive after the transfer has succeeded, so the flag is read again here; a
    // stopped request ends without a log line.
    if (result != CURLE_OK || status != 200 || request.stop->load()) {
        if (!request.stop->load()) {
            LOG_INFO(kTag, "the more-games request got no answer (%s, status %ld)",
                     curl_easy_strerror(result), status);
        }
        return;
    }
    const unsigned generation = request.generation;
    engine::MainThreadQueue::getInstance().post([generation, answer = std::move(answer)] {
        State& s = state();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (generation != s.generation) return;  // the game that asked has gone
        }
        std::optional<std::string> id = packageIdFromAnswer(answer);
        if (!id) {
            if (!answer.empty())
                LOG_WARN(kTag, "the more-games answer is no package id; the button keeps its game");
            return;
        }
        s.otherGameId = *id;
    });
}

}  // namespace

void init(const std::string& id) {
    state().otherGameId = id;
    requestMoreAppId("1", QUIVERLINE_STORE_ID);
}

void requestMoreAppId(const std::string& type, const std::string& package) {
    State& s = state();
    // This also joins a thread that has finished by itself: it is still joinable, and assigning
    // over it below would end the process. Without an endpoint the earlier request is still
    // cancelled.
    s.stopRequest();
    const std::string endpoint =
        s.testEndpoint.empty() ? std::string(QUIVERLINE_MORE_GAMES_ENDPOINT) : s.testEndpoint;
    if (endpoint.empty()) return;  // this build asks no ad service
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return;
    Request request;
    request.url = endpoint + "adt.php?type=" + escaped(curl, type) + "&package=" + escaped(curl, package);
    curl_easy_cleanup(curl);
    request.connectTimeoutMs = s.connectTimeoutMs;
    request.totalTimeoutMs = s.totalTimeoutMs;
    request.stop = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard<std::mutex> lock(s.mutex);
    // Read after stopRequest() has raised it: from a fresh state the first request carries 1, the
    // second raises it to 2, and a late answer tagged 1 is dropped.
    request.generation = s.generation;
    s.stop = request.stop;
    s.thread = std::thread(run, std::move(request));
}

bool showMoreAppInStore() {
    const std::string& id = state().otherGameId;
    if (id.empty()) return false;
    CURL* curl = curl_easy_init();
    const std::string value = curl != nullptr ? escaped(curl, id) : std::string();
    if (curl != nullptr) curl_easy_cleanup(curl);
    if (value.empty()) return false;
    return engine::Device::openURL(kStoreAppLink + value) || engine::Device::openURL(kStoreWebLink + value);
}

int getDeviceMemorySize() {
    return java::callStaticInt("com/kelvra/AdmobHelper", "getMemoryInMb", "()I");
}

const std::string& getOtherGameId() {
    return state().otherGameId;
}

void shutdown() {
    state().stopRequest();
}

std::optional<std::string> packageIdFromAnswer(const std::string& answer) {
    std::string id;
    for (char c : answer) {
        if (c != '\r' && c != '\n') id += c;
    }
    if (id.empty() || id.size() > kMaxAnswerBytes) return std::nullopt;
    size_t segments = 0;
    size_t start = 0;
    // The bound includes the end so that a trailing dot is caught: "com." gives an empty segment
    // at 4 and is refused. "com.foo" has segments at 0 and 4, then start becomes 8, past its
    // length of 7, and the loop ends with two.
    while (start <= id.size()) {
        size_t end = id.find('.', start);
        if (end == std::string::npos) end = id.size();
        if (end == start || !isLetter(id[start])) return std::nullopt;
        for (size_t i = start; i < end; ++i) {
            if (!isIdChar(id[i])) return std::nullopt;
        }
        ++segments;
        start = end + 1;
    }
    if (segments < 2) return std::nullopt;
    return id;
}

void setEndpointForTesting(const std::string& endpoint, long connectTimeoutMs, long totalTimeoutMs) {
    State& s = state();
    s.testEndpoint = endpoint;
    s.connectTimeoutMs = connectTimeoutMs;
    s.totalTimeoutMs = totalTimeoutMs;
}

// Joins without raising the generation or the stop flag, so the answer stays valid and is applied
// once the main-thread queue runs.
void waitForRequestForTesting() {
    State& s = state();
    std::thread running;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        running = std::move(s.thread);
    }
    if (running.joinable()) running.join();
}

// Stopping comes first, so an answer queued before the reset cannot write the id again.
void resetForTesting() {
    State& s = state();
    s.stopRequest();
    s.otherGameId.clear();
    s.testEndpoint.clear();
    s.connectTimeoutMs = kConnectTimeoutMs;
    s.totalTimeoutMs = kTotalTimeoutMs;
}

}  // namespace kelvra::common
