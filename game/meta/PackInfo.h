// One currency pack offer as the shop sells it: how it is paid and what it pays. Also the head of
// every other offer record (chests, support items, promo packs).
#pragma once

#include <string>

struct PackInfo {
    int priceType = 0;   // 0 gold, 1 gems, 2 real money (CurrencyType)
    float price = 0.0f;  // whole gold or gems when charged (truncated toward zero); dollars for real money
    std::string name;    // the offer's name: its store product id, language key and icon name
    int rewardType = 0;  // 0 gold, 1 gems
    int quantity = 0;    // how much of the reward currency it pays
};
