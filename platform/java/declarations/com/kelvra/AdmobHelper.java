// The advertising helper of the Android application, as the game's native library sees it: the
// static methods the library calls and the native methods it exports. The build turns the natives
// into com_kelvra_AdmobHelper.h (javac -h), which the library's exports include, so a native whose
// C++ signature differs from this file does not compile. The application's own class, with its ad
// SDK, keeps exactly these names and signatures. Every native may be called on any thread.
package com.kelvra;

public final class AdmobHelper {
    private AdmobHelper() {}

    /** Starts the ad SDK; its readiness comes back through nativeOnInitialized. */
    public static void init() {}

    /** Sets up the banner on this ad unit; loads are asked separately. */
    public static void initBanner(String unitId) {}

    /** Asks for a banner; the answer comes through nativeOnBannerLoaded. */
    public static void loadBanner() {}

    public static void showBanner() {}

    public static void hideBanner() {}

    /** The quit banner: the same as the banner, on a unit of its own. */
    public static void initQuitBanner(String unitId) {}

    public static void loadQuitBanner() {}

    public static void showQuitBanner() {}

    public static void hideQuitBanner() {}

    /** Sets up one interstitial slot per unit id, in slot order. */
    public static void initInterstitials(String[] unitIds) {}

    /** Asks for the slot's interstitial; the answer comes through nativeOnInterstitialLoaded. */
    public static void loadInterstitial(int slot) {}

    /** Shows the slot's loaded interstitial; its close comes through nativeOnInterstitialClosed. */
    public static void showInterstitial(int slot) {}

    /** Sets up one rewarded-video slot per unit id, in slot order. */
    public static void initRewardeds(String[] unitIds) {}

    /** Asks for the slot's rewarded video; the answer comes through nativeOnRewardedLoaded. */
    public static void loadRewarded(int slot) {}

    /** Shows the slot's loaded rewarded video; its close comes through nativeOnRewardedClosed. */
    public static void showRewarded(int slot) {}

    /** The device's memory in megabytes. */
    public static int getMemoryInMb() {
        return 0;
    }

    /** The ad SDK is ready. */
    public static native void nativeOnInitialized();

    /** A banner load ended: result 1 loaded, anything else failed. */
    public static native void nativeOnBannerLoaded(int result);

    /** A quit banner load ended: result 1 loaded, anything else failed. */
    public static native void nativeOnQuitBannerLoaded(int result);

    /** The slot's interstitial load ended: result 1 loaded, anything else failed. */
    public static native void nativeOnInterstitialLoaded(int slot, int result);

    /** The slot's interstitial was closed. */
    public static native void nativeOnInterstitialClosed(int slot);

    /** The slot's rewarded-video load ended: result 1 loaded, anything else failed. */
    public static native void nativeOnRewardedLoaded(int slot, int result);

    /** The slot's rewarded video was closed: reward 1 when it was watched to the end, else 0. */
    public static native void nativeOnRewardedClosed(int slot, int reward);
}
