// One attempt of the autoplay at one stage and the stable text lines the run prints: one per
// attempt, one for a stage left unplayed, and the closing count.
#pragma once

#include <string>

struct AutoplayAttempt {
    int stage = 0;   // stage number, from 1
    int replay = 0;  // 0 the first attempt, 1 to 3 the replays after a loss
    bool won = false;
    bool timedOut = false;  // lost because the battle ran past the game-time limit
    int seconds = 0;        // whole seconds of play, as the battle counts them
    int arrows = 0;         // releases that shot
    int hits = 0;           // hits the enemies took from the player's arrows
    int gold = 0;           // gold earned in the battle
    int gems = 0;           // gems earned in the battle
    int lowestHp = 100;     // the player's lowest hit points in the battle, percent of the most

    // Hits per arrow in whole percent (0 without arrows, at most 100: a spread shot can hit twice).
    int hitPercent() const;
    // "stage 12: won  41 s  23 arrows  hit 78%  +120 gold  +1 gems"; a replay reads
    // "stage 12 (replay 1): ..."; a battle past the limit "lost (time limit)".
    std::string line() const;

    // "stage 13: not played (stage 12 was not won)".
    static std::string notPlayedLine(int stage, int blockingStage);
    // "autoplay: 12 won, 1 lost".
    static std::string totalLine(int won, int lost);
};
