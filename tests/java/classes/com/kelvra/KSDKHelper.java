// The notification helper class for the JVM tests: it records what the game schedules and
// withdraws, and opens a recorded notification the way the app's class does when the player taps
// it, by calling the game's native for its kind on a thread of its own.
package com.kelvra;

import java.util.ArrayList;
import java.util.List;

public class KSDKHelper {
    private static final class Scheduled {
        final String text;
        final int delay;
        final int requestCode;
        final int kind;
        final int day;
        final int hour;

        Scheduled(String text, int delay, int requestCode, int kind, int day, int hour) {
            this.text = text;
            this.delay = delay;
            this.requestCode = requestCode;
            this.kind = kind;
            this.day = day;
            this.hour = hour;
        }
    }

    private static final List<Scheduled> scheduled = new ArrayList<>();
    private static int withdrawn = 0;

    public static synchronized void showLocalNotification(String text, int delay, int requestCode, int kind, int day, int hour) {
        scheduled.removeIf(n -> n.requestCode == requestCode && n.kind == kind);
        scheduled.add(new Scheduled(text, delay, requestCode, kind, day, hour));
    }

    public static synchronized void cancelLocalNotification(String text, int requestCode, int kind, int day) {
        if (scheduled.removeIf(n -> n.requestCode == requestCode && n.kind == kind)) withdrawn++;
    }

    // What the tests read back.
    public static synchronized int scheduledCount() {
        return scheduled.size();
    }

    public static synchronized int withdrawnCount() {
        return withdrawn;
    }

    // The text of the scheduled notification with that code and kind; null when there is none.
    public static synchronized String scheduledText(int requestCode, int kind) {
        for (Scheduled n : scheduled) {
            if (n.requestCode == requestCode && n.kind == kind) return n.text;
        }
        return null;
    }

    public static synchronized void clear() {
        scheduled.clear();
        withdrawn = 0;
    }

    // The player taps the notification with that code and kind: false when none is scheduled.
    public static boolean open(int requestCode, int kind) throws InterruptedException {
        Scheduled tapped = null;
        synchronized (KSDKHelper.class) {
            for (Scheduled n : scheduled) {
                if (n.requestCode == requestCode && n.kind == kind) tapped = n;
            }
        }
        if (tapped == null) return false;
        final Scheduled n = tapped;
        Thread tap = new Thread(() -> {
            switch (n.kind) {
                case 1:
                    nativeAddRewardPNWeekend(n.requestCode);
                    break;
                case 2:
                    nativeAddRewardPNDay(n.requestCode, n.day);
                    break;
                case 3:
                    nativeAddRewardPNHour(n.requestCode);
                    break;
                default:
                    nativeAddRewardPN(n.requestCode);
                    break;
            }
        });
        tap.start();
        tap.join();
        return true;
    }

    // The local day changed, told from a thread of the Java side.
    public static void resetTime() throws InterruptedException {
        Thread change = new Thread(KSDKHelper::nativeResetTime);
        change.start();
        change.join();
    }

    public static native void nativeAddRewardPNDay(int requestCode, int day);

    public static native void nativeAddRewardPNWeekend(int requestCode);

    public static native void nativeAddRewardPNHour(int requestCode);

    public static native void nativeAddRewardPN(int requestCode);

    public static native void nativeResetTime();
}
