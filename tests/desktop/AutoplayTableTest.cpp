// The autoplay's closing table: stages grouped by twenty, a stage counted by the attempt that won it,
// the medians, the most arrows and the hit rate of each block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/AutoplayTable.h"

namespace {

AutoplayAttempt attempt(int stage, int replay, bool won, int seconds, int arrows, int hits) {
    AutoplayAttempt a;
    a.stage = stage;
    a.replay = replay;
    a.won = won;
    a.seconds = seconds;
    a.arrows = arrows;
    a.hits = hits;
    return a;
}

}  // namespace

TEST(AutoplayTable, MedianOfOddEvenAndNoValues) {
    EXPECT_EQ(AutoplayTable::median({5, 1, 3}), 3.0);
    EXPECT_EQ(AutoplayTable::median({4, 1, 3, 10}), 3.5);
    EXPECT_EQ(AutoplayTable::median({}), 0.0);
}

TEST(AutoplayTable, OneRowPerBlockWithReplaysCountedIntoTheirStage) {
    std::vector<AutoplayAttempt> attempts = {
        attempt(19, 0, true, 10, 8, 4),
        // Stage 20 lost once: not a first-try win; what the won attempt took counts.
        attempt(20, 0, false, 30, 20, 5), attempt(20, 1, true, 12, 10, 9), attempt(21, 0, true, 14, 12, 6),
        // A spread shot's extra hits do not lift the rate past the arrows.
        attempt(22, 0, true, 16, 4, 9)};
    AutoplayTable table;
    const std::vector<std::string> lines = table.lines(attempts);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("stages", 0), 0u) << lines[0];
    // Stages 19 and 20: seconds 10 and 12, arrows 8 and 10 (the attempt that won); the rate counts
    // every attempt's arrows, hits 18 of 38.
    EXPECT_EQ(lines[1],
              "19-20    1/2 50%     11        9              10           47%   +0 -0             +0 -0");
    // Stages 21 and 22: seconds 14 and 16, arrows 12 and 4, hits 6 + 4 of 16.
    EXPECT_EQ(lines[2],
              "21-22    2/2 100%    15        8              12           62%   +0 -0             +0 -0");
}

TEST(AutoplayTable, AStageNeverWonCountsItsLastAttempt) {
    AutoplayTable table;
    const std::vector<std::string> lines =
        table.lines({attempt(5, 0, false, 20, 30, 3), attempt(5, 1, false, 25, 35, 4)});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("5-5      0/1 0%      25        35             35", 0), 0u) << lines[1];
}

TEST(AutoplayTable, NoAttemptsGivesTheHeaderAlone) {
    AutoplayTable table;
    EXPECT_EQ(table.lines({}).size(), 1u);
}
