// Runs the real `quiverline --autoplay` headless: the stages it plays, the lines it prints, that a
// seed replays exactly, where its save goes, and the ranges it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/AutoplayAttempt.h"
#include "desktop/RunCommand.h"

namespace fs = std::filesystem;

namespace {

std::string autoplay(const std::string& options) {
    // The options come last, after a trailing space, so callers can append any flags as plain
    // shell text.
    return std::string(QUIVERLINE_BINARY) + " --autoplay --assets " + QUIVERLINE_SOURCE_DIR + "/assets " +
           options;
}

// Standard output alone: the log goes to standard error and must not be mixed in.
CommandResult resultLines(const std::string& options) {
    return runCommand("( " + autoplay(options) + " 2>/dev/null )");
}

// The game's assets seen through links, with stage `stage`'s map replaced by `map`.
fs::path assetsWithStageMap(const fs::path& folder, int stage, const std::string& map) {
    const fs::path real = fs::path(QUIVERLINE_SOURCE_DIR) / "assets";
    const fs::path assets = folder / "assets";
    fs::create_directories(assets / "configs" / "stage");
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() != "configs")
            fs::create_symlink(entry.path(), assets / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "configs")) {
        if (entry.path().filename() != "stage")
            fs::create_symlink(entry.path(), assets / "configs" / entry.path().filename());
    }
    const std::string broken = std::to_string(stage) + ".tmx";
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "configs" / "stage")) {
        if (entry.path().filename() != broken)
            fs::create_symlink(entry.path(), assets / "configs" / "stage" / entry.path().filename());
    }
    std::ofstream(assets / "configs" / "stage" / broken) << map;
    return assets;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline, and a final newline adds no empty entry, so the line counts below
    // are exact.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(AutoplayAttempt, WritesStableResultLines) {
    AutoplayAttempt won;
    won.stage = 12;
    won.won = true;
    won.seconds = 41;
    won.arrows = 23;
    won.hits = 18;
    won.gold = 120;
    won.gems = 1;
    // 18 hits from 23 arrows is 78.3 percent, printed as 78.
    EXPECT_EQ(won.line(), "stage 12: won  41 s  23 arrows  hit 78%  +120 gold  +1 gems");

    AutoplayAttempt replay = won;
    replay.replay = 2;
    replay.won = false;
    replay.timedOut = true;
    // No arrows must give 0%, not a division by zero, even though the copy still holds 18 hits.
    // Gold and gems print for a lost attempt too.
    replay.arrows = 0;
    EXPECT_EQ(replay.line(),
              "stage 12 (replay 2): lost (time limit)  41 s  0 arrows  hit 0%  +120 gold  +1 gems");

    // A spread shot can hit more often than the bow was drawn: the rate stops at 100.
    AutoplayAttempt spread;
    spread.arrows = 4;
    spread.hits = 9;
    // 9 hits from 4 arrows would be 225 percent without the cap.
    EXPECT_EQ(spread.hitPercent(), 100);

    EXPECT_EQ(AutoplayAttempt::notPlayedLine(13, 12), "stage 13: not played (stage 12 was not won)");
    EXPECT_EQ(AutoplayAttempt::totalLine(12, 1), "autoplay: 12 won, 1 lost");
}

TEST(Autoplay, WinsTheFirstStagesAndPrintsOneLinePerStage) {
    CommandResult run = resultLines("--stages 1-3 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = linesOf(run.output);
    // Three stage lines, the table's header and its one block, the count.
    // Then the table of the stages played, and the total.
    ASSERT_GE(lines.size(), 6u) << run.output;
    const std::regex stageLine(R"(stage (\d+): won  \d+ s  \d+ arrows  hit \d+%  \+\d+ gold  \+\d+ gems)");
    for (int i = 0; i < 3; ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, stageLine)) << lines[i];
        EXPECT_EQ(match[1], std::to_string(i + 1));
    }
    EXPECT_EQ(lines[3].rfind("stages   first try", 0), 0u) << lines[3];
    EXPECT_TRUE(std::regex_match(lines[4], std::regex(R"(1-3 +3/3 100% +\d+(\.5)? +\d+(\.5)? +\d+ +\d+% +)"
                                                      R"(\+\d+ -\d+ +\+\d+ -\d+)")))
        << lines[4];
    EXPECT_EQ(lines[5], "autoplay: 3 won, 0 lost");
}

TEST(Autoplay, ShopsOnceTheTutorialsBattlesAreOverAndLeavesTheResultOnTop) {
    // Standard output and the log together: the account's line and the visits' notes.
    CommandResult run = runCommand(autoplay("--stages 1-20 --seed 1 --economy"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch account;
    ASSERT_TRUE(std::regex_search(
        run.output, account,
        std::regex(R"(economy at stage 20: gold \+(\d+) battles .* = (\d+) held; )"
                   R"(gems .*chests (\d+)/(\d+)/(\d+) bought.*; popups (\d+) opened (\d+) closed)")))
        << run.output;
    EXPECT_GT(std::stoi(account[1]), 0);
    EXPECT_GT(std::stoi(account[3]) + std::stoi(account[4]) + std::stoi(account[5]), 0) << account[0];
    EXPECT_EQ(account[6], account[7]) << account[0];
    // Each chest bought shows in the visit's note, and no visit left anything over the result.
    std::smatch chest;
    ASSERT_TRUE(std::regex_search(run.output, chest,
                                  std::regex(R"(after stage (\d+): .*chest \w+_chest gave \w+_\d\d)")))
        << run.output;
    // Not during the tutorial: its battles are over once the menu's guides have led to the fourth.
    EXPECT_GE(std::stoi(chest[1]), 4);
    EXPECT_EQ(run.output.find("during the shopping"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("the shopping left"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("autoplay: 20 won, 0 lost"), std::string::npos) << run.output;
}

TEST(Autoplay, TheSameSeedPlaysTheSameAndAnotherStartStageSkipsTheTutorial) {
    CommandResult first = resultLines("--stages 4-5 --seed 7");
    CommandResult second = resultLines("--stages 4-5 --seed 7");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    const std::vector<std::string> lines = linesOf(first.output);
    ASSERT_EQ(lines.size(), 5u) << first.output;
    EXPECT_EQ(lines[0].rfind("stage 4: won", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("stage 5: won", 0), 0u) << lines[1];
}

TEST(Autoplay, KeepsItsSaveWhereItIsToldAndOtherwiseInAFolderOfItsOwn) {
    const fs::path folder =
        fs::temp_directory_path() / ("quiverline-autoplay-test-" + std::to_string(getpid()));
    // Cleared before the run, so a data.db found afterwards was written by this run. The process
    // id in the name keeps test processes running at once apart.
    fs::remove_all(folder);
    fs::create_directories(folder);
    CommandResult run = runCommand(autoplay("--stages 2-2 --writable " + folder.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(folder / "data.db"));
    fs::remove_all(folder);

    // Without --writable the log names the folder the run used; it is gone afterwards.
    CommandResult own = runCommand(autoplay("--stages 2-2"));
    ASSERT_EQ(own.exitCode, 0) << own.output;
    std::smatch match;
    // The match refers into own.output, which must stay alive and unchanged until the path is read
    // from it. The capture ends at the first whitespace.
    ASSERT_TRUE(
        std::regex_search(own.output, match, std::regex(R"(writable path (\S*quiverline-autoplay-\S+))")))
        << own.output;
    EXPECT_FALSE(fs::exists(match[1].str()));
}

TEST(Autoplay, RefusesARangePastTheLastStage) {
    // The range starts within the limit and only its end is past 200, so it must be refused whole,
    // not cut down to 190-200.
    CommandResult run = runCommand(autoplay("--stages 190-201"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--stages goes up to stage 200, not '190-201'"), std::string::npos)
        << run.output;
    // The total line starts with this prefix, so its absence shows that no run was summed up.
    EXPECT_EQ(run.output.find("autoplay:"), std::string::npos) << run.output;
}

// A stage whose battle cannot be built sends the player back to the menu: the run counts each such
// start as a lost attempt and gives the stage up after its replays, as it does a stage it loses.
TEST(Autoplay, AStageThatCannotBeBuiltIsGivenUpAfterItsReplays) {
    const fs::path folder =
        fs::temp_directory_path() / ("quiverline-autoplay-broken-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path assets =
        assetsWithStageMap(folder, 2,
                           "<map width=\"80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"><objectgroup "
                           "name=\"stage\"/></map>\n");
    CommandResult run = runCommand("( timeout 120 " + std::string(QUIVERLINE_BINARY) +
                                   " --autoplay --assets " + assets.string() + " --writable " +
                                   (folder / "save").string() + " --stages 2-3 --seed 1 2>/dev/null )");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::vector<std::string> lines = linesOf(run.output);
    // Then the table of the stages played, and the total.
    ASSERT_GE(lines.size(), 6u) << run.output;
    EXPECT_EQ(lines[0].rfind("stage 2: lost", 0), 0u) << lines[0];
    for (int replay = 1; replay <= 3; ++replay) {
        EXPECT_EQ(lines[replay].rfind("stage 2 (replay " + std::to_string(replay) + "): lost", 0), 0u)
            << lines[replay];
    }
    EXPECT_EQ(lines[4], AutoplayAttempt::notPlayedLine(3, 2));
    EXPECT_EQ(lines.back(), AutoplayAttempt::totalLine(0, 2));
    fs::remove_all(folder);
}
