#include "game/services/Analytics.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "game/services/IapBridge.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"

namespace Analytics {
namespace {

std::function<void(const std::string&)>& recorder() {
    static std::function<void(const std::string&)> instance;
    return instance;
}

void report(const std::string& line) {
    LOG_DEBUG("ANALYTICS", "%s", line.c_str());
    if (recorder()) recorder()(line);
}

constexpr const char* kSkillUpgradeCountKey = "skill_upgrade_count";

int& currentLevel() {
    static int level = 0;
    return level;
}

std::string joined(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += " " + std::to_string(value);
    return text;
}

}  // namespace

namespace Event {

void earnVirtualCurrency(const std::string& name, int amount) {
    // One line kept for the purpose: gold comes in with every enemy that falls in a battle.
    static std::string line;
    char number[16];
    std::snprintf(number, sizeof number, "%d", amount);
    line.assign("earn_virtual_currency ");
    line += name;
    line += ' ';
    line += number;
    report(line);
}

void spendVirtualCurrency(const std::string& name, int amount) {
    report("spend_virtual_currency " + name + " " + std::to_string(amount));
}

void changeLanguage(const std::string& from, const std::string& to) {
    report("change_lang_ev " + from + " " + to);
}

void showRate(int where, int action, const std::string& badReview, const std::string& comment) {
    std::string line = "show_rate_ev" + joined({where, action});
    // The prompt asks for no text: the two texts travel only when the player wrote them.
    for (const std::string* text : {&badReview, &comment}) {
        if (!text->empty()) line += " " + *text;
    }
    report(line);
}

void StartPlay() {
    report("start_play level " + std::to_string(currentLevel()));
}

void SkillInfo() {
    report("skill_info level " + std::to_string(currentLevel()));
}

void playerDied(float location) {
    report("player_died_ev level " + std::to_string(currentLevel()) + " location " +
           std::to_string(static_cast<int>(location)));
}

void restartLevel(int life) {
    report("restart_level_ev level " + std::to_string(currentLevel()) + " life " + std::to_string(life));
}

void levelUp(int won, float seconds, const std::string& action) {
    report("level_up level " + std::to_string(currentLevel()) + " won " + std::to_string(won) +
           " play_time " + std::to_string(static_cast<int>(seconds / 10.0f)) + " action " + action);
}

void levelFinish(int goldAtStart, int gemsAtStart, int goldEarned, int gemsEarned, int won, float seconds,
                 int action, int maxArrows, int arrowsLeft, int rewardClaimed, const int itemUses[8]) {
    std::string uses;
    for (int i = 0; i < 8; ++i) uses += " " + std::to_string(itemUses[i]);
    report("level_finish level " + std::to_string(currentLevel()) +
           joined({goldAtStart, gemsAtStart, goldEarned, gemsEarned, won}) + " play_time " +
           std::to_string(static_cast<int>(seconds / 10.0f)) + " action " + std::to_string(action) +
           " arrows" + joined({maxArrows, arrowsLeft}) + " x2 " + std::to_string(rewardClaimed) + " uses" +
           uses);
}

void beginTutorial() {
    report("tutorial_begin");
}

void completeTutorial() {
    report("tutorial_complete");
}

void clickButton(const std::string& name) {
    report("click_button_ev " + name);
}

void watchVideo(int kind, int amount, const std::string& button) {
    report("watch_video_ev" + joined({kind, amount}) + " " + button);
}

void BuyArrow(const std::string& action) {
    report("buy_arrow " + action);
}

void firstDie(const std::string& action) {
    report("first_die " + action);
}

void buyPack(const std::string& name, int action, int) {
    report("buy_pack_ev " + name + " " + std::to_string(action));
}

void upgradeSkill(const std::string& name) {
    // Counted before anything is sent, so the count is right whatever the report's switch says.
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    const int count = settings->getIntegerForKey(kSkillUpgradeCountKey, 0) + 1;
    settings->setIntegerForKey(kSkillUpgradeCountKey, count);
    const int highest = StageManager::_singleton ? StageManager::_singleton->latestStage : 0;
    report("upgrade_skill_ev " + name + " level " + std::to_string(highest) + " count " +
           std::to_string(count));
}

}  // namespace Event

namespace AppsFlyer {
void levelAchieved(int level, int score, int success) {
    report("af_level_achieved" + joined({level, score, success}));
}

void purchased(const std::string& productId) {
    const kelvra::iap::Product* product = kelvra::iap::getProductByName(productId);
    if (product == nullptr) return;
    char revenue[32];
    std::snprintf(revenue, sizeof(revenue), "%.2f", static_cast<double>(product->price));
    report("af_purchase " + product->id + " " + revenue + " " + product->currencyCode);
}
}  // namespace AppsFlyer

void setCurrentLevel(int level) {
    currentLevel() = level;
}

int getCurrentLevel() {
    return currentLevel();
}

void setCurrentScreen(const std::string& screen) {
    report("screen " + screen);
}

void onPause() {
    report("pause");
}

void onResume() {
    report("resume");
}

void setRecorder(std::function<void(const std::string& line)> newRecorder) {
    recorder() = std::move(newRecorder);
}

}  // namespace Analytics
