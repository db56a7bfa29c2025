// Collects the log lines written while it lives ("TAG: message"), then puts the previous sink back.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Log.h"

class LogCapture {
public:
    LogCapture() {
        _previous =
            engine::log::setSink([this](engine::log::Level, std::string_view tag, std::string_view message) {
                lines.push_back(std::string(tag) + ": " + std::string(message));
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
