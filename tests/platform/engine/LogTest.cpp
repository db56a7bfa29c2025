/*
 * Swaps in a sink that collects lines, then checks level filtering, formatting and that a
 * 3000-character message arrives uncut.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, LinesReachTheSinkWithTagAndDropBelowTheMinimumLevel) {
    std::vector<std::string> lines;
    auto previous =
        engine::log::setSink([&](engine::log::Level level, std::string_view tag, std::string_view msg) {
            lines.push_back(std::string(engine::log::levelName(level)) + "/" + std::string(tag) + ": " +
                            std::string(msg));
        });
    auto previousLevel = engine::log::minLevel();
    engine::log::setMinLevel(engine::log::Level::Info);
    LOG_DEBUG("TEST", "hidden %d", 1);
    LOG_WARN("SAVE", "moved aside %s", "data.db");
    std::string longText(3000, 'x');
    LOG_INFO("TEST", "%s", longText.c_str());
    // Level and sink are global and the sink captures a local vector by reference, so both are
    // restored before an ASSERT can leave the test.
    engine::log::setMinLevel(previousLevel);
    engine::log::setSink(previous);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "W/SAVE: moved aside data.db");
    EXPECT_EQ(lines[1].size(), std::string("I/TEST: ").size() + 3000);
}
