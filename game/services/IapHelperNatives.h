// What the store tells the game, by plain values: the exported natives of "com.kelvra.IapHelper"
// turn their Java arguments into these, and the desktop store (no VM, no Java strings) calls them
// directly. Callable from any thread: each one queues its work to the main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvra::iap::natives {

// The store's details of the products, one JSON text each; no value when the store sent none.
void skuDetailsResponse(int code, std::optional<std::vector<std::string>> details);
// The result code of the purchase in progress.
void purchaseUpdated(int code);
// A purchase of the store product `productId` that completed while nobody waited for it.
void purchasePending(std::string productId);
// Whether this account bought something before (flag not 0).
void purchasedIAP(int flag);

}  // namespace kelvra::iap::natives
