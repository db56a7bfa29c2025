/*
 * Forwards scheduling and withdrawing of notifications to static Java methods of the class
 * kJavaClass. Each signature string must match its argument list in number, order and type, so a
 * changed parameter has to change in both and in the Java method.
 */
#include "game/services/LocalNotification.h"

#include "platform/java/JavaCall.h"

namespace kelvra::LocalNotification {

using java::JavaValue;

void showLocalNotification(const std::string& text, int delay, int requestCode, int kind, int day, int hour) {
    java::callStaticVoid(kJavaClass, "showLocalNotification", "(Ljava/lang/String;IIIII)V",
                         {JavaValue::ofString(text), JavaValue::ofInt(delay), JavaValue::ofInt(requestCode),
                          JavaValue::ofInt(kind), JavaValue::ofInt(day), JavaValue::ofInt(hour)});
}

void cancelLocalNotification(const std::string& text, int requestCode, int kind, int day) {
    // Neither delay nor hour is sent when withdrawing.
    java::callStaticVoid(kJavaClass, "cancelLocalNotification", "(Ljava/lang/String;III)V",
                         {JavaValue::ofString(text), JavaValue::ofInt(requestCode), JavaValue::ofInt(kind),
                          JavaValue::ofInt(day)});
}

}  // namespace kelvra::LocalNotification
