// What opening a held chest needs from the shop: the draw of a chest already paid for, and the
// popup showing what it gave. The shop fills this in; until then held chests stay unopened.
#pragma once

#include <string>

#include "platform/engine/Value.h"

class ChestOpener {
public:
    virtual ~ChestOpener() = default;
    // Draws and gives the item of one chest of that name, already paid for: the item's catalogue
    // entry plus "name" (its id), or an empty map when nothing could be drawn.
    virtual engine::ValueMap openPaidChest(const std::string& chestName) = 0;
    // Shows the reward popup for a drawn item (its map also carries "key", the chest's name).
    virtual void showChestReward(const engine::ValueMap& reward) = 0;
};
