/*
 * Collects what an autoplay run did and paid, and turns it into aligned text rows. While the run
 * goes on, recordAccount keeps running totals of gold and gems under the index of the stage's
 * block. lines then groups the attempts by the same index, reduces each group to medians, a
 * maximum and percentages, and subtracts the totals of the block before. A block's totals have to
 * be recorded before lines is called, or its row shows no change in gold and gems.
 */
#include "desktop/AutoplayTable.h"

#include <algorithm>
#include <cstdio>

#include "desktop/AutoplayLedger.h"

namespace {

// Stages count from 1, hence the minus one: stages 1 and 20 both give block 0, stage 21 gives
// block 1.
int blockOf(int stage) {
    return (stage - 1) / AutoplayTable::kBlockStages;
}

// A whole value drops its decimal: 12.0 reads "12", 12.5 reads "12.5". Medians of whole numbers
// end in .0 or .5, so one decimal loses nothing.
std::string medianText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value == static_cast<long long>(value) ? "%.0f" : "%.1f", value);
    return text;
}

// Text as wide as its column still gets one space, so neighbouring cells never run together.
std::string padded(const std::string& text, size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

}  // namespace

void AutoplayTable::recordAccount(int stage, const AutoplayLedger& ledger) {
    // A later visit in the same block overwrites the earlier one, so the last totals stand.
    Account& account = _accounts[blockOf(stage)];
    account.goldEarned = ledger.gold().earned + ledger.gold().fromPacks;
    account.goldSpent = ledger.gold().totalSpent();
    account.gemsEarned = ledger.gems().earned + ledger.gems().fromPacks;
    account.gemsSpent = ledger.gems().totalSpent();
}

// Works on its own copy, so sorting leaves the caller's list alone. For 9, 3, 8, 4 the sorted
// middle pair is 4 and 8, giving 6; dividing by 2.0 keeps a half.
double AutoplayTable::median(std::vector<int> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

std::vector<std::string> AutoplayTable::lines(const std::vector<AutoplayAttempt>& attempts) const {
    struct Stage {
        int seconds = 0;
        int arrows = 0;
        bool won = false;
        bool firstTry = false;
    };
    struct Block {
        std::map<int, Stage> stages;
        long long arrows = 0;
        long long hits = 0;
    };
    std::map<int, Block> blocks;
    for (const AutoplayAttempt& attempt : attempts) {
        Block& block = blocks[blockOf(attempt.stage)];
        Stage& stage = block.stages[attempt.stage];
        // What winning the stage took; a stage never won counts its last attempt.
        if (attempt.won || !stage.won) {
            stage.seconds = attempt.seconds;
            stage.arrows = attempt.arrows;
            stage.won = attempt.won;
        }
        if (attempt.replay == 0 && attempt.won) stage.firstTry = true;
        // Lost attempts and replays count towards the hit rate too, unlike the stage's own arrows
        // above.
        block.arrows += attempt.arrows;
        // Capped per attempt, so hits beyond the arrows shot cannot lift the rate above 100%.
        block.hits += std::min(attempt.hits, attempt.arrows);
    }
    // Widths, header and cells are matched by position; a new column needs an entry in all three.
    const std::vector<size_t> widths = {9, 12, 10, 15, 13, 6, 18, 12};
    const std::vector<std::string> header = {"stages",      "first try", "median s",      "median arrows",
                                             "most arrows", "hit",       "gold +in -out", "gems +in -out"};
    std::vector<std::string> out;
    std::string head;
    for (size_t i = 0; i < header.size(); ++i) head += padded(header[i], widths[i]);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    out.push_back(head);
    Account before;
    for (const auto& [index, block] : blocks) {
        std::vector<int> seconds;
        std::vector<int> arrows;
        int firstTries = 0;
        for (const auto& entry : block.stages) {
            seconds.push_back(entry.second.seconds);
            arrows.push_back(entry.second.arrows);
            if (entry.second.firstTry) ++firstTries;
        }
        // At least 1, as a block is only created together with a stage; the division and the
        // maximum below rely on it.
        const int count = static_cast<int>(block.stages.size());
        const auto found = _accounts.find(index);
        // A block with no recorded account repeats the totals before it and shows +0 -0; its
        // change then falls to the next recorded block.
        const Account now = found != _accounts.end() ? found->second : before;
        // Multiplied before dividing, and rounded down: 2 hits of 3 arrows give 66.
        const int hitPercent = block.arrows > 0 ? static_cast<int>(block.hits * 100 / block.arrows) : 0;
        const std::vector<std::string> cells = {
            std::to_string(block.stages.begin()->first) + "-" + std::to_string(block.stages.rbegin()->first),
            std::to_string(firstTries) + "/" + std::to_string(count) + " " +
                std::to_string(firstTries * 100 / count) + "%",
            medianText(median(seconds)),
            medianText(median(arrows)),
            std::to_string(*std::max_element(arrows.begin(), arrows.end())),
            std::to_string(hitPercent) + "%",
            "+" + std::to_string(now.goldEarned - before.goldEarned) + " -" +
                std::to_string(now.goldSpent - before.goldSpent),
            "+" + std::to_string(now.gemsEarned - before.gemsEarned) + " -" +
                std::to_string(now.gemsSpent - before.gemsSpent)};
        std::string row;
        for (size_t i = 0; i < cells.size(); ++i) row += padded(cells[i], widths[i]);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out.push_back(row);
        before = now;
    }
    return out;
}
