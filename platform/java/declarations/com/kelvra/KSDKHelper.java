// The notification helper class of the Android application, as the game library sees it: the two
// static methods the library calls to schedule and withdraw local notifications, and the natives
// it exports for the Java side to call when the player opens one or the day changes. The build
// generates the natives' C header from this file, so their C++ signatures cannot drift.
package com.kelvra;

public class KSDKHelper {
    // Shows `text` `delay` seconds from now (on the day it falls on, at `hour` o'clock local time).
    // `kind`: 1 weekend, 2 one of the day-numbered series, 3 daily; `day` is the series' day number.
    public static void showLocalNotification(String text, int delay, int requestCode, int kind, int day, int hour) {
    }

    // Withdraws the notification planned with these values.
    public static void cancelLocalNotification(String text, int requestCode, int kind, int day) {
    }

    // The player opened a notification: a day-series one, a weekend one, a daily one, an update one.
    public static native void nativeAddRewardPNDay(int requestCode, int day);

    public static native void nativeAddRewardPNWeekend(int requestCode);

    public static native void nativeAddRewardPNHour(int requestCode);

    public static native void nativeAddRewardPN(int requestCode);

    // The local day changed.
    public static native void nativeResetTime();
}
