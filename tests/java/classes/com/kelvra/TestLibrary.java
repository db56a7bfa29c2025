// Loads the game's native library for the JVM tests. Called from a class on the class path, so the
// library belongs to the application class loader, as the activity's own load does on a phone; the
// test program links the library in and names it with JNI_OnLoad_quiverline.
package com.kelvra;

public final class TestLibrary {
    private TestLibrary() {}

    public static void load() {
        System.loadLibrary("quiverline");
    }

    /** How many live Java threads carry this name (the native side's attached threads). */
    public static int threadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) count++;
        }
        return count;
    }
}
