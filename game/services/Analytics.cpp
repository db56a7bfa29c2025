/*
 * Gates, records and forwards the game's reports. At start-up init loads the stored counters and
 * fills a table of on/off switches from remote configuration. After that send and sendAttribution
 * look the event up in the table, drop the report when it is off, give a text line to the recorder
 * if one is set, and pass the parameters to Firebase or AppsFlyer. The event functions in
 * AnalyticsEvents.cpp build a Params, call send, and share the levels, counters and last button
 * held in detail::state(). Before init has run, the switches still show their built-in defaults.
 */
#include "game/services/Analytics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "game/save/SaveManager.h"
#include "game/services/AnalyticsReport.h"
#include "game/services/FirebaseUtils.h"
#include "game/services/IapBridge.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/sdk/AppsFlyerX.h"

// The attribution service's developer key, a build setting (22 letters and digits).
#ifndef QUIVERLINE_APPSFLYER_DEV_KEY
#define QUIVERLINE_APPSFLYER_DEV_KEY ""
#endif

namespace Analytics {
namespace {

// init reads the stored totals under these names, and AnalyticsEvents.cpp writes them under its
// own copies. The two pairs must stay equal: with one renamed, the next start would read 0 and the
// all-time counts would begin again.
constexpr const char* kWatchVideoCountKey = "watch_video_count";
constexpr const char* kSkillUpgradeCountKey = "skill_upgrade_count";
// The remote value that holds the notification list.
constexpr const char* kNotificationListKey = "pn_list";

// The live table, a copy of the defaults made on first use, so a switch can be asked before init
// without depending on the order of static set-up.
std::unordered_map<std::string, bool>& switches() {
    static std::unordered_map<std::string, bool> instance = defaultSwitches();
    return instance;
}

// Empty until setRecorder. Calling an empty std::function throws, so callers of record and the
// property setters test it first.
std::function<void(const std::string&)>& recorder() {
    static std::function<void(const std::string&)> instance;
    return instance;
}

std::function<void(const std::string&)>& notificationListReceiver() {
    static std::function<void(const std::string&)> instance;
    return instance;
}

// "<event> key=value ...", the event's name and "_" taken off the front of its own keys.
void record(std::string_view prefix, std::string_view event, const detail::Params& params) {
    std::string line(prefix);
    line += event;
    for (size_t i = 0; i < params.size(); ++i) {
        const sdk::Param& param = params.data()[i];
        std::string_view key = param.key;
        // For the event "click_button_ev" the key "click_button_ev_name" becomes "name". A key
        // that does not begin with the event and "_" is written whole, and the size test keeps a
        // key from shrinking to nothing. Only this text is shortened; the service gets the full
        // key.
        if (key.size() > event.size() + 1 && key.substr(0, event.size()) == event &&
            key[event.size()] == '_') {
            key.remove_prefix(event.size() + 1);
        }
        line += ' ';
        line += key;
        line += '=';
        switch (param.type) {
            case sdk::Param::Type::Int:
                line += std::to_string(param.intValue);
                break;
            case sdk::Param::Type::Double: {
                char number[32];
                std::snprintf(number, sizeof number, "%g", param.doubleValue);
                line += number;
                break;
            }
            case sdk::Param::Type::String:
                line += param.stringValue;
                break;
        }
    }
    recorder()(line);
}

// A developer key has the service's shape: 22 letters and digits.
bool isDevKey(const char* key) {
    size_t length = 0;
    for (; key[length] != '\0'; ++length) {
        const char c = key[length];
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) return false;
    }
    return length == 22;
}

}  // namespace

const std::unordered_map<std::string, bool>& defaultSwitches() {
    static const std::unordered_map<std::string, bool> table = {
        {"earn_virtual_currency", true},
        {"spend_virtual_currency", true},
        {"unlock_achievement", true},
        {"tutorial_begin", true},
        {"tutorial_complete", true},
        {"level_up", true},
        {"watch_video_ev", true},
        {"load_ad_ev", true},
        {"buy_pack_ev", true},
        {"change_lang_ev", true},
        {"show_rate_ev", true},
        {"upgrade_skill_ev", true},
        {"player_died_ev", true},
        {"restart_level_ev", true},
        {"click_button_ev", true},
        {"exit_pause_ev", true},
        {"buy_arrow", true},
        {"af_level_achieved", true},
        {"af_purchase", true},
        {"start_play", true},
        {"skill_info", true},
        {"enable_admob", true},
        {"show_ad_before_result", true},
        {"first_die", true},
    };
    return table;
}

void init() {
    // The all-time counters of earlier runs.
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // Only the all-time totals are stored. watchVideoFromOpen is left alone here, so it counts
    // this process only.
    detail::state().watchVideoFromStart = settings->getIntegerForKey(kWatchVideoCountKey, 0);
    detail::state().skillUpgradeCount = settings->getIntegerForKey(kSkillUpgradeCountKey, 0);

    // The table is the remote defaults; a value fetched by an earlier run and activated wins. A
    // game without its analytics app reads every switch as off.
    std::map<std::string, bool> defaults(switches().begin(), switches().end());
    // The defaults go in before the reads below, so getBool can fall back on them; the loop then
    // writes each answer into the table in place. From here isSwitchOn answers from the table, and
    // a remote value that changes later has no effect until init runs again.
    FirebaseUtils::RemoteConfig::setDefaults(defaults);
    for (auto& [name, on] : switches()) on = FirebaseUtils::RemoteConfig::getBool(name, false);

    initPN();

    // The attribution service starts only with a key of its shape; the key itself is never said.
    const char* devKey = QUIVERLINE_APPSFLYER_DEV_KEY;
    if (isDevKey(devKey)) {
        sdk::AppsFlyerX::setAppsFlyerDevKey(devKey);
        sdk::AppsFlyerX::start();
    } else {
        LOG_WARN("ANALYTICS",
                 "the attribution developer key is not 22 letters and digits; attribution is off");
    }
}

void initPN() {
    const std::string list = FirebaseUtils::RemoteConfig::getString(kNotificationListKey, "");
    // Without a receiver the list is dropped. One installed after init gets nothing until initPN
    // is called again, because setNotificationListReceiver only stores it.
    if (notificationListReceiver()) notificationListReceiver()(list);
}

void setNotificationListReceiver(std::function<void(const std::string& list)> receiver) {
    notificationListReceiver() = std::move(receiver);
}

bool isSwitchOn(const std::string& name) {
    auto found = switches().find(name);
    if (found == switches().end()) {
        switches().emplace(name, false);
        return false;
    }
    return found->second;
}

void setCurrentLevel(int level) {
    detail::state().currentLevel = level;
}

int getCurrentLevel() {
    return detail::state().currentLevel;
}

void setHighestLevel(int level) {
    detail::state().highestLevel = level;
}

int getHighestLevel() {
    return detail::state().highestLevel;
}

void pause() {
    FirebaseUtils::flush();
    sdk::AppsFlyerX::didEnterBackground();
}

void resume() {
    sdk::AppsFlyerX::start();
}

std::string getParamKey(const std::string& event, const std::string& name) {
    return event + "_" + name;
}

int getWatchVideoFromOpen() {
    return detail::state().watchVideoFromOpen;
}

int getWatchVideoFromStart() {
    return detail::state().watchVideoFromStart;
}

int getSkillUpgradeCount() {
    return detail::state().skillUpgradeCount;
}

const std::string& getCurrentButton() {
    return detail::state().currentButton;
}

void setRecorder(std::function<void(const std::string& line)> newRecorder) {
    recorder() = std::move(newRecorder);
}

// The totals stored in UserDefault are left as they are, so an init after this reads them back.
void resetForTesting() {
    switches() = defaultSwitches();
    detail::state() = detail::State();
    recorder() = nullptr;
    notificationListReceiver() = nullptr;
    sdk::AppsFlyerX::resetForTesting();
}

namespace Property {

// Separate from Analytics::setCurrentLevel, which stores the stage for later events: this one
// sends the player's level at once, asks no switch and leaves the shared state alone.
void setCurrentLevel(int level) {
    const std::string value = std::to_string(level);
    if (recorder()) recorder()("user_property current_level=" + value);
    FirebaseUtils::setUserProperty("current_level", value);
}

void setCurrentScene(const std::string& sceneName) {
    static const std::string kSwitch = "scene_name";
    if (isSwitchOn(kSwitch)) {
        if (recorder()) recorder()(std::string("user_property scene_name=") + sceneName);
        FirebaseUtils::setUserProperty(kSwitch, sceneName);
    }
    // Between screens nothing is being fought: the last screen's reports go to the disk now.
    FirebaseUtils::flush();
}

}  // namespace Property

namespace AppsFlyer {

void levelAchieved(int level, int score, int success) {
    static const std::string kName = "af_level_achieved";
    detail::sendAttribution(
        kName, detail::Params().add("af_level", level).add("af_score", score).add("af_success", success));
}

void purchased(const std::string& productId) {
    static const std::string kName = "af_purchase";
    const kelvra::iap::Product* product = kelvra::iap::getProductByName(productId);
    if (product == nullptr) return;
    // The store's price is a float: sent as the decimal it was written as (1.99, not 1.9900000095).
    char text[32];
    // Six significant digits are what a float holds reliably; asking for nine would bring the
    // noise back as 1.99000001. snprintf and strtod follow the same locale, so the text reads back
    // whatever decimal mark it uses.
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(product->price));
    const double revenue = std::strtod(text, nullptr);
    detail::sendAttribution(kName, detail::Params()
                                       .addDouble("af_revenue", revenue)
                                       .add("af_content_id", product->id)
                                       .add("af_currency", product->currencyCode));
}

}  // namespace AppsFlyer

namespace detail {

// A full list drops the new item silently and keeps the earlier ones, so the order of the add
// calls decides what is lost. kCapacity must cover the longest report.
Params& Params::add(std::string_view key, int64_t value) {
    if (_count < kCapacity) _items[_count++] = sdk::Param::ofInt(key, value);
    return *this;
}

Params& Params::add(std::string_view key, std::string_view text) {
    if (_count < kCapacity) _items[_count++] = sdk::Param::ofString(key, text);
    return *this;
}

Params& Params::addDouble(std::string_view key, double value) {
    if (_count < kCapacity) _items[_count++] = sdk::Param::ofDouble(key, value);
    return *this;
}

void send(const std::string& event, const Params& params) {
    // An event that is off is not recorded either, so the recorder sees only what is handed on.
    // The text is built only when a recorder is set.
    if (!isSwitchOn(event)) return;
    if (recorder()) record("", event, params);
    FirebaseUtils::logEvent(event, params.data(), params.size());
}

void sendAttribution(const std::string& event, const Params& params) {
    if (!isSwitchOn(event)) return;
    if (recorder()) record("", event, params);
    sdk::AppsFlyerX::logEvent(event, params.data(), params.size());
}

// Asked of the stage manager at the moment of the report; the value kept by setHighestLevel is not
// used here. 0 before the manager exists.
int highestLevel() {
    return StageManager::_singleton ? StageManager::_singleton->latestStage : 0;
}

int playerLevel() {
    return SaveManager::_singleton ? SaveManager::_singleton->getInt(SaveKey::PLAYER_LEVEL, 1) : 1;
}

int playCount() {
    return SaveManager::_singleton ? SaveManager::_singleton->getInt(SaveKey::PLAY_COUNT, 0) : 0;
}

State& state() {
    static State instance;
    return instance;
}

}  // namespace detail

}  // namespace Analytics
