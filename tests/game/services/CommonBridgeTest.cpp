// The common bridge: the more-games request against a small HTTP server of the test's own on
// 127.0.0.1 (answers with line breaks, empty, oversized, slow, refused, malformed), its escaped
// query, its time limits, the game ending before it answers; the store page the button opens; the
// device memory from the ads helper class.
#include "game/services/CommonBridge.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Device.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/JavaCall.h"

namespace {

namespace common = kelvra::common;
using Clock = std::chrono::steady_clock;

// The id the bridge starts with. It differs from each answer the servers below give, so a test can
// tell whether the answer was applied.
constexpr const char* kStartId = "com.kelvra.arrowfall";

// An HTTP server on 127.0.0.1 that answers every request alike, after a delay. It stops by itself
// after a few seconds whatever happens, and at once when the test ends.
class LocalServer {
public:
    // If any socket step fails, the test is marked failed, no thread starts and the port stays 0;
    // the destructor copes with that half-built state.
    LocalServer(int status, std::string body, int delayMs = 0)
        : _status(status), _body(std::move(body)), _delayMs(delayMs) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so tests do not collide. getsockname() below
        // reads back which it was.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_listener, 4) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no local server socket";
            return;
        }
        _port = ntohs(address.sin_port);
        // Started last, once the listener is ready and all members exist, because serve() uses
        // them from the other thread.
        _thread = std::thread([this] { serve(); });
    }
    ~LocalServer() {
        // The order matters: the flag ends the loops in serve() and answer(), join() waits for the
        // thread, and only then is the listener it polls closed.
        _stop = true;
        if (_thread.joinable()) _thread.join();
        if (_listener >= 0) ::close(_listener);
    }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    // The request lines received ("GET /adt.php?... HTTP/1.1").
    std::vector<std::string> requests() {
        // The server thread appends to this list while the test reads it, so a copy is returned
        // under the lock.
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }

private:
    void serve() {
        const auto deadline = Clock::now() + std::chrono::seconds(8);
        while (!_stop && Clock::now() < deadline) {
            // Waits at most 50 ms at a time instead of blocking in accept(), so a stop or the
            // deadline is noticed soon.
            pollfd waiting{_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(_listener, nullptr, nullptr);
            if (client < 0) continue;
            // Clients are served one after another on this thread; a delayed answer holds up the
            // next client.
            answer(client, deadline);
            ::close(client);
        }
    }
    void answer(int client, Clock::time_point deadline) {
        std::string request;
        char buffer[1024];
        // Reads until the blank line that ends the headers. The size limit and the deadline keep a
        // client that never sends one from holding the thread.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192 &&
               Clock::now() < deadline) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) continue;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            // Zero means the client closed the connection, a negative value is an error. Either
            // way the request is not recorded.
            if (got <= 0) return;
            request.append(buffer, static_cast<size_t>(got));
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Recorded before the delay, so a request shows up in requests() even if the client
            // gives up waiting for its answer.
            _requests.push_back(request.substr(0, request.find("\r\n")));
        }
        // The delay is slept in 10 ms pieces so the destructor need not wait out a server set to
        // 3000 ms.
        const auto sendAt = Clock::now() + std::chrono::milliseconds(_delayMs);
        while (!_stop && Clock::now() < sendAt) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (_stop) return;
        const std::string reply = "HTTP/1.1 " + std::to_string(_status) +
                                  " Answer\r\nContent-Length: " + std::to_string(_body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + _body;
        size_t sent = 0;
        while (sent < reply.size()) {
            // MSG_NOSIGNAL makes writing to a closed connection return an error; otherwise SIGPIPE
            // would by default end the whole test process.
            const ssize_t wrote = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) return;  // the client gave up (an oversized answer)
            // send() may take only part of the data, so the loop goes on from where it stopped.
            sent += static_cast<size_t>(wrote);
        }
    }

    int _status;
    std::string _body;
    int _delayMs;
    int _listener = -1;
    int _port = 0;
    // Written by the destructor and read by the server thread, hence atomic.
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::string> _requests;
};

// A port on 127.0.0.1 where nothing listens.
int closedPort() {
    // The system assigns a free port at bind(); the socket never listens and is then closed, so a
    // connection to that port is refused.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Runs the start-up request to its end and applies what it queued.
void startAndWait(const std::string& endpoint, long totalTimeoutMs = 2000) {
    // Must come before init(), which sends the request. The 1000 is a separate limit and stays
    // fixed; callers vary only the total one.
    common::setEndpointForTesting(endpoint, 1000, totalTimeoutMs);
    common::init(kStartId);
    // Waiting first makes sure the answer is already queued when drain() runs. The other way
    // round, the drain could find nothing and the id would stay unchanged.
    common::waitForRequestForTesting();
    engine::MainThreadQueue::getInstance().drain();
}

TEST(CommonBridge, AWellFormedAnswerReplacesTheIdWithoutItsLineBreaks) {
    LocalServer server(200, "com.kelvra.other_game2\r\n");
    common::setEndpointForTesting(server.endpoint());
    common::init(kStartId);
    // The id passed to init() is usable at once. It changes only when the queue is drained, not
    // when the request finishes on its own thread.
    EXPECT_EQ(common::getOtherGameId(), kStartId) << "until the answer comes";
    common::waitForRequestForTesting();
    EXPECT_EQ(common::getOtherGameId(), kStartId) << "applied on the main thread's turn";
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(common::getOtherGameId(), "com.kelvra.other_game2");
    ASSERT_EQ(server.requests().size(), 1u);
    // The package in the query is not the id given to init(): that one is only the answer to fall
    // back on.
    EXPECT_EQ(server.requests()[0], "GET /adt.php?type=1&package=com.kelvra.quiverline HTTP/1.1");
}

TEST(CommonBridge, TheQueryValuesAreEscaped) {
    LocalServer server(200, "");
    common::setEndpointForTesting(server.endpoint());
    // Unescaped, the & would start a second type parameter and the # would cut the query short.
    // Letters, digits, dots and the underscore-free name pass through unchanged.
    common::requestMoreAppId("1&type=2", "com.kelvra.quiverline #x=1/y?");
    common::waitForRequestForTesting();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0],
              "GET /adt.php?type=1%26type%3D2&package=com.kelvra.quiverline%20%23x%3D1%2Fy%3F HTTP/1.1");
}

TEST(CommonBridge, AnAnswerThatIsNoPackageIdKeepsTheStartUpId) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // Each body breaks one rule for a package id, except the last, which is well formed but comes
    // with status 404. The one over the cap is 4 + (cap - 3) bytes, so cap + 1.
    const Case cases[] = {
        {"empty", 200, ""},
        {"line breaks only", 200, "\r\n\r\n"},
        {"oversized", 200, std::string(200000, 'a')},
        {"one byte over the cap", 200, "com." + std::string(common::kMaxAnswerBytes - 3, 'a')},
        {"a page", 200, "<html><body>com.kelvra.other</body></html>"},
        {"a command", 200, "com.kelvra.other; rm -rf /"},
        {"an address", 200, "https://example.invalid/com.kelvra.other"},
        {"an empty segment", 200, "com..other"},
        {"a segment starting with a digit", 200, "com.1kelvra"},
        {"one segment", 200, "kelvra"},
        {"a refused status", 404, "com.kelvra.other"},
    };
    for (const Case& c : cases) {
        // Back to a fresh state, so an id wrongly accepted in one case cannot show up in the next.
        common::resetForTesting();
        LocalServer server(c.status, c.body);
        startAndWait(server.endpoint());
        EXPECT_EQ(common::getOtherGameId(), kStartId) << c.what;
    }
    // What the cap still lets through, and a line break between segments, which is only removed.
    common::resetForTesting();
    // "com." and cap - 4 letters make exactly the cap. The line break sent after it brings the
    // body to cap + 2 bytes, and it is still accepted, so line breaks do not count against the
    // cap.
    const std::string longest = "com." + std::string(common::kMaxAnswerBytes - 4, 'a');
    LocalServer server(200, longest + "\r\n");
    startAndWait(server.endpoint());
    EXPECT_EQ(common::getOtherGameId(), longest);
    EXPECT_EQ(common::packageIdFromAnswer("com.\r\nkelvra"), "com.kelvra");
}

TEST(CommonBridge, ASlowOrRefusedServiceLeavesTheIdWithinTheTimeLimits) {
    {
        // The answer would come after 3000 ms but the total limit is 300 ms. The 2000 ms bound
        // below lies between the two, so it can hold only if the request gives up by itself.
        LocalServer slow(200, "com.kelvra.late", 3000);
        const auto started = Clock::now();
        startAndWait(slow.endpoint(), 300);
        EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(2000)) << "the total limit holds";
        EXPECT_EQ(common::getOtherGameId(), kStartId);
    }
    common::resetForTesting();
    // Here nothing accepts the connection, so this covers a failed connection where the case above
    // covers a timeout.
    startAndWait("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
    EXPECT_EQ(common::getOtherGameId(), kStartId);
}

TEST(CommonBridge, AGameThatEndsBeforeTheAnswerDropsIt) {
    {
        // The game ends while the service thinks: the request stops at once and answers nothing.
        LocalServer slow(200, "com.kelvra.late", 3000);
        common::setEndpointForTesting(slow.endpoint());
        common::init(kStartId);
        // Gives the request time to get under way, so shutdown() has a running one to stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto stopping = Clock::now();
        common::shutdown();
        // Well under the server's 3000 ms delay: shutdown() must break off the request, not wait
        // for its answer.
        EXPECT_LT(Clock::now() - stopping, std::chrono::milliseconds(1000));
        engine::MainThreadQueue::getInstance().drain();
        EXPECT_EQ(common::getOtherGameId(), kStartId);
    }
    // The answer came but the game ended before its next frame: it is dropped there.
    LocalServer quick(200, "com.kelvra.other");
    common::setEndpointForTesting(quick.endpoint());
    common::init(kStartId);
    // The answer is now queued but not applied. shutdown() comes between that and the drain, so
    // the queued step still runs and must leave the id alone.
    common::waitForRequestForTesting();
    common::shutdown();
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(common::getOtherGameId(), kStartId);
}

TEST(CommonBridge, WithoutAnEndpointNothingIsAsked) {
    common::init(kStartId);
    common::waitForRequestForTesting();
    // Looks at the queue itself: an unchanged id alone would not show that no answer, not even a
    // failed one, was queued.
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pending(), 0u);
    EXPECT_EQ(common::getOtherGameId(), kStartId);
}

// Every link the bridge hands over; the store app's links are refused when asked.
class RecordingDevice : public engine::DeviceBackend {
public:
    RecordingDevice(std::vector<std::string>& opened, bool hasStoreApp)
        : _opened(opened), _hasStoreApp(hasStoreApp) {}
    void setKeepScreenOn(bool) override {}
    void vibrate(float) override {}
    bool openURL(const std::string& url) override {
        // Recorded before the result is decided, so refused links are listed too and the test can
        // check the order of the attempts.
        _opened.push_back(url);
        // rfind() with position 0 tests for a prefix. Without a store app, only links that begin
        // with "market:" are refused.
        return _hasStoreApp || url.rfind("market:", 0) != 0;
    }
    std::string getLanguageCode() const override { return "en"; }

private:
    // A reference to the test's own list, which must outlive this backend.
    std::vector<std::string>& _opened;
    bool _hasStoreApp;
};

TEST(CommonBridge, TheButtonOpensTheStorePageOfTheId) {
    std::vector<std::string> opened;
    engine::Device::setBackend(std::make_unique<RecordingDevice>(opened, true));
    EXPECT_FALSE(common::showMoreAppInStore()) << "no id yet";
    EXPECT_TRUE(opened.empty());
    common::init(kStartId);
    EXPECT_TRUE(common::showMoreAppInStore());
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.kelvra.arrowfall"});

    opened.clear();
    engine::Device::setBackend(std::make_unique<RecordingDevice>(opened, false));
    // The first link is refused and the web page is tried next. The result is true because that
    // second one opened.
    EXPECT_TRUE(common::showMoreAppInStore());
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "market://details?id=com.kelvra.arrowfall",
                          "https://play.google.com/store/apps/details?id=com.kelvra.arrowfall"}));
    // The backend writes to `opened`, so it is removed before that list goes out of scope.
    engine::Device::setBackend(nullptr);
}

// The ads helper's memory query as its desktop version answers it.
class MemoryHelper : public java::DesktopClass {
public:
    java::JavaValue callStatic(const std::string& method, const std::string& signature,
                               const java::JavaArgs&) override {
        // "()I" is the JNI signature for no arguments and an int result. Both name and signature
        // must match; any other call gets an empty value.
        if (method == "getMemoryInMb" && signature == "()I") return java::JavaValue::ofInt(1024);
        return {};
    }
};

TEST(CommonBridge, TheDeviceMemoryComesFromTheAdsHelper) {
    EXPECT_EQ(common::getDeviceMemorySize(), 0) << "nothing to ask";
    // The class name is written with slashes, as JNI does. Before this registration the same
    // question gives 0.
    java::registerDesktopClass("com/kelvra/AdmobHelper", std::make_shared<MemoryHelper>());
    EXPECT_EQ(common::getDeviceMemorySize(), 1024);
}

}  // namespace
