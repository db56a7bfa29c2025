// Shared by the stage tests: the fixture maps' folder and the log lines a test produced.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

inline std::string stageFixture(const std::string& name) {
    return std::string(QUIVERLINE_FIXTURES_DIR) + "/stage/" + name;
}

// Captures warnings and errors while it lives and drains the autorelease pool afterwards, so the
// records a test made are freed before the next test.
class CapturedLog {
public:
    CapturedLog() {
        _previous = engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view line) {
                if (level >= engine::log::Level::Warn)
                    lines.push_back(std::string(tag) + ": " + std::string(line));
            });
    }
    ~CapturedLog() {
        engine::log::setSink(_previous);
        engine::AutoreleasePool::getInstance().clear();
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> lines;

private:
    engine::log::Sink _previous;
};
