/*
 * Keeps the game's scheduled notifications in a list and mirrors that list to a JSON file in the
 * writable folder, which the constructor reads back. Show and cancel calls change the list in
 * memory and queue a single write on the main thread. Opening takes two steps: choose copies one
 * entry aside, and openChosen later passes it to the native that matches its kind. The queued
 * write reaches the helper through a weak pointer, so the helper must be owned by a shared_ptr
 * before the first change.
 */
#include "platform/java/desktop/DesktopKSDKHelper.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>

#include <com_kelvra_KSDKHelper.h>
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace java {
namespace {

constexpr const char* kTag = "NOTIFY";

std::string listPath() {
    // The two parts are joined as they are, so the writable path has to end with its separator.
    return engine::FileUtils::getInstance()->getWritablePath() + DesktopKSDKHelper::kListFile;
}

// These names serve the log and the reader of the file; readList takes the kind from its number.
const char* kindName(int kind) {
    switch (kind) {
        case 1:
            return "weekend";
        case 2:
            return "day series";
        case 3:
            return "daily";
        default:
            return "unknown";
    }
}

std::string localTimeText(std::time_t time) {
    std::tm local{};
    // A time the C library cannot convert gives an empty text instead of a made-up date.
    if (localtime_r(&time, &local) == nullptr) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// A missing argument and one of another kind both read as 0, so a short argument list never reads
// past its end.
int intArg(const JavaArgs& args, size_t index) {
    return index < args.size() && args[index].kind == JavaValue::Kind::Int ? args[index].number : 0;
}

std::string textArg(const JavaArgs& args, size_t index) {
    return index < args.size() && args[index].kind == JavaValue::Kind::String ? args[index].text
                                                                              : std::string();
}

int intMember(const rapidjson::Value& object, const char* name) {
    auto found = object.FindMember(name);
    // IsInt refuses fractions and numbers outside 32 bits; those read as 0, like a missing field.
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

}  // namespace

DesktopKSDKHelper::DesktopKSDKHelper(std::function<std::time_t()> clock) : _clock(std::move(clock)) {
    if (!_clock) _clock = [] { return std::time(nullptr); };
    readList();
}

std::time_t DesktopKSDKHelper::dueTime(std::time_t now, int delay, int hour) {
    // The delay only picks the calendar day; the hour then replaces the time of day. At 22:00 on
    // Monday a delay of 7200 seconds reaches Tuesday 00:00, and with hour 9 the result is Tuesday
    // 09:00.
    const std::time_t day = now + delay;
    std::tm local{};
    if (localtime_r(&day, &local) == nullptr) return day;
    // mktime would carry an hour of 24 over into the next day; the clamp keeps the result on the
    // day the delay reached.
    local.tm_hour = std::clamp(hour, 0, 23);
    local.tm_min = 0;
    local.tm_sec = 0;
    // With -1 mktime works out daylight saving for the new hour. The flag left from the old time
    // of day could shift the result by an hour on a day the clocks change.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

JavaValue DesktopKSDKHelper::callStatic(const std::string& method, const std::string& signature,
                                        const JavaArgs& args) {
    if (method == "showLocalNotification" && signature == "(Ljava/lang/String;IIIII)V") {
        Notification shown;
        // The arguments come in the order text, delay, code, kind, day, hour. The delay is not
        // stored; it goes into the due time alone.
        shown.text = textArg(args, 0);
        shown.code = intArg(args, 2);
        shown.kind = intArg(args, 3);
        shown.day = intArg(args, 4);
        shown.hour = intArg(args, 5);
        shown.due = dueTime(_clock(), intArg(args, 1), shown.hour);
        // The same code of the same kind replaces the notification before it, as on the device.
        _list.erase(std::remove_if(
                        _list.begin(), _list.end(),
                        [&](const Notification& n) { return n.code == shown.code && n.kind == shown.kind; }),
                    _list.end());
        _list.push_back(std::move(shown));
        listChanged();
    } else if (method == "cancelLocalNotification" && signature == "(Ljava/lang/String;III)V") {
        // Here the code is at index 1 and the kind at index 2, one place earlier than in the show
        // call, which has the delay between. The text and the last number play no part in the
        // match.
        const int code = intArg(args, 1);
        const int kind = intArg(args, 2);
        // Code and kind must both match, so cancelling one kind leaves another kind with the same
        // code in place.
        _list.erase(std::remove_if(_list.begin(), _list.end(),
                                   [&](const Notification& n) { return n.code == code && n.kind == kind; }),
                    _list.end());
        listChanged();
    } else {
        LOG_DEBUG(kTag, "KSDKHelper has no method %s%s", method.c_str(), signature.c_str());
    }
    return {};
}

bool DesktopKSDKHelper::choose(int requestCode) {
    const Notification* best = nullptr;
    for (const Notification& n : _list) {
        // The strict comparison keeps the earlier list entry when two are due at the same second.
        if (n.code == requestCode && (best == nullptr || n.due < best->due)) best = &n;
    }
    if (best == nullptr) {
        LOG_WARN(kTag, "%s lists no notification with code %d; nothing is opened", listPath().c_str(),
                 requestCode);
        return false;
    }
    // A copy is taken because best points into _list, and a show or cancel call before openChosen
    // may move or remove that entry.
    _chosen = *best;
    _hasChosen = true;
    return true;
}

void DesktopKSDKHelper::openChosen() {
    if (!_hasChosen) return;
    // Cleared before the native runs, so one choice pays once even if openChosen is called again.
    // The entry itself stays in the list.
    _hasChosen = false;
    // On a device only a shown notification can be tapped; here a tester may open one early.
    LOG_INFO(kTag, "opened notification %d (%s, due %s%s): %s", _chosen.code, kindName(_chosen.kind),
             localTimeText(_chosen.due).c_str(), _chosen.due > _clock() ? ", opened before its time" : "",
             _chosen.text.c_str());
    // The natives are called as plain functions with null for the Java environment and class,
    // since this process has no VM. Only the day series passes its day along with the code.
    switch (_chosen.kind) {
        case 1:
            Java_com_kelvra_KSDKHelper_nativeAddRewardPNWeekend(nullptr, nullptr, _chosen.code);
            break;
        case 2:
            Java_com_kelvra_KSDKHelper_nativeAddRewardPNDay(nullptr, nullptr, _chosen.code, _chosen.day);
            break;
        case 3:
            Java_com_kelvra_KSDKHelper_nativeAddRewardPNHour(nullptr, nullptr, _chosen.code);
            break;
        default:
            Java_com_kelvra_KSDKHelper_nativeAddRewardPN(nullptr, nullptr, _chosen.code);
            break;
    }
}

void DesktopKSDKHelper::listChanged() {
    // While a write is waiting, further changes rely on it: ten show calls in a row lead to one
    // write that holds all ten.
    if (_writeQueued) return;
    _writeQueued = true;
    std::weak_ptr<DesktopKSDKHelper> self = weak_from_this();
    engine::MainThreadQueue::getInstance().post([self] {
        if (auto helper = self.lock()) {
            // Reset before writing, so a change that comes after this write queues a new one.
            helper->_writeQueued = false;
            helper->writeList();
        }
    });
}

bool DesktopKSDKHelper::writeList() {
    // A copy is sorted, so _list keeps the order of scheduling that choose uses to settle ties. In
    // the file, entries go by due time, then by kind, then in list order.
    std::vector<Notification> sorted = _list;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Notification& a, const Notification& b) {
        return a.due != b.due ? a.due < b.due : a.kind < b.kind;
    });
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const Notification& n : sorted) {
        writer.StartObject();
        writer.Key("code");
        writer.Int(n.code);
        writer.Key("kind");
        writer.Int(n.kind);
        writer.Key("kindName");
        writer.String(kindName(n.kind));
        writer.Key("day");
        writer.Int(n.day);
        writer.Key("hour");
        writer.Int(n.hour);
        writer.Key("text");
        writer.String(n.text.c_str(), static_cast<rapidjson::SizeType>(n.text.size()));
        // The due text is for people and has no seconds or time zone; dueTime holds the exact
        // value that readList takes back.
        writer.Key("due");
        const std::string due = localTimeText(n.due);
        writer.String(due.c_str(), static_cast<rapidjson::SizeType>(due.size()));
        writer.Key("dueTime");
        writer.Int64(static_cast<int64_t>(n.due));
        writer.EndObject();
    }
    writer.EndArray();
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    // A failed write leaves the list in memory as it was, and the next change tries again.
    if (!engine::FileUtils::getInstance()->writeStringToFile(text, listPath())) {
        LOG_WARN(kTag, "%s: cannot write the notification list", listPath().c_str());
        return false;
    }
    return true;
}

void DesktopKSDKHelper::readList() {
    _list.clear();
    const std::string path = listPath();
    auto* files = engine::FileUtils::getInstance();
    // No file is the normal state of a first run, so the list stays empty without a warning.
    if (!files->isFileExist(path)) return;
    rapidjson::Document document;
    const std::string text = files->getStringFromFile(path);
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsArray()) {
        LOG_WARN(kTag, "%s is not a notification list; it starts empty", path.c_str());
        return;
    }
    int leftOut = 0;
    for (const rapidjson::Value& entry : document.GetArray()) {
        if (!entry.IsObject()) continue;
        Notification n;
        n.code = intMember(entry, "code");
        n.kind = intMember(entry, "kind");
        // The game schedules only its three kinds; another, opened, would reach the update
        // message's reward, which no schedule holds and nothing stops from paying every run.
        if (n.kind < 1 || n.kind > 3) {
            ++leftOut;
            continue;
        }
        n.day = intMember(entry, "day");
        n.hour = intMember(entry, "hour");
        auto textMember = entry.FindMember("text");
        if (textMember != entry.MemberEnd() && textMember->value.IsString())
            n.text.assign(textMember->value.GetString(), textMember->value.GetStringLength());
        // An entry without a usable dueTime keeps 0, which puts it first in the file and makes
        // choose prefer it over later ones with the same code.
        auto due = entry.FindMember("dueTime");
        if (due != entry.MemberEnd() && due->value.IsInt64())
            n.due = static_cast<std::time_t>(due->value.GetInt64());
        _list.push_back(std::move(n));
    }
    if (leftOut > 0)
        LOG_WARN(kTag, "%s: %d notifications of a kind the game never schedules left out", path.c_str(),
                 leftOut);
}

}  // namespace java
