// The test version of the advertising helper: it records what the game asks (unit ids included),
// and the test makes it answer through the real native methods, from a Java thread of its own as
// the ad SDK's callbacks do.
package com.kelvra;

import java.util.ArrayList;
import java.util.List;

public final class AdmobHelper {
    private AdmobHelper() {}

    private static final List<String> calls = new ArrayList<>();
    private static int memoryMb = 2048;

    public static synchronized void init() {
        calls.add("init");
    }

    public static synchronized void initBanner(String unitId) {
        calls.add("initBanner " + unitId);
    }

    public static synchronized void loadBanner() {
        calls.add("loadBanner");
    }

    public static synchronized void showBanner() {
        calls.add("showBanner");
    }

    public static synchronized void hideBanner() {
        calls.add("hideBanner");
    }

    public static synchronized void initQuitBanner(String unitId) {
        calls.add("initQuitBanner " + unitId);
    }

    public static synchronized void loadQuitBanner() {
        calls.add("loadQuitBanner");
    }

    public static synchronized void showQuitBanner() {
        calls.add("showQuitBanner");
    }

    public static synchronized void hideQuitBanner() {
        calls.add("hideQuitBanner");
    }

    public static synchronized void initInterstitials(String[] unitIds) {
        calls.add("initInterstitials " + String.join(",", unitIds));
    }

    public static synchronized void loadInterstitial(int slot) {
        calls.add("loadInterstitial " + slot);
    }

    public static synchronized void showInterstitial(int slot) {
        calls.add("showInterstitial " + slot);
    }

    public static synchronized void initRewardeds(String[] unitIds) {
        calls.add("initRewardeds " + String.join(",", unitIds));
    }

    public static synchronized void loadRewarded(int slot) {
        calls.add("loadRewarded " + slot);
    }

    public static synchronized void showRewarded(int slot) {
        calls.add("showRewarded " + slot);
    }

    public static synchronized int getMemoryInMb() {
        calls.add("getMemoryInMb");
        return memoryMb;
    }

    // What the test drives.

    public static synchronized String takeCalls() {
        String joined = String.join("; ", calls);
        calls.clear();
        return joined;
    }

    public static synchronized void setMemoryInMb(int megabytes) {
        memoryMb = megabytes;
    }

    public static void answerInitialized() {
        onSdkThread(AdmobHelper::nativeOnInitialized);
    }

    public static void answerBannerLoaded(int result) {
        onSdkThread(() -> nativeOnBannerLoaded(result));
    }

    public static void answerInterstitialLoaded(int slot, int result) {
        onSdkThread(() -> nativeOnInterstitialLoaded(slot, result));
    }

    public static void answerInterstitialClosed(int slot) {
        onSdkThread(() -> nativeOnInterstitialClosed(slot));
    }

    public static void answerRewardedLoaded(int slot, int result) {
        onSdkThread(() -> nativeOnRewardedLoaded(slot, result));
    }

    public static void answerRewardedClosed(int slot, int reward) {
        onSdkThread(() -> nativeOnRewardedClosed(slot, reward));
    }

    private static void onSdkThread(Runnable work) {
        Thread thread = new Thread(work, "ads");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public static native void nativeOnInitialized();

    public static native void nativeOnBannerLoaded(int result);

    public static native void nativeOnQuitBannerLoaded(int result);

    public static native void nativeOnInterstitialLoaded(int slot, int result);

    public static native void nativeOnInterstitialClosed(int slot);

    public static native void nativeOnRewardedLoaded(int slot, int result);

    public static native void nativeOnRewardedClosed(int slot, int reward);
}
