// The test version of the store helper: it records what the game asks, and the test makes it answer
// through the real native methods, from a Java thread of its own as the billing client does.
package com.kelvra;

import java.util.ArrayList;
import java.util.List;

public final class IapHelper {
    private IapHelper() {}

    private static final List<String> calls = new ArrayList<>();
    private static final List<String> waiting = new ArrayList<>();

    public static synchronized void init(String[] productIds) {
        calls.add("init " + String.join(",", productIds));
    }

    public static synchronized void purchase(String productId) {
        calls.add("purchase " + productId);
        // As a billing client that is not ready throws: the purchase never starts, no answer comes.
        if (productId.equals("test.broken")) throw new IllegalStateException("billing client not ready");
    }

    /** Reports each waiting purchase once; reported ones are acknowledged, as the billing client does. */
    public static void CheckPending() {
        List<String> report;
        synchronized (IapHelper.class) {
            calls.add("CheckPending");
            report = new ArrayList<>(waiting);
            waiting.clear();
        }
        onStoreThread(() -> {
            for (String productId : report) nativeOnPurchasePending(productId);
        });
    }

    // What the test drives.

    public static synchronized String takeCalls() {
        String joined = String.join("; ", calls);
        calls.clear();
        return joined;
    }

    public static synchronized void addWaiting(String productId) {
        waiting.add(productId);
    }

    public static void answerPurchase(int code) {
        onStoreThread(() -> nativeOnPurchaseUpdated(code));
    }

    public static void answerDetails(int code, String[] details) {
        onStoreThread(() -> nativeOnSkuDetailsResponse(code, details));
    }

    public static void answerBoughtBefore(int flag) {
        onStoreThread(() -> nativeOnPurchasedIAP(flag));
    }

    private static void onStoreThread(Runnable work) {
        Thread thread = new Thread(work, "store");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public static native void nativeOnSkuDetailsResponse(int code, String[] details);

    public static native void nativeOnPurchaseUpdated(int code);

    public static native void nativeOnPurchasePending(String productId);

    public static native void nativeOnPurchasedIAP(int flag);
}
