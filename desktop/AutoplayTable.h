// The table `--autoplay` closes with: one row per block of twenty stages (first-try wins, median
// seconds and arrows per stage, the most arrows one stage took, hit rate, gold and gems earned and
// spent), so a run shows how the stages grow harder and what they pay.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "desktop/AutoplayAttempt.h"

class AutoplayLedger;

class AutoplayTable {
public:
    static constexpr int kBlockStages = 20;

    // The account as it stands after a visit to the shop following an attempt at `stage` (number
    // from 1): the block of that stage ends with it, so a block's figures are the change since the
    // block before closed.
    void recordAccount(int stage, const AutoplayLedger& ledger);

    // The header and one row per block that holds a played stage. A stage's seconds and arrows are
    // those of the attempt that won it (of its last attempt when none did); first-try wins count
    // the stages won on the first attempt.
    std::vector<std::string> lines(const std::vector<AutoplayAttempt>& attempts) const;

    // The median of a list (the mean of the middle two for an even count); 0 for none.
    static double median(std::vector<int> values);

private:
    struct Account {
        long long goldEarned = 0;  // battles and packs
        long long goldSpent = 0;
        long long gemsEarned = 0;
        long long gemsSpent = 0;
    };
    std::map<int, Account> _accounts;  // by block index (0: stages 1-20), as of the block's last visit
};
