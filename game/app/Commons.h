// The wallet: the player's gold and gems, mirrored from the save slots GOLD and GEM and written
// through on every change, and the daily-reward clock. Main thread only.
#pragma once

#include <ctime>
#include <functional>

#include "game/app/RewardType.h"

namespace Commons {

// Reads both balances from the save store (start-up and after a save reset).
void init();

int getCurrentGold();
int getCurrentGem();

// Adds n and returns the new balance; when the balance would pass the int range (either way)
// nothing changes, nothing is reported and the old balance is returned.
int addGold(int n);
int addGem(int n);
// Spends n and returns the new balance; -1 ("not enough") when the balance is below n.
int useGold(int n);
int useGem(int n);

// True when the daily reward can be claimed: never claimed, an unreadable stored time, or a claim
// on an earlier local calendar day.
bool checkDailyReward();
// Pays a daily reward of gold or gems (other types pay nothing here) and stores now as the claim time.
void claimReward(RewardType type, int n);

// Now, in seconds since the epoch: the one wall clock of the game's calendar days (the daily reward
// and the shop's daily pack). The system clock unless a test set its own.
std::time_t now();
// The clock now() reads; an empty function restores the system clock.
void setClockForTesting(std::function<std::time_t()> clock);
// Back to the start of the run (tests): both balances 0 until init() reads them, the system clock.
void resetForTesting();

}  // namespace Commons
