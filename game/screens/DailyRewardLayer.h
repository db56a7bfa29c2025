// The daily reward calendar: one cell per day of the cycle with the reward of
// "configs/daily_rewards.json", the streak that keeps the count from one day to the next (or starts
// again at the first day), and the claim that pays the due day once per opening.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/RewardType.h"

namespace ui {
class Controller;
class UIObject;
}  // namespace ui

// One day's reward: gold or gems, and how many.
struct DailyReward {
    RewardType type = RewardType::GOLD;
    int amount = 0;
};

class DailyRewardLayer : public BaseLayer {
public:
    static DailyRewardLayer* create();

    static constexpr const char* kRewardsFile = "configs/daily_rewards.json";
    // Claims in one cycle: the claim after the seventh is the first day's again.
    static constexpr int kDaysInCycle = 7;
    // Seconds past the end of the day after a claim within which the next claim keeps the streak.
    static constexpr long kStreakGraceSeconds = 10;

    std::string getSceneName() const override { return "DailyScene"; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return false; }
    // The closing action without the click sound; consumed.
    bool onBackPressed() override;

    // Writes every cell: its day, its reward, and whether it is claimed, due or to come.
    void SetDailyReward();
    // Pays the due day through the wallet, counts it, tells the menu and closes; once per opening.
    void GetDailyReward();
    // The exit and claim buttons: the click sound and report, then (0.1 s later) the claim when a
    // reward is due, else the popup closes.
    void onClose();

    // The rewards of the file, in day order; a missing or unreadable file gives none and an entry
    // that is not a gold or gem reward pays nothing, each said in one log line.
    static std::vector<DailyReward> loadRewards(const std::string& file = kRewardsFile);
    // The count of the cycle an opening starts from: `saved` claims, the last at the decimal time
    // `lastClaim` (seconds since the epoch, empty for never), looked at `now`. A due reward more than a
    // calendar day after the claim day (with the grace) starts the cycle again, and so does a full one.
    static int streakDayCount(int saved, const std::string& lastClaim, std::time_t now, bool due);

    bool isDue() const { return _due; }
    int getDayCount() const { return _dayCount; }
    // The cell the claim pays (the due day, or the last claimed one when nothing is due); -1 for none.
    int getChosenCell() const { return _chosenCell; }
    int getCellCount() const { return static_cast<int>(_cells.size()); }
    ui::UIObject* getCell(int index) const;

protected:
    DailyRewardLayer() = default;
    bool init() override;

private:
    void closeLater();
    // Pops the layer when it is the top one.
    void close();

    std::vector<ui::UIObject*> _cells;  // the "daily" group of the screen, in child order
    std::vector<DailyReward> _rewards;
    int _rewardType = static_cast<int>(RewardType::SUPPORT_ITEM);  // 2: nothing chosen to pay
    int _dayCount = 0;
    int _amount = 0;
    bool _due = false;
    int _chosenCell = -1;
    ui::Controller* _chosenController = nullptr;
    ui::UIObject* _claimButton = nullptr;
    bool _claimed = false;      // paid in this opening: nothing pays again
    std::time_t _openedAt = 0;  // wall clock of the opening, seconds since the epoch
};
