// Plays the tutorial battle of a fresh save through the real `quiverline` command, headless, from an
// input script of touches (down, pull, release), and checks that it is won and that the same script
// and seed play the same battle again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/RunCommand.h"
#include "tests/support/AnalyticsLog.h"
#include "tests/support/ReportMatch.h"

namespace fs = std::filesystem;

namespace {

// The log lines that tell what happened: the battle's summary ("I/battle: ..."), the screens it
// showed ("screen WinScreen") and every report it and its popups made (kills paid, the tutorial's
// steps) in the short form of reportHas, in order.
std::vector<std::string> battleRecord(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("I/battle: ", 0) == 0) {
            lines.push_back(line);
        } else if (line.rfind("D/SCREEN: ", 0) == 0) {
            lines.push_back("screen " + line.substr(std::string("D/SCREEN: ").size()));
        } else if (line.rfind("D/ANALYTICS: ", 0) == 0) {
            std::string report = test_support::shortReport(line.substr(std::string("D/ANALYTICS: ").size()));
            if (!report.empty()) lines.push_back(report);
        }
    }
    return lines;
}

// How many of the record's lines are the report `pattern` names (see reportHas).
int reportsIn(const std::vector<std::string>& record, const std::string& pattern) {
    int count = 0;
    for (const std::string& line : record) count += test_support::reportHas(line, pattern) ? 1 : 0;
    return count;
}

// A fresh save's run of `frames` frames, with the input script of that name when one is given.
CommandResult playTutorial(const std::string& run, const std::string& script = "tutorial_battle.txt",
                           int frames = 3000) {
    const fs::path writable =
        fs::temp_directory_path() / ("quiverline-tutorial-" + run + "-" + std::to_string(getpid()));
    fs::remove_all(writable);
    std::string command = std::string(QUIVERLINE_BINARY) + " --headless --frames " + std::to_string(frames) +
                          " --seed 7 --log-level debug --assets " + QUIVERLINE_SOURCE_DIR +
                          "/assets --writable " + writable.string();
    if (!script.empty())
        command += " --script " + std::string(QUIVERLINE_FIXTURES_DIR) + "/desktop/" + script;
    const CommandResult result = runCommand(command);
    fs::remove_all(writable);
    return result;
}

// How many lines of the output begin with `prefix`.
int linesStarting(const std::string& output, const std::string& prefix) {
    int count = 0;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

}  // namespace

TEST(BattleScript, TheTutorialBattleIsWonFromTouchesAndReplaysTheSame) {
    const CommandResult first = playTutorial("first");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> record = battleRecord(first.output);

    auto has = [&](const std::string& text) {
        for (const std::string& line : record) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    };
    // A new player starts in the first battle, the tutorial begins, the goblin falls and pays its gold,
    // the win adds its gem and the win popup opens.
    EXPECT_TRUE(has("screen InGame")) << first.output;
    EXPECT_EQ(reportsIn(record, "tutorial_begin"), 1);
    EXPECT_GE(reportsIn(record, "earn_virtual_currency level=1 name=gold"), 1);
    EXPECT_EQ(reportsIn(record, "earn_virtual_currency level=1 name=gem value=1"), 1);
    EXPECT_TRUE(has("screen WinScreen"));
    EXPECT_TRUE(has("I/battle: stage 1 won: ")) << first.output;
    EXPECT_FALSE(has("stage 1 lost"));

    const CommandResult second = playTutorial("second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(battleRecord(second.output), record);
}

// A newcomer who puts the phone down in the first battle: three minutes later the archer still
// stands, though the recruit has gone on shooting at it all along. There is no pause during the
// tutorial, so this is what the stage itself must allow.
TEST(BattleScript, AnIdleNewcomerSurvivesTheTutorialBattleForThreeMinutes) {
    constexpr int kThreeMinutes = 180 * 60;
    const CommandResult idle = playTutorial("idle", "", 600 + kThreeMinutes);  // the start screen first
    ASSERT_EQ(idle.exitCode, 0) << idle.output;
    const std::vector<std::string> record = battleRecord(idle.output);
    EXPECT_EQ(reportsIn(record, "tutorial_begin"), 1) << idle.output;
    EXPECT_GE(linesStarting(idle.output, "I/DEVICE: vibrate"), 20)
        << "the recruit's arrows strike the archer";
    EXPECT_EQ(reportsIn(record, "player_died_ev"), 0) << idle.output;
    EXPECT_EQ(std::count(record.begin(), record.end(), "screen DieOutPopup"), 0);
}

// A slow newcomer (tests/fixtures/desktop/tutorial_newcomer.txt): a first pull the hint refuses,
// a minute of nothing, then the hand's own gesture copied, a shot every three seconds, and a tap on
// the win popup's glowing home button. The refused pull fires nothing, the newcomer never falls, and
// the home button leads on to the start screen.
TEST(BattleScript, ASlowNewcomerCopiesTheHandWinsAndTheGlowingHomeButtonLeadsOn) {
    const CommandResult slow = playTutorial("slow", "tutorial_newcomer.txt", 9000);
    ASSERT_EQ(slow.exitCode, 0) << slow.output;
    const std::vector<std::string> record = battleRecord(slow.output);
    auto indexOf = [&](const std::string& text) {
        for (size_t i = 0; i < record.size(); ++i) {
            if (record[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    };
    EXPECT_GE(indexOf("tutorial_begin"), 0) << slow.output;
    EXPECT_EQ(indexOf("player_died_ev"), -1);
    // Nine shots were loosed by the time the last recruit fell, 89 s in: the copied gesture and the
    // eight that followed it every three seconds. The refused pull took no arrow.
    EXPECT_GE(indexOf("I/battle: stage 1 won: 89 s, 11 of 20 arrows left"), 0) << slow.output;
    const int win = indexOf("screen WinScreen");
    int home = -1;
    for (size_t i = 0; i < record.size() && home < 0; ++i) {
        if (test_support::isBattleFinish(record[i]) &&
            test_support::reportHas(record[i], "level_up level=1")) {
            home = static_cast<int>(i);
        }
    }
    ASSERT_GE(win, 0);
    ASSERT_GT(home, win) << "the home button was heard";
    EXPECT_PRED2(test_support::reportHas, record[static_cast<size_t>(home)], "level_up action=1");
    EXPECT_GT(indexOf("screen LoadScene"), home) << "and it led on";
}
