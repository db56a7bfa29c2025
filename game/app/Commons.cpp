/*
 * Holds two integer balances in memory, writes every accepted change through to its save slot, and
 * decides from a stored time whether the daily reward is due. Both currencies share add() and
 * use(), which test the change first and only then touch the balance, the analytics and the save.
 * The SaveManager singleton must exist before init() runs, and until init() has run both balances
 * read 0.
 */
#include "game/app/Commons.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"

namespace Commons {
namespace {

int gold = 0;
int gems = 0;
std::function<std::time_t()> clockOverride;

SaveManager& save() {
    return *Singleton<SaveManager>::_singleton;
}

// True when balance + n stays within the int range.
bool canAdd(int balance, int n) {
    // Written so that neither side can overflow itself.
    return n >= 0 ? balance <= INT_MAX - n : balance >= INT_MIN - n;
}

// Refusal returns the old balance, not an error: at INT_MAX - 5, adding 5 succeeds and adding 6
// changes nothing. A negative n lowers the balance.
int add(int& balance, int n, const char* name, SaveKey key) {
    if (!canAdd(balance, n)) return balance;
    Analytics::Event::earnVirtualCurrency(name, n);
    balance += n;
    save().setInt(key, balance);
    return balance;
}

// With a balance of 100, spending 30 returns 70, while 101 returns -1 before anything is reported
// or saved.
int use(int& balance, int n, const char* name, SaveKey key) {
    if (balance < n) return -1;
    // Spending a negative amount adds; it must not wrap past the int range either.
    if (n < 0 && balance > INT_MAX + n) return -1;
    balance -= n;
    Analytics::Event::spendVirtualCurrency(name, n);
    save().setInt(key, balance);
    return balance;
}

}  // namespace

std::time_t now() {
    return clockOverride ? clockOverride() : std::time(nullptr);
}

void init() {
    gems = save().getInt(SaveKey::GEM, 0);
    gold = save().getInt(SaveKey::GOLD, 0);
}

int getCurrentGold() {
    return gold;
}

int getCurrentGem() {
    return gems;
}

int addGold(int n) {
    return add(gold, n, "gold", SaveKey::GOLD);
}

int addGem(int n) {
    return add(gems, n, "gem", SaveKey::GEM);
}

int useGold(int n) {
    return use(gold, n, "gold", SaveKey::GOLD);
}

int useGem(int n) {
    return use(gems, n, "gem", SaveKey::GEM);
}

bool checkDailyReward() {
    const std::string stored = save().getString(SaveKey::LAST_DAILY_REWARD_TIME, "");
    // A leading minus is skipped before the digit test: "-5" is a readable time, "-" alone counts
    // as unreadable.
    const std::size_t digits = stored.empty() || stored[0] != '-' ? 0 : 1;
    if (stored.size() <= digits || !std::isdigit(static_cast<unsigned char>(stored[digits]))) return true;

    const std::time_t claimed = static_cast<std::time_t>(std::strtoll(stored.c_str(), nullptr, 10));
    const std::time_t current = now();
    std::tm claimedDay{};
    std::tm today{};
    if (localtime_r(&claimed, &claimedDay) == nullptr || localtime_r(&current, &today) == nullptr)
        return true;
    return claimedDay.tm_year < today.tm_year || claimedDay.tm_yday < today.tm_yday;
}

void claimReward(RewardType type, int n) {
    // The claim itself is reported as gold whatever it pays; the add reports again under its own name.
    Analytics::Event::earnVirtualCurrency("gold", n);
    if (type == RewardType::GEM) {
        addGem(n);
    } else if (type == RewardType::GOLD) {
        addGold(n);
    }
    // Stored whatever the type, so a claim that pays nothing here still uses up the day.
    save().setString(SaveKey::LAST_DAILY_REWARD_TIME, std::to_string(static_cast<long long>(now())));
}

void setClockForTesting(std::function<std::time_t()> clock) {
    clockOverride = std::move(clock);
}

void resetForTesting() {
    gold = 0;
    gems = 0;
    clockOverride = nullptr;
}

}  // namespace Commons
