// The store purchases helper of the Android application, as the game's native library sees it: the
// static methods the library calls and the native methods it exports. The build turns the natives
// into com_kelvra_IapHelper.h (javac -h), which the library's exports include, so a native whose
// C++ signature differs from this file does not compile. The application's own class, with its
// billing client, keeps exactly these names and signatures.
package com.kelvra;

public final class IapHelper {
    private IapHelper() {}

    /** Hands the store the product list: "<store id>-1" for a non-consumable product, "-0" else. */
    public static void init(String[] productIds) {}

    /** Starts the purchase of one store product; the answer comes through nativeOnPurchaseUpdated. */
    public static void purchase(String productId) {}

    /** Asks the store for purchases waiting to be granted (each comes as nativeOnPurchasePending). */
    public static void CheckPending() {}

    /** The store's details of the products, one JSON text each; details null when none came. */
    public static native void nativeOnSkuDetailsResponse(int code, String[] details);

    /** The result code of the purchase in progress (0 and 9 are successes). */
    public static native void nativeOnPurchaseUpdated(int code);

    /** A purchase of this store product completed while the game was not waiting for it. */
    public static native void nativeOnPurchasePending(String productId);

    /** Whether this account bought something before (flag not 0). */
    public static native void nativeOnPurchasedIAP(int flag);
}
