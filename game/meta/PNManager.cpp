/*
 * Plans the local notifications for the coming days and remembers them, so that the next launch
 * can withdraw them. LoadSavePN reads the previous schedule and CancelPNData withdraws it; both
 * belong before init, which overwrites the save slot with the new plan. init walks the days from
 * today, choosing a weekend message, the next entry of the numbered day series or the daily
 * message, and planOne hands each one to the system and records it in _newSchedule. The file-level
 * dayShift ties these steps together: it says how many days the series lags behind the calendar.
 */
#include "game/meta/PNManager.h"

#include <cstdlib>

#include "game/app/Commons.h"
#include "game/app/JSONParser.h"
#include "game/app/LanguageManager.h"
#include "game/app/Random.h"
#include "game/save/SaveManager.h"
#include "game/services/LocalNotification.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kTag = "PN";

// How far a day series pushed back by weekends may run past the planned weeks; the shift always
// comes back to 0 within a week, this only bounds a broken configuration.
constexpr int kLastOffset = 400;

// Grows while weekends push the day series back, falls as weekdays catch up.
int dayShift = 0;

SaveManager& save() {
    return *SaveManager::_singleton;
}

// A null value counts as missing and gives the fallback.
int intOf(const engine::ValueMap& map, const std::string& key, int fallback) {
    auto found = map.find(key);
    if (found == map.end() || found->second.isNull()) return fallback;
    return found->second.asInt();
}

// A value that is not a string gives an empty text; a number is not converted.
std::string textOf(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    if (found == map.end() || found->second.getType() != engine::Value::Type::STRING) return {};
    return found->second.asString();
}

// A configuration: an object whose "data" is an object (its "configHour" may be missing).
bool readConfiguration(const engine::Value& value, engine::ValueMap& data, engine::ValueMap& hours) {
    // Both outputs are written only once the checks have passed, so a refused configuration leaves
    // the earlier contents in place.
    if (value.getType() != engine::Value::Type::MAP) return false;
    const engine::ValueMap& root = value.asValueMap();
    auto found = root.find("data");
    if (found == root.end() || found->second.getType() != engine::Value::Type::MAP) return false;
    data = found->second.asValueMap();
    // Hours from an earlier configuration must not survive into one without "configHour"; with the
    // table empty, getConfigHour gives 0 for each kind.
    hours.clear();
    auto hourTable = root.find("configHour");
    if (hourTable != root.end() && hourTable->second.getType() == engine::Value::Type::MAP)
        hours = hourTable->second.asValueMap();
    return true;
}

// The number after the kind's first three characters ("day12" gives 12); 0 when there is none.
int numberAfterPrefix(const std::string& key) {
    // Guards the pointer offset below: a key of three characters or fewer has nothing to read.
    // Text without leading digits also gives 0, through atoi.
    if (key.size() <= 3) return 0;
    return std::atoi(key.c_str() + 3);
}

}  // namespace

PNManager* PNManager::getInstance() {
    static PNManager* instance = new PNManager();
    return instance;
}

// A kind without an hour and one set to 0 look the same to callers.
int PNManager::getConfigHour(const std::string& kind) const {
    return intOf(_configHour, kind, 0);
}

// An empty or unusable slot leaves _savedSchedule as it was.
void PNManager::LoadSavePN() {
    const std::string text = save().getString(SaveKey::NOTIFICATION_REWARDS, "");
    if (text.empty()) return;
    engine::Value parsed =
        JSONParser::valueFromString(text, SaveManager::slotName(SaveKey::NOTIFICATION_REWARDS));
    if (parsed.getType() != engine::Value::Type::MAP) {
        LOG_WARN(kTag, "%s holds no schedule; nothing to withdraw or pay from it",
                 SaveManager::slotName(SaveKey::NOTIFICATION_REWARDS).c_str());
        return;
    }
    _savedSchedule = parsed.asValueMap();
}

// Withdraws with the same text, request code, kind and day that planOne used. Text and code are
// stored in the message, while kind and day are recovered from its key, so the key formats here
// and in the planning methods must stay in step.
void PNManager::CancelPNData() {
    for (const auto& [key, value] : _savedSchedule) {
        if (value.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& message = value.asValueMap();
        const std::string text = textOf(message, "string");
        const int code = intOf(message, "requestCode", 0);
        // "daily" does not contain "day", since an i follows "da", so this test cannot catch the
        // daily keys.
        if (key.find("day") != std::string::npos) {
            kelvra::LocalNotification::cancelLocalNotification(text, code, kKindDay, numberAfterPrefix(key));
        } else if (key.find("daily") != std::string::npos) {
            kelvra::LocalNotification::cancelLocalNotification(text, code, kKindDaily, 0);
        } else if (key.find("weekeend") != std::string::npos) {
            // The spelling is part of the stored keys and the configuration; changing it here
            // alone would leave planned weekend messages in place.
            kelvra::LocalNotification::cancelLocalNotification(text, code, kKindWeekend, 0);
        }
    }
}

// A remote configuration is used when it can be read; an empty or unusable text falls back to
// kConfigFile.
void PNManager::init(const std::string& text) {
    // The shift outlives a call because it is not a member, so each plan has to start it from 0.
    dayShift = 0;
    bool read = false;
    if (!text.empty()) {
        read = readConfiguration(JSONParser::valueFromString(text, "the remote notification list"), _data,
                                 _configHour);
        if (!read)
            LOG_WARN(kTag, "the remote notification list is not a configuration; %s is planned", kConfigFile);
    }
    if (!read && !readConfiguration(JSONParser::valueFromFile(kConfigFile), _data, _configHour)) {
        LOG_WARN(kTag, "%s: no notification data; nothing is planned", kConfigFile);
        // A failed read leaves old tables behind; emptied, they make each planOne below return
        // without planning.
        _data.clear();
        _configHour.clear();
    }
    _plannedAt = Commons::now();
    std::tm today{};
    const std::time_t now = _plannedAt;
    // If the local time cannot be had, today is treated as a Sunday.
    if (localtime_r(&now, &today) == nullptr) today.tm_wday = 0;
    const int firstWeekday = today.tm_wday;

    for (int i = 0; i < kPlannedDays; ++i) {
        // Weekdays run from 0 for Sunday to 6 for Saturday: starting on Friday (5), i = 1 gives 6
        // and i = 2 gives 0, the weekend.
        const int weekday = (firstWeekday + i) % 7;
        if (weekday == 6 || weekday == 0) {
            initPNWeekend(weekday, i);
            // A weekend takes the place of the series entry due that day, so the entry is pushed
            // back by one more day rather than dropped.
            if (hasDayEntry(i - dayShift)) {
                ++dayShift;
            } else if (dayShift >= 1) {
                --dayShift;
            }
        } else {
            // Starting on Friday with day0 to day3 configured and equal hours for "day" and
            // "daily", Friday plans day0, Saturday and Sunday raise the shift to 2, and Monday (i
            // = 3) plans day1.
            const int n = i - dayShift;
            if (hasDayEntry(n)) {
                initPNxDay(n, i);
            } else {
                initPNDaily(0, i);
            }
        }
    }
    // Runs only when the shift is still above 0 after the planned days, meaning that weekends have
    // left part of the series over.
    for (int d = kPlannedDays; dayShift >= 1 && d <= kLastOffset; ++d) {
        const int weekday = (firstWeekday + d) % 7;
        if (weekday == 6 || weekday == 0) {
            initPNWeekend(weekday, d);
            if (hasDayEntry(d - dayShift)) {
                ++dayShift;
            } else {
                // A weekend with no entry due means the series is over; a shift of 0 ends the
                // loop.
                dayShift = 0;
            }
        } else {
            const int n = d - dayShift;
            if (hasDayEntry(n)) {
                initPNxDay(n, d);
                --dayShift;
            } else {
                // This is the last message of the loop, because initPNDaily sets the shift to 0.
                initPNDaily(0, d);
            }
        }
    }
    // From here on saveSchedule writes the new schedule instead of the loaded one.
    _planned = true;
    // Saved at once: the next launch withdraws exactly these, and pays the one the player opens.
    SavePNData();
}

// Looks only for the key; an entry without usable messages still counts as a day of the series.
bool PNManager::hasDayEntry(int day) const {
    return _data.count("day" + std::to_string(day)) > 0;
}

void PNManager::initPNWeekend(int /*weekday*/, int offset) {
    planOne("weekeend", "weekeend" + std::to_string(offset), offset, offset, kKindWeekend, 0, "weekeend");
}

// The key carries the series number and the request code the calendar offset: day1 planned for
// offset 3 is stored as "day1" with code 3. CancelPNData reads the day number back from the key.
void PNManager::initPNxDay(int day, int offset) {
    planOne("day" + std::to_string(day), "day" + std::to_string(day), offset, offset, kKindDay, day, "day");
    // With equal hours the day message stands alone; otherwise both would appear at the same time.
    if (getConfigHour("day") != getConfigHour("daily")) {
        // The day's daily message at its own hour, on the same day: only its code and key are
        // moved out of the way of the plain daily ones.
        const int code = kExtraDailyFactor * offset;
        // The code is multiplied but the delay is still the plain offset, so the message arrives
        // on the same day.
        planOne("daily", "daily" + std::to_string(code), code, offset, kKindDaily, 0, "daily");
        dayShift = 0;
    }
}

// Falling back to the daily message ends any push-back of the series, and init's second loop
// relies on this to stop.
void PNManager::initPNDaily(int /*ignored*/, int offset) {
    planOne("daily", "daily" + std::to_string(offset), offset, offset, kKindDaily, 0, "daily");
    dayShift = 0;
}

// `entry` selects the configured messages, `scheduleKey` names the record and `hourKey` selects
// the hour. On false nothing has been recorded or shown, and as the callers ignore the result,
// that message is simply left out.
bool PNManager::planOne(const std::string& entry, const std::string& scheduleKey, int requestCode,
                        int delayDays, int kind, int day, const std::string& hourKey) {
    auto found = _data.find(entry);
    if (found == _data.end() || found->second.getType() != engine::Value::Type::MAP) return false;
    const engine::ValueMap& entryMap = found->second.asValueMap();
    auto list = entryMap.find("message");
    if (list == entryMap.end() || list->second.getType() != engine::Value::Type::VECTOR) return false;
    const engine::ValueVector& messages = list->second.asValueVector();
    if (messages.empty()) return false;
    // The empty check above keeps the upper bound from becoming -1. If the picked element is not
    // an object, no second draw is made.
    const engine::Value& picked = messages[Random::rangeInt(0, static_cast<int>(messages.size()) - 1)];
    if (picked.getType() != engine::Value::Type::MAP) return false;

    // Works on a copy: the same daily or weekend entry serves many days, and its configured
    // language key must remain for the next draw.
    engine::ValueMap message = picked.asValueMap();
    // The text in the player's language: the configuration names a language key (a plain text
    // without one is shown as it stands).
    const std::string shown = LanguageManager::_singleton->getString(textOf(message, "string"));
    // The translated text is stored because CancelPNData needs exactly what was shown; a fresh
    // lookup could differ after a change of language.
    message["string"] = engine::Value(shown);
    message["requestCode"] = engine::Value(requestCode);
    _newSchedule[scheduleKey] = engine::Value(message);
    // The delay counts whole days in seconds, so offset 3 gives 3 * kSecondsPerDay; the hour is
    // passed separately.
    kelvra::LocalNotification::showLocalNotification(shown, delayDays * kSecondsPerDay, requestCode, kind,
                                                     day, getConfigHour(hourKey));
    return true;
}

void PNManager::SavePNData() {
    save().setString(SaveKey::NOTIFICATION_REWARDS, JSONParser::toString(engine::Value(_newSchedule)));
}

// Makes the current plan the one CancelPNData works on; _newSchedule keeps its contents, so
// saveSchedule still writes it.
void PNManager::ReplaceNewtoOld() {
    _savedSchedule = _newSchedule;
}

void PNManager::saveSchedule() const {
    // Before init has planned, _newSchedule does not hold this launch's plan, and writing it would
    // lose the record of messages still to be withdrawn.
    const engine::ValueMap& held = _planned ? _newSchedule : _savedSchedule;
    save().setString(SaveKey::NOTIFICATION_REWARDS, JSONParser::toString(engine::Value(held)));
}

void PNManager::resetForTesting() {
    _data.clear();
    _configHour.clear();
    _savedSchedule.clear();
    _newSchedule.clear();
    _planned = false;
    _plannedAt = 0;
    _waiting.clear();
    // Not a member, so it has to be reset by hand along with the fields.
    dayShift = 0;
}
