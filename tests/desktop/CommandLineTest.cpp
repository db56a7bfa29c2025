#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto line = CommandLine::parse(
        {"--headless", "--frames", "5", "--writable", "/tmp/save", "--assets", "a", "--seed", "42"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frames, 5);
    EXPECT_EQ(line->writablePath, "/tmp/save");
    EXPECT_EQ(line->assetsPath, "a");
    EXPECT_EQ(line->seed, 42u);

    auto shot = CommandLine::parse({"--screenshot", "out.png", "--script", "s.txt", "--log-level", "warn",
                                    "--dump-map", "configs/stage/1.tmx", "--arena", "boss_07"},
                                   error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->screenshotPath, "out.png");
    EXPECT_EQ(shot->scriptPath, "s.txt");
    EXPECT_EQ(shot->logLevel, engine::log::Level::Warn);
    EXPECT_EQ(shot->dumpMapPath, "configs/stage/1.tmx");
    EXPECT_EQ(shot->arenaName, "boss_07");

    auto bare = CommandLine::parse({}, error);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->headless);
    EXPECT_FALSE(bare->frames.has_value());
    EXPECT_FALSE(bare->seed.has_value());
}

TEST(CommandLine, RefusesBadOptionsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames takes a whole number of frames, not '-1'"},
        {{"--frames", "5x"}, "--frames takes a whole number of frames, not '5x'"},
        {{"--frames", "99999999999"}, "--frames takes a whole number of frames, not '99999999999'"},
        {{"--seed", "4294967296"}, "--seed takes a number from 0 to 4294967295, not '4294967296'"},
        {{"--writable"}, "--writable needs a value"},
        {{"--window-size"}, "unknown option '--window-size'"},
        {{"--log-level", "loud"}, "--log-level takes debug, info, warn or error, not 'loud'"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--arena"}, "--arena needs a value"},
        {{"--arena", ""}, "--arena needs the name of an enemy, such as goblin or boss_07"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error).has_value()) << c.args[0];
        EXPECT_EQ(error, c.reason);
    }
}
