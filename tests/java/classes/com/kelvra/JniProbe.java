// The static methods the JNI side's tests call: each kind of argument and result, a method that
// throws, and a record of what it was given.
package com.kelvra;

public final class JniProbe {
    private JniProbe() {}

    private static int pings;
    private static String lastText = "";

    public static void ping() {
        pings++;
    }

    public static int pings() {
        return pings;
    }

    public static void remember(String text) {
        lastText = text;
    }

    public static String lastText() {
        return lastText;
    }

    /** The parts joined by the separator, repeated `times` times; upper-cased when asked. */
    public static String join(String[] parts, String separator, int times, boolean upper) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < times; i++) {
            if (i > 0) out.append('|');
            out.append(String.join(separator, parts));
        }
        return upper ? out.toString().toUpperCase() : out.toString();
    }

    /** The text's length in UTF-16 units and in code points, as units * 1000 + points. */
    public static int measure(String text) {
        return text.length() * 1000 + text.codePointCount(0, text.length());
    }

    public static boolean isEven(int value) {
        return value % 2 == 0;
    }

    public static int fail(int value) {
        throw new IllegalStateException("probe refuses " + value);
    }

    public static String nothing() {
        return null;
    }

    public static String threadName() {
        Thread thread = Thread.currentThread();
        return thread.getName() + (thread.isDaemon() ? " daemon" : "");
    }
}
