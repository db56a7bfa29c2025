// The player's experience level, 1 to 200 (save slots PLAYER_EXP and PLAYER_LEVEL), with the
// experience table of configs/level.json, and the record of stages already died on once.
#pragma once

#include "platform/engine/Value.h"

class LevelManager {
public:
    // Created on first call, never destroyed.
    static LevelManager* getInstance();

    // Reads the table and the saved level and experience (start-up and after a save reset).
    virtual void init();
    // Back to nothing read (tests): level 1, no experience, no table.
    void resetForTesting();

    // The experience that leaves level `level`; 0 outside the table (negative levels too).
    int GetExpCurrentLevel(int level) const;
    // Adds a battle's experience: at most one level per call; each level gained adds one skill
    // point. `seconds` (the battle's length) does not change the result.
    void AddExp(int amount, int seconds);
    // Level back to 1; nothing is stored.
    void resetLV();
    // True the first time the player dies on `stage` (then remembered in the save); stage 0 counts
    // as already reported.
    bool checkFirstDie(int stage);

    int getLevel() const { return level; }
    int getExp() const { return exp; }
    int getExpToNext() const { return expToNext; }

    static constexpr int kMaxLevel = 200;

protected:
    LevelManager() = default;
    virtual ~LevelManager() = default;

private:
    int exp = 0;
    int level = 1;
    int expToNext = 0;
    engine::ValueVector expTable;
};
