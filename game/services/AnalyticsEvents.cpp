// The analytics events: each with its switch and its parameters in the order the reports are read.
// Keys are made once per event (see Analytics::getParamKey), so a report in a battle allocates
// nothing.
#include <cstdio>
#include <string>

#include "game/app/Commons.h"
#include "game/app/Utils.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsReport.h"
#include "platform/engine/UserDefault.h"

namespace Analytics::Event {
namespace {

using detail::Params;
using detail::send;
using detail::state;

constexpr const char* kWatchVideoCountKey = "watch_video_count";
constexpr const char* kSkillUpgradeCountKey = "skill_upgrade_count";

// Seconds of play reported in tens of seconds, rounded down (59.9 s is 5).
int playTime(float seconds) {
    return static_cast<int>(seconds / 10.0);
}

// The stored first level of a report: a slot that holds 0 or a level below the current one takes
// the current level; the slot's value is what is reported.
int storedFirstLevel(SaveKey key) {
    SaveManager* save = SaveManager::_singleton;
    const int current = state().currentLevel;
    // Without a save nothing can be kept: the current level is reported and the next call starts
    // afresh.
    if (save == nullptr) return current;
    int stored = save->getInt(key, 0);
    // With positive stage numbers the slot only rises. With 0 stored, stage 4 writes and reports
    // 4; a later call on stage 2 still reports 4; one on stage 7 writes and reports 7.
    if (stored == 0 || stored < current) {
        stored = current;
        save->setInt(key, stored);
    }
    return stored;
}

// Both currency events go through here, so their parameters keep one order: level, name, value.
// The level is the stage being played, read when the report is made.
void sendCurrency(const std::string& event, const std::string& keyLevel, const std::string& keyName,
                  const std::string& keyValue, const std::string& name, int value) {
    send(event, Params().add(keyLevel, state().currentLevel).add(keyName, name).add(keyValue, value));
}

}  // namespace

// The function-local statics are built on the first call and kept for the run; "level" becomes
// "earn_virtual_currency_level". For 50 gold on stage 3 the recorder gets "earn_virtual_currency
// level=3 name=gold value=50".
void earnVirtualCurrency(const std::string& name, int value) {
    static const std::string kName = "earn_virtual_currency";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kCurrency = getParamKey(kName, "name");
    static const std::string kValue = getParamKey(kName, "value");
    sendCurrency(kName, kLevel, kCurrency, kValue, name, value);
}

void spendVirtualCurrency(const std::string& name, int value) {
    static const std::string kName = "spend_virtual_currency";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kCurrency = getParamKey(kName, "name");
    static const std::string kValue = getParamKey(kName, "value");
    sendCurrency(kName, kLevel, kCurrency, kValue, name, value);
}

void beginTutorial() {
    static const std::string kName = "tutorial_begin";
    send(kName, Params());
}

void completeTutorial() {
    static const std::string kName = "tutorial_complete";
    send(kName, Params());
}

// Uses the same event name, and so the same switch, as levelFinish, but a shorter set of
// parameters with the action as text instead of a number. "level_finish_highest_level" does not
// begin with "level_up_", so the recorder shows that key whole.
void levelUp(int won, float seconds, const std::string& action) {
    static const std::string kName = "level_up";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kValue = getParamKey(kName, "value");
    static const std::string kPlayTime = getParamKey(kName, "play_time");
    static const std::string kAction = getParamKey(kName, "action");
    send(kName, Params()
                    .add("level_finish_highest_level", detail::highestLevel())
                    .add(kLevel, state().currentLevel)
                    .add(kValue, won)
                    .add(kPlayTime, playTime(seconds))
                    .add(kAction, action));
}

// The amounts are plain ints, and the earned ones are sent before the starting ones while the
// arguments come the other way round. A swap would compile and go unnoticed, so check each
// argument against its key when changing either.
void levelFinish(int goldAtStart, int gemsAtStart, int goldEarned, int gemsEarned, int won, float seconds,
                 int action, int maxArrows, int arrowsLeft, int rewardClaimed, const int itemUses[8]) {
    static const std::string kName = "level_up";
    // Position i names the use count in itemUses[i], so this order must match the array the caller
    // fills: 0 is heal, 1 shield, up to 7 for hawkeyeattackup.
    static const char* const kUses[8] = {"level_up_heal_use",         "level_up_shield_use",
                                         "level_up_attackup_use",     "level_up_guideline_use",
                                         "level_up_holywater_use",    "level_up_barier_use",
                                         "level_up_holystrength_use", "level_up_hawkeyeattackup_use"};
    // Eleven parameters here, eight item counts and two at the end make 21, the longest report in
    // this file. If Params held fewer, the arrow total and then the player's level would be the
    // first to go.
    Params params;
    params.add("level", state().currentLevel)
        .add("level_up_value", won)
        .add("level_up_id_level", detail::playCount())
        .add("level_up_gold_earn", goldEarned)
        .add("level_up_gem_earn", gemsEarned)
        .add("level_up_gold_start", goldAtStart)
        .add("level_up_gem_start", gemsAtStart)
        .add("level_up_play_time", playTime(seconds))
        .add("level_up_action", action)
        .add("level_up_watch_x2_ads", rewardClaimed)
        .add("level_up_arrow_remain", arrowsLeft);
    // A null itemUses still sends all eight keys, each with 0, so the report keeps its shape.
    for (int i = 0; i < 8; ++i) params.add(kUses[i], itemUses ? itemUses[i] : 0);
    params.add("level_up_user_level", detail::playerLevel()).add("level_up_total_arrow", maxArrows);
    send(kName, params);
}

void watchVideo(int kind, int amount, const std::string& button) {
    static const std::string kName = "watch_video_ev";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kClicks = getParamKey(kName, "click_count");
    static const std::string kClicksAllTime = getParamKey(kName, "click_count_all_time");
    static const std::string kCurrency = getParamKey(kName, "current_currency");
    static const std::string kGained = getParamKey(kName, "gained_currency");
    static const std::string kButton = getParamKey(kName, "button");
    // Counted before the switch is asked: the counts stay true whatever remote configuration says.
    ++state().watchVideoFromOpen;
    ++state().watchVideoFromStart;
    // Written on each call, so the total outlives the process. With 12 stored, the first video of
    // a new run sends click_count 1 and click_count_all_time 13, and 13 is stored.
    engine::UserDefault::getInstance()->setIntegerForKey(kWatchVideoCountKey, state().watchVideoFromStart);
    Params params;
    params.add(kLevel, detail::highestLevel())
        .add(kClicks, state().watchVideoFromOpen)
        .add(kClicksAllTime, state().watchVideoFromStart)
        .add(kCurrency, kind)
        .add(kGained, amount);
    if (!button.empty()) params.add(kButton, button);
    send(kName, params);
}

// Carries the furthest stage as its level, where battle events such as playerDied carry the stage
// being played under that key. watchVideo, buyPack, changeLanguage and upgradeSkill also send the
// furthest stage.
void loadAd(int type, int action) {
    static const std::string kName = "load_ad_ev";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kType = getParamKey(kName, "type");
    static const std::string kAction = getParamKey(kName, "action");
    send(kName, Params().add(kLevel, detail::highestLevel()).add(kType, type).add(kAction, action));
}

void showAd(int type, int action) {
    static const std::string kName = "show_ad_ev";
    send(kName, Params()
                    .add("show_ad_ev_highest_level", detail::highestLevel())
                    .add("show_ad_ev_type", type)
                    .add("show_ad_ev_action", action));
}

void buyPack(const std::string& name, int action, int) {
    static const std::string kName = "buy_pack_ev";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kPack = getParamKey(kName, "name");
    static const std::string kAction = getParamKey(kName, "action");
    send(kName, Params().add(kLevel, detail::highestLevel()).add(kPack, name).add(kAction, action));
}

void changeLanguage(const std::string& current, const std::string& next) {
    static const std::string kName = "change_lang_ev";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kCurrent = getParamKey(kName, "current_lang");
    static const std::string kNew = getParamKey(kName, "new_lang");
    send(kName, Params().add(kLevel, detail::highestLevel()).add(kCurrent, current).add(kNew, next));
}

// The first key says highest level, but its value is the player's level from the save, 1 when
// there is none. Both texts are sent even when empty, unlike the button in watchVideo.
void showRate(int where, int action, const std::string& badReview, const std::string& comment) {
    static const std::string kName = "show_rate_ev";
    send(kName, Params()
                    .add("show_rate_ev_highest_level", detail::playerLevel())
                    .add("show_rate_ev_where", where)
                    .add("show_rate_ev_action", action)
                    .add("show_rate_ev_bad_review", badReview)
                    .add("show_rate_ev_comment", comment));
}

void upgradeSkill(const std::string& name) {
    static const std::string kName = "upgrade_skill_ev";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kSkill = getParamKey(kName, "name");
    // The count's key is made from the rating event's name, as the reports have always read it.
    static const std::string kCount = getParamKey("show_rate_ev", "count");
    // The count rises and is stored before send asks the switch, so upgrades made while the event
    // is off are still in the total reported later.
    ++state().skillUpgradeCount;
    engine::UserDefault::getInstance()->setIntegerForKey(kSkillUpgradeCountKey, state().skillUpgradeCount);
    send(kName, Params()
                    .add(kLevel, detail::highestLevel())
                    .add(kSkill, name)
                    .add(kCount, state().skillUpgradeCount));
}

// The location goes out as a double, so a fraction survives: 2.5 is recorded as location=2.5 and
// 3.0 as location=3.
void playerDied(float location) {
    static const std::string kName = "player_died_ev";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kLocation = getParamKey(kName, "location");
    send(kName, Params()
                    .add(kLevel, state().currentLevel)
                    .add("player_died_ev_highest_level", detail::highestLevel())
                    .addDouble(kLocation, static_cast<double>(location)));
}

void restartLevel(int life) {
    static const std::string kName = "restart_level_ev";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kLife = getParamKey(kName, "life");
    send(kName, Params()
                    .add(kLevel, state().currentLevel)
                    .add("restart_level_ev_highest_level", detail::highestLevel())
                    .add(kLife, life));
}

void clickButton(const std::string& name) {
    static const std::string kName = "click_button_ev";
    static const std::string kLevel = getParamKey(kName, "level");
    static const std::string kButton = getParamKey(kName, "name");
    static const std::string kLast = getParamKey(kName, "last_name");
    Params params;
    params.add(kLevel, state().currentLevel).add(kButton, name);
    // currentButton still holds the previous press here, because it is replaced only after send.
    // If the first two presses of a run are "win_nextClick" and "menu_play", the first goes out
    // without last_name and the second with last_name=win_nextClick. Replacing it earlier would
    // make last_name repeat name.
    if (!state().currentButton.empty()) params.add(kLast, state().currentButton);
    send(kName, params);
    // The last button follows every press, reported or not.
    state().currentButton = name;
}

void firstDie(const std::string& action) {
    static const std::string kName = "first_die";
    static const std::string kAction = getParamKey(kName, "ev_action");
    // send asks the switch again, but this test has to come first: storedFirstLevel writes to the
    // save, and with the event off the slot stays as it is.
    if (!isSwitchOn(kName)) return;
    const int level = storedFirstLevel(SaveKey::FIRST_DIE_LEVEL);
    send(kName, Params().add("first_die_ev_highest_level", level).add(kAction, action));
}

void BuyArrow(const std::string& action) {
    static const std::string kName = "buy_arrow";
    if (!isSwitchOn(kName)) return;
    // BUY_ARROW_LEVEL is a slot of its own, so deaths and arrow purchases keep separate levels.
    // The switch is tested above for the same reason as in firstDie.
    const int level = storedFirstLevel(SaveKey::BUY_ARROW_LEVEL);
    send(kName, Params().add("buy_arrow_ev_highest_level", level).add("buy_arrow_ev_action", action));
}

void SkillInfo() {
    static const std::string kName = "skill_info";
    // Entry i is labelled i + 1 and belongs to the SkillTreeType with value i: value 0 goes out as
    // skill_1, value 9 as skill_10. A reordered enum would put the levels under the wrong keys.
    static const char* const kSkills[10] = {"skill_info_skill_1_level", "skill_info_skill_2_level",
                                            "skill_info_skill_3_level", "skill_info_skill_4_level",
                                            "skill_info_skill_5_level", "skill_info_skill_6_level",
                                            "skill_info_skill_7_level", "skill_info_skill_8_level",
                                            "skill_info_skill_9_level", "skill_info_skill_10_level"};
    // Tested here as well as in send, so that a switched-off event skips the gold, gem and ten
    // skill look-ups.
    if (!isSwitchOn(kName)) return;
    Params params;
    params.add("skill_info_level", state().currentLevel)
        .add("skill_info_id_level", detail::playCount())
        .add("skill_info_user_level", detail::playerLevel())
        .add("skill_info_gold_current", Commons::getCurrentGold())
        .add("skill_info_gem_current", Commons::getCurrentGem());
    SkillManager* skills = SkillManager::getInstance();
    for (int i = 0; i < 10; ++i) {
        params.add(kSkills[i], skills->getCurrentLevelOfSkill(static_cast<SkillTreeType>(i)));
    }
    send(kName, params);
}

void StartPlay() {
    static const std::string kName = "start_play";
    // One worn item: the save slot that holds its id, the id to use when the slot has no value,
    // the type needed to look it up, and the three keys its values are sent under.
    struct Worn {
        SaveKey slot;
        const char* fallback;
        EquipmentType type;
        const char* nameKey;
        const char* levelKey;
        const char* gradeKey;
    };
    // The row number also indexes ids, levels and grades below. The body armor is reported under
    // the "clothes" keys.
    static const Worn kWorn[4] = {
        {SaveKey::EQUIPPED_BOW, "bow_01", EquipmentType::BOW, "start_play_bow_name", "start_play_bow_level",
         "start_play_bow_grade"},
        {SaveKey::EQUIPPED_HAT, "hat_01", EquipmentType::HEAD_ARMOR, "start_play_hat_name",
         "start_play_hat_level", "start_play_hat_grade"},
        {SaveKey::EQUIPPED_ARMOR, "armor_01", EquipmentType::BODY_ARMOR, "start_play_clothes_name",
         "start_play_clothes_level", "start_play_clothes_grade"},
        {SaveKey::EQUIPPED_ARROW, "arrow_01", EquipmentType::ARROW, "start_play_arrow_name",
         "start_play_arrow_level", "start_play_arrow_grade"},
    };
    if (!isSwitchOn(kName)) return;
    std::string ids[4];
    int levels[4] = {0, 0, 0, 0};
    int grades[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        SaveManager* save = SaveManager::_singleton;
        // Without a save manager the row's fallback id is used, bow_01 for the bow, and the
        // look-up goes on with it.
        ids[i] = save ? save->getString(kWorn[i].slot, kWorn[i].fallback) : kWorn[i].fallback;
        const engine::ValueMap item =
            EquipmentManager::getInstance()->getEquipmentSaveData(ids[i], kWorn[i].type);
        levels[i] = Utils::getInt(item, "level", 0);
        grades[i] = Utils::getInt(item, "grade", 0);
    }
    Params params;
    params.add("start_play_level", state().currentLevel)
        .add("start_play_id_level", detail::playCount())
        .add("start_play_user_level", detail::playerLevel())
        .add("start_play_gold_current", Commons::getCurrentGold())
        .add("start_play_gem_current", Commons::getCurrentGem());
    // The four names come first, then level and grade item by item: bow_level, bow_grade,
    // hat_level and so on. With the five above that makes 17 parameters.
    for (int i = 0; i < 4; ++i) params.add(kWorn[i].nameKey, ids[i]);
    for (int i = 0; i < 4; ++i) params.add(kWorn[i].levelKey, levels[i]).add(kWorn[i].gradeKey, grades[i]);
    send(kName, params);
}

}  // namespace Analytics::Event
