// Runs one of the art generators in its check mode from the repository root: the test fails when
// the committed output is not what the sources give, and is skipped when a tool it needs is absent.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace GeneratorCheck {

inline bool haveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// `command` is relative to the repository root; its output is shown only when it fails.
inline void run(const std::string& command, std::initializer_list<const char*> tools) {
    for (const char* tool : tools) {
        if (!haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const std::string log = ::testing::TempDir() + "ql-generator-check.log";
    const std::string line =
        "cd '" + std::string(QUIVERLINE_SOURCE_DIR) + "' && " + command + " >'" + log + "' 2>&1";
    if (std::system(line.c_str()) != 0) {
        const std::string shown = "cat '" + log + "' >&2";
        (void)std::system(shown.c_str());
        ADD_FAILURE() << command << " reports the committed output out of date";
    }
    std::remove(log.c_str());
}

}  // namespace GeneratorCheck
