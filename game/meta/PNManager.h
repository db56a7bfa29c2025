// The local notifications of the coming weeks: which message of "configs/pn.json" (or of the
// remote list) shows on which day, the schedule handed to the notification bridge and kept in save
// slot NOTIFICATION_REWARDS, its withdrawal at the next launch, and the reward of an opened one.
// Main thread only.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

class PNManager {
public:
    // Created on first call, never destroyed.
    static PNManager* getInstance();

    static constexpr const char* kConfigFile = "configs/pn.json";
    // Offsets 0 to 30 are planned; a day series pushed back by weekends runs on after them.
    static constexpr int kPlannedDays = 31;
    static constexpr int kSecondsPerDay = 86400;
    // The kinds the notification bridge is given.
    static constexpr int kKindWeekend = 1;
    static constexpr int kKindDay = 2;
    static constexpr int kKindDaily = 3;
    // The daily message that joins a day-series one with an hour of its own is planned under the
    // day's offset times this (code and schedule key), so the two never share a code.
    static constexpr int kExtraDailyFactor = 100;

    // Reads the schedule the last launch planned (save slot NOTIFICATION_REWARDS); an empty or
    // unreadable slot leaves the saved schedule as it was.
    void LoadSavePN();
    // Withdraws every notification of the saved schedule.
    void CancelPNData();
    // Plans the notifications of the coming weeks from `text` (the configuration as JSON; empty, or
    // text that is not a configuration, reads configs/pn.json), hands each to the notification
    // bridge and saves the new schedule.
    void init(const std::string& text);
    // Plan one notification each at `offset` days from today.
    void initPNWeekend(int weekday, int offset);
    void initPNxDay(int day, int offset);
    void initPNDaily(int ignored, int offset);

    // The reward of an opened notification (the notification bridge's entry points): a day-series
    // message, a weekend one, a daily one, and the update message. Each planned notification pays
    // once; a code that matches nothing pays nothing.
    void GetRewardPNDay(int requestCode, int day);
    void GetRewardPNWeekend(int requestCode);
    void GetRewardPNHour(int requestCode);
    void GetRewardPN(int requestCode);
    // Pays one message's reward ("type" 1 gems, 2 gold, 3 a support item, 4 a chest, 5 a random
    // piece of equipment) and shows it, now or once a screen that can show it is up.
    void AddReward(const engine::ValueMap& message);

    // Writes the new schedule to the save; makes the new schedule the saved one (in memory).
    void SavePNData();
    void ReplaceNewtoOld();

    // Shows the rewards that were paid while no screen could show them (the start and loading
    // screens). The main menu calls it when it comes up.
    void showWaitingRewards();
    int getWaitingRewardCount() const { return static_cast<int>(_waiting.size()); }

    // The last launch's schedule and this launch's, from schedule key to message.
    const engine::ValueMap& getSavedSchedule() const { return _savedSchedule; }
    const engine::ValueMap& getNewSchedule() const { return _newSchedule; }
    // The hour of the day a kind ("day", "daily", "weekeend") is shown at; 0 when not configured.
    int getConfigHour(const std::string& kind) const;

    // Back to nothing read or planned (tests).
    void resetForTesting();

private:
    PNManager() = default;

    // The three planners' shared steps; false when the entry has no message to plan.
    bool planOne(const std::string& entry, const std::string& scheduleKey, int requestCode, int delayDays,
                 int kind, int day, const std::string& hourKey);
    bool hasDayEntry(int day) const;
    // Finds, takes out and pays the message of an opened notification.
    void payOpened(const std::string& scheduleKey);
    // Whether this launch's notification at that offset, shown at that hour, can have been shown by now.
    bool isDue(int offsetDays, int hour) const;
    // Writes what the save slot holds now (the new schedule once planned, else the saved one).
    void saveSchedule() const;
    // Shows now when a screen can, else keeps it for showWaitingRewards.
    void show(const std::string& popupScene, std::function<void()> showing);
    static bool canShow(const std::string& popupScene);

    engine::ValueMap _data;
    engine::ValueMap _configHour;
    engine::ValueMap _savedSchedule;
    engine::ValueMap _newSchedule;
    bool _planned = false;
    std::time_t _plannedAt = 0;  // wall clock of the planning, seconds since the epoch

    struct WaitingReward {
        std::string popupScene;
        std::function<void()> showing;
    };
    std::vector<WaitingReward> _waiting;
};
