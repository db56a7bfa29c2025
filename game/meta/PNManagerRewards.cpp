// The rewards of opened notifications: which planned message was opened, paying it once, and
// showing it on a screen that can.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/Commons.h"
#include "game/app/EffectScene.h"
#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Random.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/EquipmentType.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/PNManager.h"
#include "game/meta/ShopManager.h"
#include "game/meta/SupportItem.h"
#include "game/screens/ShopPopup.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIPackage.h"

namespace {

constexpr const char* kTag = "PN";
constexpr const char* kShopPopupScene = "ShopPopUp";
constexpr const char* kEffectScene = "EffectScene";

int intOf(const engine::ValueMap& map, const std::string& key, int fallback) {
    auto found = map.find(key);
    if (found == map.end() || found->second.isNull()) return fallback;
    return found->second.asInt();
}

std::string textOf(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    if (found == map.end() || found->second.getType() != engine::Value::Type::STRING) return {};
    return found->second.asString();
}

// Days since the epoch of the local calendar date of `time`.
long localDayNumber(std::time_t time) {
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return static_cast<long>(time / PNManager::kSecondsPerDay);
    std::tm date{};
    date.tm_year = local.tm_year;
    date.tm_mon = local.tm_mon;
    date.tm_mday = local.tm_mday;
    return static_cast<long>(timegm(&date) / PNManager::kSecondsPerDay);
}

// The day offset a schedule key's request code stands for (the day's extra daily message is
// planned under its offset times the factor).
int offsetOfCode(int code) {
    if (code >= PNManager::kExtraDailyFactor && code % PNManager::kExtraDailyFactor == 0)
        return code / PNManager::kExtraDailyFactor;
    return code;
}

// The configured hour of the kind a schedule key names ("weekeend3", "daily5", "day2").
int hourOfKind(const PNManager& manager, const std::string& scheduleKey) {
    for (const char* kind : {"weekeend", "daily", "day"}) {
        if (scheduleKey.rfind(kind, 0) == 0) return manager.getConfigHour(kind);
    }
    return 0;
}

// The start and loading screens come and go on their own and take every layer with them.
bool isPassingScreen(const BaseLayer* layer) {
    const std::string name = layer->getSceneName();
    return name == "Loading" || name == "LoadScene";
}

}  // namespace

void PNManager::GetRewardPNDay(int /*requestCode*/, int day) {
    payOpened("day" + std::to_string(day));
}

void PNManager::GetRewardPNWeekend(int requestCode) {
    payOpened("weekeend" + std::to_string(requestCode));
}

void PNManager::GetRewardPNHour(int requestCode) {
    payOpened("daily" + std::to_string(requestCode));
}

void PNManager::GetRewardPN(int /*requestCode*/) {
    // One update message opened, one reward: not one for every entry of the notification data.
    auto found = _data.find("update");
    if (found == _data.end() || found->second.getType() != engine::Value::Type::MAP) return;
    auto list = found->second.asValueMap().find("message");
    if (list == found->second.asValueMap().end()) return;
    const engine::ValueVector& messages = list->second.asValueVector();
    if (messages.empty() || messages.front().getType() != engine::Value::Type::MAP) return;
    AddReward(messages.front().asValueMap());
}

bool PNManager::isDue(int offsetDays, int hour) const {
    const std::time_t now = Commons::now();
    const long today = localDayNumber(now);
    const long dueDay = localDayNumber(_plannedAt) + offsetDays;
    if (today != dueDay) return today > dueDay;
    // On its own day it shows at its hour: a tap before then is of an earlier launch's message.
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return true;
    return local.tm_hour >= hour;
}

void PNManager::payOpened(const std::string& scheduleKey) {
    // A notification opened before this launch planned its own comes from the last launch's
    // schedule; this launch's one under the same key only once its day has come.
    engine::ValueMap* from = nullptr;
    auto planned = _newSchedule.find(scheduleKey);
    if (planned != _newSchedule.end() &&
        isDue(offsetOfCode(intOf(planned->second.asValueMap(), "requestCode", 0)),
              hourOfKind(*this, scheduleKey))) {
        from = &_newSchedule;
    } else if (_savedSchedule.count(scheduleKey) > 0) {
        from = &_savedSchedule;
    }
    if (from == nullptr) {
        LOG_INFO(kTag, "opened notification %s is not in the schedule; nothing to pay", scheduleKey.c_str());
        return;
    }
    auto entry = from->find(scheduleKey);
    const engine::Value message = entry->second;
    // Taken out before paying, and the save told: the same notification opened again pays nothing.
    from->erase(entry);
    // Once this launch's notification of a key has shown, the last launch's of that key (withdrawn
    // at the start) can no longer be opened.
    if (from == &_newSchedule) _savedSchedule.erase(scheduleKey);
    saveSchedule();
    if (message.getType() == engine::Value::Type::MAP) AddReward(message.asValueMap());
}

void PNManager::AddReward(const engine::ValueMap& message) {
    if (message.count("type") == 0) return;
    const int type = intOf(message, "type", 0);
    const int quantity = intOf(message, "quantiy", 0);
    const std::string name = textOf(message, "name");
    // A reward gives: a list that asks for nothing or less is not paid.
    if (type >= 1 && type <= 4 && quantity <= 0) {
        LOG_WARN(kTag, "notification reward of type %d with quantity %d pays nothing", type, quantity);
        return;
    }
    switch (type) {
        case 1:
            Commons::addGem(quantity);
            show(kEffectScene, [] {
                LayerManager::getInstance()->pushLayer(EffectScene::create(EffectScene::kGems), true);
            });
            break;
        case 2:
            Commons::addGold(quantity);
            show(kEffectScene, [] {
                LayerManager::getInstance()->pushLayer(EffectScene::create(EffectScene::kGold), true);
            });
            break;
        case 3: {
            const ItemPack item = ShopManager::getInstance()->FindItem(name);
            if (item.name.empty() || !InventoryManager::getInstance()->addItem(
                                         static_cast<SupportItem>(item.itemType), quantity)) {
                LOG_WARN(kTag, "notification reward: no support item '%s'; nothing paid", name.c_str());
                return;
            }
            show(kShopPopupScene, [name, quantity] {
                engine::ValueMap shown{{"name", engine::Value(name)}};
                LayerManager::getInstance()->pushLayer(ShopPopup::create(shown, quantity, false, true), true);
            });
            break;
        }
        case 4:
            if (!InventoryManager::getInstance()->addChest(name, quantity)) {
                LOG_WARN(kTag, "notification reward: no chest '%s'; nothing paid", name.c_str());
                return;
            }
            show(kShopPopupScene, [] { InventoryManager::getInstance()->openChest(); });
            break;
        case 5: {
            const auto kind = static_cast<EquipmentType>(intOf(message, "equipType", 0));
            engine::ValueMap items =
                EquipmentManager::getInstance()->getItemListByRariry(intOf(message, "rare", 0), kind);
            if (items.empty()) return;
            // Drawn in id order, so the same seed gives the same item on every build.
            std::vector<std::string> ids;
            for (const auto& [id, entry] : items) ids.push_back(id);
            std::sort(ids.begin(), ids.end());
            const std::string id = ids[Random::rangeInt(0, static_cast<int>(ids.size()) - 1)];
            engine::ValueMap shown = items[id].asValueMap();
            shown["name"] = engine::Value(id);
            EquipmentManager::getInstance()->unlockOrAddItem(id, kind);
            show(kShopPopupScene, [shown] {
                LayerManager::getInstance()->pushLayer(ShopPopup::create(shown, 1, false, true), true);
            });
            break;
        }
        default:
            LOG_INFO(kTag, "notification reward of type %d pays nothing", type);
            break;
    }
}

bool PNManager::canShow(const std::string& popupScene) {
    LayerManager* layers = LayerManager::getInstance();
    BaseLayer* top = layers->getTopLayer();
    if (top == nullptr || isPassingScreen(top)) return false;
    ui::UIPackage* package = layers->getCurrentPackage();
    return package != nullptr && package->getItem(popupScene) != nullptr;
}

void PNManager::show(const std::string& popupScene, std::function<void()> showing) {
    if (canShow(popupScene)) {
        showing();
        return;
    }
    BaseLayer* top = LayerManager::getInstance()->getTopLayer();
    if (popupScene == kEffectScene && top != nullptr && !isPassingScreen(top)) {
        // A screen without the coin and gem effect (the main menu) shows the new balance itself.
        EventManager::_singleton->sendEvent(EventId::WALLET_REFRESH, nullptr);
        return;
    }
    _waiting.push_back({popupScene, std::move(showing)});
}

void PNManager::showWaitingRewards() {
    std::vector<WaitingReward> waiting = std::move(_waiting);
    _waiting.clear();
    for (WaitingReward& reward : waiting) show(reward.popupScene, std::move(reward.showing));
}
