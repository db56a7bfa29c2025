// Collects the log lines written while it lives ("TAG: message"), at a minimum level if asked, then
// puts the previous sink back.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Log.h"

class LogCapture {
public:
    // Keeps the lines at `minimum` and above.
    explicit LogCapture(engine::log::Level minimum = engine::log::Level::Debug) {
        _previous = engine::log::setSink(
            [this, minimum](engine::log::Level level, std::string_view tag, std::string_view message) {
                if (level >= minimum) lines.push_back(std::string(tag) + ": " + std::string(message));
            });
    }
    ~LogCapture() { engine::log::setSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines carry this tag.
    size_t count(const std::string& tag) const {
        size_t n = 0;
        for (const std::string& line : lines) n += line.rfind(tag + ": ", 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;

private:
    engine::log::Sink _previous;
};
