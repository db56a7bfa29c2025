/*
 * Formats a tagged line, then hands it under one lock to the installed sink or to standard error.
 * The level is an atomic read before any formatting, so dropped lines take no lock. Mutex, sink
 * and level are function-local statics, built on first use, so logging works even from other
 * static initialisers.
 */
#include "platform/engine/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace engine::log {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Sink& currentSink() {
    static Sink sink;
    return sink;
}

Level initialLevel() {
    // Read once, at the level's first use; the match is case-sensitive, and an unset or unknown
    // value gives Info.
    const char* env = std::getenv("QUIVERLINE_LOG");
    if (env == nullptr) return Level::Info;
    if (std::strcmp(env, "debug") == 0) return Level::Debug;
    if (std::strcmp(env, "warn") == 0) return Level::Warn;
    if (std::strcmp(env, "error") == 0) return Level::Error;
    return Level::Info;
}

std::atomic<int>& levelStore() {
    static std::atomic<int> level{static_cast<int>(initialLevel())};
    return level;
}

}  // namespace

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "D";
        case Level::Info:
            return "I";
        case Level::Warn:
            return "W";
        case Level::Error:
            return "E";
    }
    return "?";
}

void write(Level level, const char* tag, const char* format, ...) {
    if (static_cast<int>(level) < levelStore().load(std::memory_order_relaxed)) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string message;
    if (length < 0) {
        message = "(unformattable log line)";
    } else if (static_cast<size_t>(length) < sizeof buffer) {
        message.assign(buffer, static_cast<size_t>(length));
    } else {
        // The line did not fit, so length, which excludes the terminator, sizes the string: 1024
        // characters need 1025 bytes. The first pass used up the arguments, so they must be
        // started again.
        message.resize(static_cast<size_t>(length) + 1);
        va_start(args, format);
        std::vsnprintf(message.data(), message.size(), format, args);
        va_end(args);
        message.resize(static_cast<size_t>(length));
    }
    // The lock is held while the sink runs, which keeps lines from mixing but means a sink must
    // not log or call setSink itself.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(level, tag, message);
    } else {
        std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag, message.c_str());
    }
}

Sink setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void setMinLevel(Level level) {
    levelStore().store(static_cast<int>(level), std::memory_order_relaxed);
}

Level minLevel() {
    return static_cast<Level>(levelStore().load(std::memory_order_relaxed));
}

}  // namespace engine::log
