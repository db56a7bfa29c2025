// The shop's catalogue and the place a purchase is carried out: gold and gem packs, support items,
// equipment chests with their draw, and promotional packs (once-only, daily and always on sale), the
// bought-promo record (save slots BOUGHT_PROMOS and DAILY_PROMO_TIME) and the grant of store purchases
// that completed while nobody waited for them. Main thread only.
#pragma once

#include <string>

#include "game/meta/Chestpack.h"
#include "game/meta/ItemPack.h"
#include "game/meta/PackInfo.h"
#include "game/meta/PackPromo.h"
#include "game/meta/PackType.h"
#include "platform/engine/Value.h"

class ShopManager {
public:
    // Created on first call, never destroyed.
    static ShopManager* getInstance();

    // Reads the six shop files and the bought-promo map; clears the pending-purchase flag. Runs at
    // start-up and again after a save reset.
    virtual void init();
    // Back to nothing read (tests): an empty catalogue, nothing bought, no pack asked for.
    void resetForTesting();

    // The raw entries of a currency pack file; empty for a type outside the list.
    const engine::ValueVector& GetListPack(PackType type) const;
    // The raw entries of configs/chest.json, misc_pack.json and promo_pack.json, in file order.
    const engine::ValueVector& GetListChest() const { return _chests; }
    const engine::ValueVector& GetListItem() const { return _items; }
    const engine::ValueVector& GetListPromo() const { return _promos; }

    // The first entry of that name, or a record with its defaults (price 0, priceType 0).
    PackInfo FindPack(const std::string& name, PackType type) const;
    Chestpack FindChest(const std::string& name) const;
    ItemPack FindItem(const std::string& name) const;
    PackPromo FindPackPromo(const std::string& name) const;

    // The promo packs on sale, in "index" order, as {"packName": name, "time": seconds until the
    // daily pack is on sale again (0: on sale now)}. Once-only packs that were bought are left out;
    // with `hideDailyBoughtToday` so are daily packs bought today.
    engine::ValueVector GetListPackPromo(bool hideDailyBoughtToday) const;
    // Seconds until local midnight when a daily pack was bought today, else 0.
    int CheckTimeReset() const;

    // A currency pack: gold- and gem-priced ones are charged and paid at once (the outcome shown in
    // the message popup); real-money ones go through the store and pay when it answers.
    void PurchasePack(const std::string& name, PackType type);
    // A support item: charged and added to the inventory; false (nothing charged) for a free or
    // unknown item or when the wallet refuses.
    bool PurchaseItem(const std::string& name);
    // A chest: charged unless `free` (a held chest) and drawn. The item's catalogue entry plus
    // "name" (its id), already given to the player; an empty map, nothing charged, when the wallet
    // refused, the chest has no item to give, or (not `free`) it is not priced in gold or gems.
    engine::ValueMap PurchaseChest(const std::string& name, bool free);
    // The item rarity a chest of draw-table row `chestRarity` gives for equipment kind `type`: a draw
    // from 0 to 99 walked along the row's weights; when no item of the kind has that rarity, drawn
    // again among the row's rarities that have items, each as likely as before. -1 when none has.
    int drawItemRarity(int chestRarity, int type);
    // A promo pack, paid in gold, gems or through the store; `fromShop` has no effect. A once-only
    // pack already bought, or a daily one while it waits for midnight, is refused.
    void PurchasePromoPack(const std::string& name, bool fromShop);
    // Grants a store purchase that completed outside a purchase flow (a gem pack or a promo pack).
    void PendingPack(const std::string& name);

    // The record of the last currency pack asked for.
    const PackInfo& getLastPack() const { return _lastPack; }
    // Set when a pending store purchase was granted; the main menu reads and clears it.
    bool isPendingPurchaseGranted() const { return _pendingGranted; }
    void clearPendingPurchaseGranted() { _pendingGranted = false; }
    // Whether the promo pack has ever been bought (the bought-promo map).
    bool isPromoBought(const std::string& name) const;

protected:
    ShopManager() = default;
    virtual ~ShopManager() = default;

private:
    // Adds a promo pack's currencies, items and chests, and records it as bought (daily: with now).
    void grantPromo(const PackPromo& pack);
    void saveBoughtPromos() const;
    // What a store purchase's answer does, with the offer as it was when the purchase started.
    void finishStorePack(const PackInfo& pack, bool success, const std::string& message);
    // The store's failure messages the player is told about; the others pass quietly.
    static bool isShownStoreFailure(const std::string& message);
    void finishStorePromo(const PackPromo& pack, bool success, const std::string& message);
    // Seconds until a listed promo pack is on sale again (0: on sale now); -1 when it is not listed.
    int promoWaitSeconds(const std::string& name, const std::string& typePromo,
                         bool hideDailyBoughtToday) const;
    // Whether a chest of that kind and row can give anything at all.
    bool canDraw(int chestRarity, int type) const;
    const engine::ValueVector* rateRow(int chestRarity) const;

    engine::ValueVector _packs[kPackTypeCount];
    engine::ValueVector _items;
    engine::ValueVector _chests;
    engine::ValueVector _promos;
    engine::ValueVector _rates;  // configs/gacha_rate.json "rate": one weight row per chest rarity
    engine::ValueMap _boughtPromos;
    PackInfo _lastPack;
    bool _pendingGranted = false;
};
