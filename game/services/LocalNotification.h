// The local notifications the notification planner schedules and withdraws: static calls of the
// Java helper class "com.kelvra.KSDKHelper" (on the desktop, its C++ version).
#pragma once

#include <string>

namespace kelvra::LocalNotification {

// The class the calls go to, in JNI form.
constexpr const char* kJavaClass = "com/kelvra/KSDKHelper";

// Shows `text` in `delay` seconds. `kind`: 1 a weekend notification, 2 one of the day-numbered
// series, 3 a daily one; `day` and `hour` as the planner chose them.
void showLocalNotification(const std::string& text, int delay, int requestCode, int kind, int day, int hour);
// Withdraws the notification planned with these values.
void cancelLocalNotification(const std::string& text, int requestCode, int kind, int day);

}  // namespace kelvra::LocalNotification
