// What a battle hands its result and pause popups: the wallet at the start, the arrows, what was
// earned, the whole seconds played and how often each of the eight support items was used.
#pragma once

#include <array>

struct BattleSummary {
    int goldAtStart = 0;
    int gemsAtStart = 0;
    int maxArrows = 0;
    int arrowsLeft = 0;
    int goldEarned = 0;
    int gemsEarned = 0;
    int battleTime = 0;  // seconds, truncated
    std::array<int, 8> itemUses{};
};
