// What the autoplay buys in the shop between stages, as a player who wants every item at its top
// grade would: a chest of the kind whose equipped item waits for duplicates (the chest that gives
// that item's duplicates cheapest), gems for gold when a grade-up waits for gems, a stock of the
// battle's support items, and a promo pack worth more than its price (never a daily one, which
// comes back at the wall clock's midnight).
// It also wears the better item a chest gave. Purchases go through ShopManager, as the shop's
// screens make them; the visit that closes their popups is AutoplayShopVisit.
#pragma once

#include <string>
#include <vector>

#include "game/meta/EquipmentType.h"
#include "game/meta/PackType.h"
#include "game/meta/SupportItem.h"
#include "platform/engine/Value.h"

class AutoplayLedger;

struct AutoplayPurchase {
    enum class Kind { NONE, CHEST, ITEM, PACK, PROMO };
    Kind kind = Kind::NONE;
    std::string name;  // the offer's name in its shop file

    bool operator==(const AutoplayPurchase& other) const { return kind == other.kind && name == other.name; }
    // "chest bow_bronze_chest", "item misc_heal", "pack gem_pack_5", "promo supply_pack", "nothing".
    std::string text() const;
};

class AutoplayShopping {
public:
    // What the wallet keeps after any purchase: gold for arrows in the next battle, gems for revives.
    static constexpr int kGoldKept = 300;
    static constexpr int kGemsKept = 12;
    // The support items bought for gold, kept in stock at least this many of each.
    static constexpr int kStock = 2;
    // A chest is worth buying when it gives the wanted duplicate at least this share as cheaply as
    // the best chest of the kind (a gem chest the wallet cannot pay leaves a gold one).
    static constexpr float kWorstChestShare = 0.5f;
    // A promo pack is bought when what it holds that is wanted is worth this many times its price.
    static constexpr float kPromoWorth = 1.25f;

    // Reads the draw table and the grade-up rows (configs/gacha_rate.json, equipment_upgrade.json).
    AutoplayShopping();

    // The grade an owned item's duplicates can carry it to: its grade plus the grade-ups its
    // duplicates pay for, one after another (at most 5). -1 when not owned.
    int reachableGrade(const std::string& id, EquipmentType type) const;
    // The owned item the player would rather wear than the equipped one: of a higher rarity, and
    // its duplicates carry it further than the equipped item can go. Empty when none.
    std::string betterItem(EquipmentType type) const;
    // Wears the better item of each kind; `bought` gets a note of each change. Returns how many.
    int wearBetterItems(std::string& bought) const;

    // The chance in one (0 to 1) that a chest gives one copy of the item.
    float chanceOfItem(const engine::ValueMap& chest, const std::string& id, EquipmentType type) const;
    // The grade of the item furthest behind that waits on duplicates a chest the wallet can pay may
    // give, or on gems the gem packs sell for gold; -1 when none. Items above it are not levelled
    // meanwhile, so the gold goes on that chest or is saved for that pack: the kinds climb together.
    int gradeToCatchUp() const;
    // Whether a gem pack sells gems for gold.
    bool sellsGemsForGold() const;
    // The next purchase for the wallet, the equipment and the stock as they stand.
    AutoplayPurchase choose() const;
    // Buys it through ShopManager and books the wallet's change. False when nothing was bought (the
    // wallet refused, or a chest gave nothing); `note` says what came of it.
    bool buy(const AutoplayPurchase& purchase, AutoplayLedger* ledger, std::string& note) const;

    // Gems the equipped items' next gem-priced grade-ups cost together; a gem-priced promo pack
    // never eats into them.
    int gemsForNextGrades() const;
    // Gold a gem is worth: the best rate of the gold-priced gem packs.
    float goldPerGem() const;

private:
    struct GradeRow {
        int currency = 0;  // 0 gold, else gems
        int price = 0;
        int duplicates = 0;
    };
    // An equipped item at level 10 whose next grade-up waits on duplicates or gems.
    enum class Wait { NONE, DUPLICATES, GEMS };
    Wait waitOf(EquipmentType type) const;
    bool anyWaitsOn(Wait wait) const;
    const GradeRow* gradeRow(int grade) const;
    // Gold the wallet can spend / gems it can spend after what it keeps.
    static int spareGold();
    static int spareGems();
    // A chest's price in gold (gems at goldPerGem); 0 for a real-money chest.
    float goldWorth(const engine::ValueMap& chest) const;
    bool affords(int priceType, float price) const;

    AutoplayPurchase choosePack() const;
    AutoplayPurchase chooseChest() const;
    AutoplayPurchase chooseItem() const;
    AutoplayPurchase choosePromo() const;
    // What the wanted part of a promo pack is worth in gold.
    float promoWorth(const std::string& name) const;

    std::vector<std::vector<int>> _rates;  // per chest rarity, weights per item rarity
    std::vector<GradeRow> _grades;         // per grade, the grade-up to the next
};
