/*
 * Turns offer prices and rewards into changes of the Commons balances, refusing bad input before a
 * balance is touched.
 */
#include "game/meta/ShopWallet.h"

#include <climits>
#include <cmath>

#include "game/app/Commons.h"

namespace ShopWallet {

int wholePrice(float price) {
    // A negative price would be charged as a payment to the player.
    if (!(price >= 0.0f) || price >= static_cast<float>(INT_MAX)) return -1;
    // The range check above makes this cast well defined, since every float left fits an int.
    return static_cast<int>(std::trunc(price));
}

bool charge(int currency, float price) {
    const int amount = wholePrice(price);
    if (amount < 0) return false;
    if (currency == kGold) return Commons::useGold(amount) >= 0;
    if (currency == kGems) return Commons::useGem(amount) >= 0;
    return false;
}

bool canReceive(int currency, int quantity) {
    if (quantity <= 0) return false;
    // Subtracting on the INT_MAX side avoids overflow: to add 10, a balance of INT_MAX - 10 passes
    // and one higher fails.
    if (currency == kGold) return Commons::getCurrentGold() <= INT_MAX - quantity;
    if (currency == kGems) return Commons::getCurrentGem() <= INT_MAX - quantity;
    return false;
}

bool receive(int currency, int quantity) {
    if (!canReceive(currency, quantity)) return false;
    if (currency == kGold) {
        Commons::addGold(quantity);
    } else {
        Commons::addGem(quantity);
    }
    return true;
}

}  // namespace ShopWallet
