#include "game/screens/DailyRewardLayer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/app/JSONParser.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTransaction.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"

namespace {

constexpr const char* kTag = "DAILY";
constexpr const char* kScene = "DailyScene";
constexpr const char* kGroup = "daily";
constexpr const char* kCellController = "button";
constexpr const char* kRemoveKey = "remove";
constexpr float kCloseDelay = 0.1f;  // seconds from the tap to the claim or the close

ui::UIObject* find(ui::UIComponent* view, const char* name) {
    ui::UIObject* object = view ? view->getChild(name) : nullptr;
    if (!object && view) LOG_WARN(kTag, "\"%s\" has no child \"%s\"; it goes without", kScene, name);
    return object;
}

ui::UIObject* part(ui::UIObject* cell, const char* name) {
    auto* component = cell ? cell->as<ui::UIComponent>() : nullptr;
    return component ? component->getChild(name) : nullptr;
}

ui::Controller* cellController(ui::UIObject* cell) {
    auto* component = cell ? cell->as<ui::UIComponent>() : nullptr;
    return component ? component->getController(kCellController) : nullptr;
}

void setPage(ui::Controller* controller, const char* page) {
    if (controller) controller->setSelectedPage(page);
}

bool sameLocalDay(std::time_t a, std::time_t b) {
    std::tm dayA{};
    std::tm dayB{};
    if (localtime_r(&a, &dayA) == nullptr || localtime_r(&b, &dayB) == nullptr) return true;
    return dayA.tm_year == dayB.tm_year && dayA.tm_yday == dayB.tm_yday;
}

}  // namespace

DailyRewardLayer* DailyRewardLayer::create() {
    return engine::createInitialised(new DailyRewardLayer(),
                                     [](DailyRewardLayer& layer) { return layer.init(); });
}

std::vector<DailyReward> DailyRewardLayer::loadRewards(const std::string& file) {
    std::vector<DailyReward> rewards;
    const engine::Value root = JSONParser::valueFromFile(file);
    if (root.getType() != engine::Value::Type::VECTOR) {
        LOG_WARN(kTag, "%s is missing or not a list; no day has a reward", file.c_str());
        return rewards;
    }
    const engine::ValueVector& entries = root.asValueVector();
    rewards.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        DailyReward reward;
        const engine::Value& entry = entries[i];
        int type = -1;
        if (entry.getType() == engine::Value::Type::MAP) {
            const engine::ValueMap& map = entry.asValueMap();
            auto typeAt = map.find("rewardType");
            auto valueAt = map.find("rewardValue");
            if (typeAt != map.end() && typeAt->second.isNumber()) type = typeAt->second.asInt();
            if (valueAt != map.end() && valueAt->second.isNumber()) reward.amount = valueAt->second.asInt();
        }
        if (type == static_cast<int>(RewardType::GOLD) || type == static_cast<int>(RewardType::GEM)) {
            reward.type = static_cast<RewardType>(type);
        } else {
            LOG_WARN(kTag, "%s: day %zu is not a gold or gem reward; it pays nothing", file.c_str(), i + 1);
            reward.type = RewardType::SUPPORT_ITEM;
            reward.amount = 0;
        }
        if (reward.amount < 0) {
            LOG_WARN(kTag, "%s: day %zu pays a negative amount; it pays nothing", file.c_str(), i + 1);
            reward.amount = 0;
        }
        rewards.push_back(reward);
    }
    return rewards;
}

int DailyRewardLayer::streakDayCount(int saved, const std::string& lastClaim, std::time_t now, bool due) {
    if (!due) return saved;
    // A full cycle, or a count no claim can have left, starts at the first day again.
    if (saved >= kDaysInCycle || saved < 0) return 0;
    if (lastClaim.empty()) return saved;
    const bool readable = std::isdigit(static_cast<unsigned char>(lastClaim[0])) != 0;
    const std::time_t claimed =
        readable ? static_cast<std::time_t>(std::strtoll(lastClaim.c_str(), nullptr, 10)) : 0;
    std::tm dayAfterNext{};
    if (!readable || localtime_r(&claimed, &dayAfterNext) == nullptr) return 0;
    // The streak holds until the end of the calendar day after the claim day, and the grace. That
    // end is a local midnight, found on the calendar: a day when the clocks go back or on has 25 or
    // 23 hours, and a count of seconds from the claim would break the streak a day that had one
    // more hour, or keep it an hour into the day after a missed one.
    dayAfterNext.tm_mday += 2;
    dayAfterNext.tm_hour = 0;
    dayAfterNext.tm_min = 0;
    dayAfterNext.tm_sec = 0;
    dayAfterNext.tm_isdst = -1;
    const std::time_t end = std::mktime(&dayAfterNext);
    if (end == static_cast<std::time_t>(-1)) return 0;
    return now > end + kStreakGraceSeconds ? 0 : saved;
}

bool DailyRewardLayer::init() {
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    if (!view) LOG_WARN(kTag, "the UI component \"%s\" is missing; the calendar shows nothing", kScene);

    if (ui::UIObject* exit = find(view, "exitButton")) {
        ShopWidgets::muteToolkitSound(exit);
        exit->onClick([this](ui::UITouchEvent&) { onClose(); });
    }
    if (view) _cells = view->getChildrenInGroup(kGroup);
    _rewards = loadRewards();
    if (_rewards.size() < _cells.size()) {
        LOG_WARN(kTag, "%s has %zu days for %zu cells; the cells past its end show and pay nothing",
                 kRewardsFile, _rewards.size(), _cells.size());
    }
    SaveManager* save = SaveManager::_singleton;
    _dayCount = save->getInt(SaveKey::DAILY_REWARD_DAY, 0);
    _due = Commons::checkDailyReward();
    _openedAt = Commons::now();
    // In memory only: the next claim saves the count it leads to.
    _dayCount =
        streakDayCount(_dayCount, save->getString(SaveKey::LAST_DAILY_REWARD_TIME, ""), _openedAt, _due);

    _claimButton = find(view, "claimButton");
    if (_claimButton) {
        ShopWidgets::muteToolkitSound(_claimButton);
        _claimButton->onClick([this](ui::UITouchEvent&) { onClose(); });
        ShopWidgets::setTitle(_claimButton, ShopWidgets::language("claim"));
        _claimButton->setGrayed(!_due);
        _claimButton->setTouchable(_due);
    }
    SetDailyReward();
    return true;
}

ui::UIObject* DailyRewardLayer::getCell(int index) const {
    return index >= 0 && index < getCellCount() ? _cells[static_cast<size_t>(index)] : nullptr;
}

void DailyRewardLayer::SetDailyReward() {
    const std::string day = ShopWidgets::language("day");
    _chosenCell = -1;
    _chosenController = nullptr;
    _rewardType = static_cast<int>(RewardType::SUPPORT_ITEM);
    _amount = 0;
    const int chosen = _due ? _dayCount : _dayCount - 1;
    for (int i = 0; i < getCellCount(); ++i) {
        ui::UIObject* cell = _cells[static_cast<size_t>(i)];
        ui::Controller* controller = cellController(cell);
        if (!controller)
            LOG_WARN(kTag, "the day cell \"%s\" has no controller \"button\"", cell->getName().c_str());
        char title[64];
        std::snprintf(title, sizeof title, "%s %d", day.c_str(), i + 1);
        ShopWidgets::setText(part(cell, "title"), title);
        setPage(controller, "inactive");

        const bool listed = i < static_cast<int>(_rewards.size());
        const DailyReward reward =
            listed ? _rewards[static_cast<size_t>(i)] : DailyReward{RewardType::SUPPORT_ITEM, 0};
        ShopWidgets::setText(part(cell, "rewardText"),
                             listed ? std::to_string(reward.amount) : std::string());
        ShopWidgets::show(part(cell, "gold"), reward.type == RewardType::GOLD && listed);
        ShopWidgets::show(part(cell, "gem"), reward.type == RewardType::GEM);

        if (i == chosen) {
            _chosenCell = i;
            _rewardType = static_cast<int>(reward.type);
            _amount = reward.amount;
            _chosenController = controller;
            setPage(controller, "active");
        }
        if (i < _dayCount) setPage(controller, "disabled");
    }
}

void DailyRewardLayer::onClose() {
    if (_claimed || isScheduled(kRemoveKey)) return;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("daily_exitButton");
    closeLater();
}

bool DailyRewardLayer::onBackPressed() {
    if (!_claimed && !isScheduled(kRemoveKey)) closeLater();
    return true;
}

void DailyRewardLayer::closeLater() {
    scheduleOnce(
        [this](float) {
            if (_due) {
                GetDailyReward();
            } else {
                close();
            }
        },
        kCloseDelay, kRemoveKey);
}

void DailyRewardLayer::GetDailyReward() {
    if (_claimed || !_due) return;
    _claimed = true;
    Analytics::Event::clickButton("daily_getDailyReward");
    if (_claimButton) {
        _claimButton->setGrayed(true);
        _claimButton->setTouchable(false);
    }
    setPage(_chosenController, "disabled");
    _dayCount += 1;
    {
        // The day, the reward and the claim's time go in together: half of it would pay twice.
        SaveTransaction claim;
        SaveManager::_singleton->setInt(SaveKey::DAILY_REWARD_DAY, _dayCount);
        if (_chosenCell < 0) LOG_WARN(kTag, "day %d has no cell; the claim pays nothing", _dayCount);
        Commons::claimReward(static_cast<RewardType>(_rewardType), _amount);
        // The reward paid is the one shown due at the opening: claimed after midnight, it still
        // counts for that day, and the new day's reward stays due rather than being taken by this claim.
        if (!sameLocalDay(_openedAt, Commons::now()))
            SaveManager::_singleton->setString(SaveKey::LAST_DAILY_REWARD_TIME,
                                               std::to_string(static_cast<long long>(_openedAt)));
    }
    // No amount: the menu reads the wallet and plays its coin or gem flight.
    sendEvent(_rewardType == static_cast<int>(RewardType::GEM) ? EventId::GEMS_GAINED : EventId::GOLD_GAINED,
              nullptr);
    close();
}

void DailyRewardLayer::close() {
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this popup: popping whatever is on top could take the menu.
    if (layers->getTopLayer() == this) layers->popLayer();
}
