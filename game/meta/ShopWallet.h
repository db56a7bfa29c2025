// How the shop takes and pays gold and gems: a price is charged in whole gold or gems (truncated
// toward zero), and a price or an amount that would turn a charge into a payment (or a reward into
// a charge) is refused instead. Main thread only.
#pragma once

namespace ShopWallet {

// The currencies a shop price or reward is counted in (a pack's priceType / rewardType).
constexpr int kGold = 0;
constexpr int kGems = 1;
constexpr int kRealMoney = 2;

// The whole gold or gems a price charges (9.99 charges 9); -1 for a price that cannot be charged
// (negative, not a number, or past the wallet's range).
int wholePrice(float price);
// Charges the price in gold (kGold) or gems (kGems); false, taking nothing, when the wallet refuses,
// the price cannot be charged or the currency is neither.
bool charge(int currency, float price);
// Whether `quantity` of gold (kGold) or gems (kGems) can be added: a positive amount the balance
// has room for.
bool canReceive(int currency, int quantity);
// Adds `quantity` of gold or gems; false, adding nothing, when canReceive says no.
bool receive(int currency, int quantity);

}  // namespace ShopWallet
