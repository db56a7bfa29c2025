// The player's support items and chests (save slots SUPPORT_ITEMS and CHESTS, JSON objects from
// name to count), the items' settings from configs/support_items.json, and the chests granted in
// this run that the screens still have to open. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "game/meta/SupportItem.h"
#include "game/meta/SupportItemInfo.h"
#include "platform/engine/Value.h"

class InventoryManager {
public:
    // Created on first call, never destroyed.
    static InventoryManager* getInstance();

    // Reads the saved counts and the item settings (start-up and after a save reset); forgets the
    // chests waiting to be opened.
    virtual void init();
    // Back to nothing read (tests): no item settings, no counts, no chest waiting.
    void resetForTesting();

    // The settings of an item; an empty one (type NONE, no name) outside the configuration.
    const SupportItemInfo& getItemInfo(SupportItem item) const;
    // Builds the settings from configuration entry `index`; empty outside the list.
    SupportItemInfo getItemInfo(int index) const;

    int getItemQuantity(SupportItem item) const;
    int getChestQuantity(const std::string& name) const;

    // Adds n of an item and saves. False, changing nothing, for an item the configuration lacks
    // (it has no name to be counted under).
    bool addItem(SupportItem item, int n);
    // Uses one: the new count, or 0 (and no change) when none is held.
    int useItem(SupportItem item);
    // Adds n chests (saved) and remembers them as waiting to be opened in this run.
    bool addChest(const std::string& name, int n);
    // Takes one chest: the new count, or 0 (and no change) when none is held.
    int useChest(const std::string& name);
    // True while a chest granted in this run waits; otherwise forgets the waiting list.
    bool checkQuantiyChest();
    // Opens the next waiting chest still held: drawn by the shop as already paid for and shown in the
    // shop's reward popup, which opens the next one when closed. A chest whose draw gives nothing is
    // kept, and the next one is tried.
    void openChest();

protected:
    InventoryManager() = default;
    virtual ~InventoryManager() = default;

private:
    void saveItems() const;
    void saveChests() const;

    engine::ValueVector _config;
    engine::ValueMap _itemCounts;
    engine::ValueMap _chestCounts;
    std::vector<std::string> _pendingNames;
    std::vector<int> _pendingCounts;
    std::vector<SupportItemInfo> _itemInfos;
};
