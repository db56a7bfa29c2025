// The platform log: one logger for the whole program, every line tagged ("SAVE", "TMX", "main").
// Lines go to standard error by default; tests and tools can install their own sink.
#pragma once

#include <functional>
#include <string_view>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// Receives every line at or above the minimum level, already formatted, without a trailing newline.
using Sink = std::function<void(Level level, std::string_view tag, std::string_view message)>;

// Formats with printf rules and hands the line to the sink. Thread-safe.
void write(Level level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Replaces the sink; an empty function restores the standard-error sink. Returns the previous sink.
Sink setSink(Sink sink);

// Lines below this level are dropped before formatting (default: Info; QUIVERLINE_LOG=debug lowers it).
void setMinLevel(Level level);
Level minLevel();

const char* levelName(Level level);

}  // namespace engine::log

#define LOG_DEBUG(tag, ...) ::engine::log::write(::engine::log::Level::Debug, tag, __VA_ARGS__)
#define LOG_INFO(tag, ...) ::engine::log::write(::engine::log::Level::Info, tag, __VA_ARGS__)
#define LOG_WARN(tag, ...) ::engine::log::write(::engine::log::Level::Warn, tag, __VA_ARGS__)
#define LOG_ERROR(tag, ...) ::engine::log::write(::engine::log::Level::Error, tag, __VA_ARGS__)
