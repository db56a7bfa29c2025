// The desktop version of com.kelvra.KSDKHelper: the local notifications the game schedules, kept as
// a list the player (or a tester) can read in notifications.json in the writable folder, and the
// opening of one of them as a tap would, through the same natives the Java class calls.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/java/JavaCall.h"

namespace java {

class DesktopKSDKHelper : public DesktopClass, public std::enable_shared_from_this<DesktopKSDKHelper> {
public:
    static constexpr const char* kClassName = "com/kelvra/KSDKHelper";
    static constexpr const char* kListFile = "notifications.json";

    // One scheduled notification as the list shows it.
    struct Notification {
        int code = 0;
        int kind = 0;  // 1 weekend, 2 day series, 3 daily
        int day = 0;
        int hour = 0;  // o'clock, local time
        std::string text;
        std::time_t due = 0;  // when it shows, seconds since the epoch
    };

    // Made with std::make_shared (its queued list writes hold it weakly). `clock` gives now in seconds since
    // the epoch (the game's wall clock). Reads the list the last run left in the writable folder: what the
    // player has been shown, or will be.
    explicit DesktopKSDKHelper(std::function<std::time_t()> clock);

    JavaValue callStatic(const std::string& method, const std::string& signature,
                         const JavaArgs& args) override;

    // Picks the listed notification with that request code (of two sharing it, the one due first)
    // for openChosen(); false, with one log line, when the list has none.
    bool choose(int requestCode);
    // Opens the chosen one (once) as the player's tap: the native of its kind. Call it once the game
    // has started; the game pays on its main thread.
    void openChosen();

    const std::vector<Notification>& getNotifications() const { return _list; }
    // Writes the list now (it is otherwise written on the main thread after a batch of changes).
    bool writeList();
    // When a notification of that kind, planned `delay` seconds after `now`, shows: on the day the
    // delay reaches, at `hour` o'clock local time.
    static std::time_t dueTime(std::time_t now, int delay, int hour);

private:
    void readList();
    // Queues one write of the list after the current batch of changes.
    void listChanged();

    std::function<std::time_t()> _clock;
    std::vector<Notification> _list;
    bool _writeQueued = false;
    bool _hasChosen = false;
    Notification _chosen;
};

}  // namespace java
