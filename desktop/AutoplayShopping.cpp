/*
 * Picks one shop purchase at a time from the wallet, the worn equipment and the item stock.
 * choose() asks the pack, chest, item and promo choosers in that order and returns the first offer
 * found; buy() then carries it out and tells whether it went through. The constructor loads the
 * draw odds and grade-up costs, which no method changes afterwards. Everything else is read afresh
 * from the managers on each call, so a choice fits only the wallet and equipment it was made for.
 */
#include "desktop/AutoplayShopping.h"

#include <algorithm>
#include <limits>

#include "desktop/AutoplayLedger.h"
#include "game/app/Commons.h"
#include "game/app/JSONParser.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kTag = "autoplay";
constexpr int kGoldPrice = 0;
constexpr int kGemPrice = 1;
// A gem is worth about a hundred gold when no gem pack sells for gold.
constexpr float kDefaultGoldPerGem = 100.0f;
// The support items the battle can buy for gold and the player keeps in stock, in the order of need.
constexpr SupportItem kStockedItems[] = {SupportItem::HEAL, SupportItem::ATTACK, SupportItem::BLOCK,
                                         SupportItem::GUIDE};

// A missing key and a null value both give the fallback. Callers pass -1 where 0 could be a real
// id, as for "type" and "itemType", so an entry without the field matches nothing.
int intOf(const engine::ValueMap& map, const char* key, int fallback = 0) {
    const auto it = map.find(key);
    return it != map.end() && !it->second.isNull() ? it->second.asInt() : fallback;
}

float floatOf(const engine::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() && !it->second.isNull() ? it->second.asFloat() : 0.0f;
}

std::string stringOf(const engine::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() ? it->second.asString() : std::string();
}

int rarityOf(const std::string& id, EquipmentType type) {
    return EquipmentManager::getInstance()->getRarityByNameType(id, type);
}

// Cuts the fraction off, so 4.99 counts as 4 and 0.99 as 0. Both the wallet checks and the rates
// go through here and so agree on what an offer costs.
int priceOf(float price) {
    return static_cast<int>(price);
}

// A daily pack comes back with the wall clock's midnight: a run that bought it would play on
// differently across midnight, so the autoplay leaves it to players.
bool onSaleToTheBot(const engine::Value& listed, PackPromo& promo) {
    // An entry with a nonzero "time" is turned down before its pack is looked up. The promo is
    // then left as the caller made it, so callers read it only after a true result.
    if (listed.getType() != engine::Value::Type::MAP || intOf(listed.asValueMap(), "time") != 0) return false;
    promo = ShopManager::getInstance()->FindPackPromo(stringOf(listed.asValueMap(), "packName"));
    return promo.typePromo != "daily";
}

}  // namespace

std::string AutoplayPurchase::text() const {
    switch (kind) {
        case Kind::CHEST:
            return "chest " + name;
        case Kind::ITEM:
            return "item " + name;
        case Kind::PACK:
            return "pack " + name;
        case Kind::PROMO:
            return "promo " + name;
        case Kind::NONE:
            break;
    }
    return "nothing";
}

AutoplayShopping::AutoplayShopping() {
    const engine::Value rates = JSONParser::valueFromFile("configs/gacha_rate.json");
    if (rates.getType() == engine::Value::Type::MAP) {
        const auto rate = rates.asValueMap().find("rate");
        if (rate != rates.asValueMap().end() && rate->second.getType() == engine::Value::Type::VECTOR) {
            for (const engine::Value& row : rate->second.asValueVector()) {
                std::vector<int> weights;
                // A row that is not a list still goes in as an empty one, because chanceOfItem
                // finds a row by its position: with row 1 malformed, row 2 must stay at index 2.
                // The empty row itself gives a chance of 0.
                if (row.getType() == engine::Value::Type::VECTOR) {
                    for (const engine::Value& w : row.asValueVector()) weights.push_back(w.asInt());
                }
                _rates.push_back(std::move(weights));
            }
        }
    }
    if (_rates.empty()) LOG_WARN(kTag, "configs/gacha_rate.json: no draw table; the bot buys no chests");
    const engine::Value upgrades = JSONParser::valueFromFile("configs/equipment_upgrade.json");
    if (upgrades.getType() == engine::Value::Type::MAP) {
        const auto rows = upgrades.asValueMap().find("grade_up");
        if (rows != upgrades.asValueMap().end() && rows->second.getType() == engine::Value::Type::VECTOR) {
            for (const engine::Value& row : rows->second.asValueVector()) {
                if (row.getType() != engine::Value::Type::MAP) continue;
                const engine::ValueMap& map = row.asValueMap();
                // The values follow the order of GradeRow's fields: currency, price, duplicates.
                // Swapping two of them would still compile, since all are ints.
                _grades.push_back({intOf(map, "currency"), intOf(map, "price"), intOf(map, "item_cost")});
            }
        }
    }
    if (_grades.empty()) LOG_WARN(kTag, "configs/equipment_upgrade.json: no grade-up rows");
}

// The pointer leads into _grades and is null for a grade without a row, so each caller tests it
// before use.
const AutoplayShopping::GradeRow* AutoplayShopping::gradeRow(int grade) const {
    return grade >= 0 && grade < static_cast<int>(_grades.size()) ? &_grades[grade] : nullptr;
}

// Spends the duplicates on paper, one grade-up after another, and ignores level, gold and gems.
// With 5 duplicates at grade 1 and costs of 2 and then 4, the first step leaves 3 and the second
// cannot be paid, so the answer is 2.
int AutoplayShopping::reachableGrade(const std::string& id, EquipmentType type) const {
    const engine::ValueMap state = EquipmentManager::getInstance()->getEquipmentSaveData(id, type);
    if (state.empty()) return -1;
    int grade = intOf(state, "grade");
    int duplicates = intOf(state, "duplicate");
    while (grade < EquipmentManager::kMaxGrade) {
        const GradeRow* row = gradeRow(grade);
        // A grade without a row costs no duplicates here, so the walk passes over it and still
        // ends at kMaxGrade.
        const int cost = row != nullptr ? row->duplicates : 0;
        if (duplicates < cost) break;
        duplicates -= cost;
        ++grade;
    }
    return grade;
}

std::string AutoplayShopping::betterItem(EquipmentType type) const {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    const std::string worn = equipment->getCurrentEquipItem(type);
    const int wornRarity = rarityOf(worn, type);
    // This is -1 when the worn item has no save data; an owned item of higher rarity then wins
    // whatever its own grade.
    const int wornReach = reachableGrade(worn, type);
    std::string best;
    int bestReach = wornReach;
    int bestRarity = wornRarity;
    for (const auto& entry : equipment->getListItem(type)) {
        const std::string& id = entry.first;
        const int reach = reachableGrade(id, type);
        const int rarity = rarityOf(id, type);
        // A candidate must beat the worn item on both counts, not just one: a rarer item that only
        // reaches the same grade stays in the bag. The worn item drops out here too, as it is no
        // rarer than itself.
        if (reach < 0 || rarity <= wornRarity || reach <= wornReach) continue;
        // The furthest reach first, then the rarest, then the id: the same choice on every run.
        const bool better = best.empty() || reach > bestReach ||
                            (reach == bestReach && rarity > bestRarity) ||
                            (reach == bestReach && rarity == bestRarity && id < best);
        if (better) {
            best = id;
            bestReach = reach;
            bestRarity = rarity;
        }
    }
    return best;
}

// Adds to the note without clearing it, so the caller may pass one that already holds text. A kind
// whose change setEquipitem turns down is neither counted nor noted.
int AutoplayShopping::wearBetterItems(std::string& bought) const {
    int changed = 0;
    for (int kind = 0; kind < kEquipmentTypeCount; ++kind) {
        const auto type = static_cast<EquipmentType>(kind);
        const std::string better = betterItem(type);
        if (better.empty() || !EquipmentManager::getInstance()->setEquipitem(better, type)) continue;
        ++changed;
        if (!bought.empty()) bought += ", ";
        bought += "wears " + better;
    }
    return changed;
}

float AutoplayShopping::chanceOfItem(const engine::ValueMap& chest, const std::string& id,
                                     EquipmentType type) const {
    // A chest without a "type" reads as -1 and so gives no item of any kind.
    if (intOf(chest, "type", -1) != static_cast<int>(type)) return 0.0f;
    const int band = intOf(chest, "rarity");
    if (band < 0 || band >= static_cast<int>(_rates.size())) return 0.0f;
    const std::vector<int>& row = _rates[band];
    const int rarity = rarityOf(id, type);
    if (rarity < 0 || rarity >= static_cast<int>(row.size())) return 0.0f;
    const size_t alike = EquipmentManager::getInstance()->getItemListByRariry(rarity, type).size();
    if (alike == 0) return 0.0f;
    // The weight is taken as a percentage and shared evenly by the items of that rarity and kind.
    // A weight of 30 with three such items gives 0.30 / 3 = 0.1 for each. The row is not scaled,
    // so its weights must add up to 100 for this to be a true chance.
    return static_cast<float>(row[rarity]) / 100.0f / static_cast<float>(alike);
}

// Names the one thing that holds up the worn item's next grade-up. An item below the top level, or
// already at the top grade, waits on nothing here, and neither does one that only lacks gold.
AutoplayShopping::Wait AutoplayShopping::waitOf(EquipmentType type) const {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    const std::string id = equipment->getCurrentEquipItem(type);
    const engine::ValueMap state = equipment->getEquipmentSaveData(id, type);
    if (state.empty()) return Wait::NONE;
    const int grade = intOf(state, "grade");
    if (intOf(state, "level") != EquipmentManager::kMaxLevel || grade >= EquipmentManager::kMaxGrade) {
        return Wait::NONE;
    }
    const GradeRow* row = gradeRow(grade);
    if (row == nullptr) return Wait::NONE;
    // Duplicates are tested before gems, so an item short of both asks for a chest first and its
    // gem wait shows only once the duplicates are there.
    if (intOf(state, "duplicate") < row->duplicates) return Wait::DUPLICATES;
    // The reserve must survive the grade-up. With 12 gems kept, a price of 20 waits at 31 gems (11
    // left) and is free to go at 32 (12 left).
    if (row->currency != kGoldPrice && Commons::getCurrentGem() - row->price < kGemsKept) return Wait::GEMS;
    return Wait::NONE;
}

int AutoplayShopping::gemsForNextGrades() const {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    int gems = 0;
    for (int kind = 0; kind < kEquipmentTypeCount; ++kind) {
        const auto type = static_cast<EquipmentType>(kind);
        const engine::ValueMap state =
            equipment->getEquipmentSaveData(equipment->getCurrentEquipItem(type), type);
        if (state.empty()) continue;
        // Steps over the gold-priced grade-ups to the first one that costs gems, adds it and
        // stops, so each kind counts once at most. If the coming steps cost gold, 10 gems and 20
        // gems, the item adds 10. Level and duplicates do not matter: the gems are set aside well
        // ahead.
        for (int grade = intOf(state, "grade"); grade < EquipmentManager::kMaxGrade; ++grade) {
            const GradeRow* row = gradeRow(grade);
            if (row != nullptr && row->currency != kGoldPrice) {
                gems += row->price;
                break;
            }
        }
    }
    return gems;
}

// Takes the lowest gold price per gem, whether or not the wallet can pay for that pack. Packs of
// 10 gems for 500 gold and 20 for 900 give 50 and 45, so a gem is worth 45. The quantity check
// also keeps a zero out of the division.
float AutoplayShopping::goldPerGem() const {
    float best = std::numeric_limits<float>::max();
    for (const engine::Value& entry : ShopManager::getInstance()->GetListPack(PackType::GEM_PACK)) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& pack = entry.asValueMap();
        const int quantity = intOf(pack, "quantity");
        if (intOf(pack, "priceType") != kGoldPrice || intOf(pack, "rewardType") != 1 || quantity <= 0)
            continue;
        best = std::min(best,
                        static_cast<float>(priceOf(floatOf(pack, "price"))) / static_cast<float>(quantity));
    }
    return best == std::numeric_limits<float>::max() ? kDefaultGoldPerGem : best;
}

// Goes below zero when the wallet holds less than the reserve: 250 gold gives -50. The comparisons
// in affords and chooseItem then refuse every price from 0 up, so callers need no check of their
// own.
int AutoplayShopping::spareGold() {
    return Commons::getCurrentGold() - kGoldKept;
}

int AutoplayShopping::spareGems() {
    return Commons::getCurrentGem() - kGemsKept;
}

bool AutoplayShopping::affords(int priceType, float price) const {
    if (priceType == kGoldPrice) return priceOf(price) <= spareGold();
    if (priceType == kGemPrice) return priceOf(price) <= spareGems();
    return false;  // real money: the desktop store has no billing
}

// An offer without a "priceType" counts as priced in gold, since the missing field reads as 0. A
// result of 0 means a free offer or a currency the bot cannot use, and chooseChest passes over
// both.
float AutoplayShopping::goldWorth(const engine::ValueMap& offer) const {
    const int price = priceOf(floatOf(offer, "price"));
    const int type = intOf(offer, "priceType");
    if (type == kGoldPrice) return static_cast<float>(price);
    if (type == kGemPrice) return static_cast<float>(price) * goldPerGem();
    return 0.0f;
}

AutoplayPurchase AutoplayShopping::choose() const {
    for (AutoplayPurchase (AutoplayShopping::*next)() const :
         {&AutoplayShopping::choosePack, &AutoplayShopping::chooseChest, &AutoplayShopping::chooseItem,
          &AutoplayShopping::choosePromo}) {
        AutoplayPurchase purchase = (this->*next)();
        if (purchase.kind != AutoplayPurchase::Kind::NONE) return purchase;
        // Saving for the gems a grade-up waits on: gold goes on nothing else meanwhile.
        if (next == &AutoplayShopping::choosePack && anyWaitsOn(Wait::GEMS)) return {};
    }
    return {};
}

bool AutoplayShopping::anyWaitsOn(Wait wait) const {
    for (int kind = 0; kind < kEquipmentTypeCount; ++kind) {
        if (waitOf(static_cast<EquipmentType>(kind)) == wait) return true;
    }
    return false;
}

// Looks for the cheapest gem the wallet can pay for, and only while a worn item's grade-up waits
// on gems. Both loops share bestRate, so a promo pack must be strictly cheaper per gem than the
// best plain pack to replace it.
AutoplayPurchase AutoplayShopping::choosePack() const {
    if (!anyWaitsOn(Wait::GEMS)) return {};
    ShopManager* shop = ShopManager::getInstance();
    AutoplayPurchase best;
    float bestRate = std::numeric_limits<float>::max();
    for (const engine::Value& entry : shop->GetListPack(PackType::GEM_PACK)) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& pack = entry.asValueMap();
        const int gems = intOf(pack, "quantity");
        const float price = static_cast<float>(priceOf(floatOf(pack, "price")));
        if (intOf(pack, "priceType") != kGoldPrice || intOf(pack, "rewardType") != 1 || gems <= 0) continue;
        if (!affords(kGoldPrice, price) || price / static_cast<float>(gems) >= bestRate) continue;
        bestRate = price / static_cast<float>(gems);
        best = {AutoplayPurchase::Kind::PACK, stringOf(pack, "name")};
    }
    // A promo pack sold for gold that holds gems is a gem pack whose other contents come free.
    for (const engine::Value& listed : shop->GetListPackPromo(true)) {
        PackPromo promo;
        if (!onSaleToTheBot(listed, promo)) continue;
        int gems = 0;
        // The two lists are read in step and only as far as the shorter one goes, so a type
        // without a quantity is ignored. Several gem rewards in one pack add up.
        for (size_t i = 0; i < promo.rewardTypes.size() && i < promo.quantities.size(); ++i) {
            if (promo.rewardTypes[i].asInt() == 1) gems += promo.quantities[i].asInt();
        }
        const float price = static_cast<float>(priceOf(promo.price));
        if (promo.priceType != kGoldPrice || gems <= 0 || !affords(kGoldPrice, price)) continue;
        // promoWorth counts the gems as well, so their value is taken out again to leave that of
        // the other contents. A pack for 1000 gold with 10 gems, worth 1400 in all at 100 gold per
        // gem, has 400 of other goods, and its gems cost (1000 - 400) / 10 = 60 each.
        const float others = promoWorth(promo.name) - static_cast<float>(gems) * goldPerGem();
        // Other contents worth more than the price would make the rate negative; it stops at 0, so
        // among such packs the first one listed stays chosen.
        const float rate = std::max(0.0f, price - others) / static_cast<float>(gems);
        if (rate < bestRate) {
            bestRate = rate;
            best = {AutoplayPurchase::Kind::PROMO, promo.name};
        }
    }
    return best;
}

int AutoplayShopping::gradeToCatchUp() const {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    const bool chestToBuy = chooseChest().kind != AutoplayPurchase::Kind::NONE;
    const bool gemsForGold = sellsGemsForGold();
    int lowest = -1;
    for (int kind = 0; kind < kEquipmentTypeCount; ++kind) {
        const auto type = static_cast<EquipmentType>(kind);
        const Wait wait = waitOf(type);
        // The two waits are judged differently. Duplicates count only while some chest can be paid
        // for now, but a gem wait counts as soon as a pack sells gems for gold, even one still too
        // dear, because the gold is then being saved for it.
        if (!(wait == Wait::DUPLICATES && chestToBuy) && !(wait == Wait::GEMS && gemsForGold)) continue;
        const int grade =
            intOf(equipment->getEquipmentSaveData(equipment->getCurrentEquipItem(type), type), "grade");
        if (lowest < 0 || grade < lowest) lowest = grade;
    }
    return lowest;
}

// Looks at what is on offer and not at the wallet. It also tells a real gem price from the default
// that goldPerGem falls back on.
bool AutoplayShopping::sellsGemsForGold() const {
    for (const engine::Value& entry : ShopManager::getInstance()->GetListPack(PackType::GEM_PACK)) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& pack = entry.asValueMap();
        if (intOf(pack, "priceType") == kGoldPrice && intOf(pack, "rewardType") == 1 &&
            intOf(pack, "quantity") > 0) {
            return true;
        }
    }
    return false;
}

AutoplayPurchase AutoplayShopping::chooseChest() const {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    const engine::ValueVector& chests = ShopManager::getInstance()->GetListChest();
    AutoplayPurchase best;
    // A kind that waits on duplicates is below the top grade, so the first suitable chest always
    // beats this starting value.
    int bestGrade = EquipmentManager::kMaxGrade;
    float bestValue = 0.0f;
    for (int kind = 0; kind < kEquipmentTypeCount; ++kind) {
        const auto type = static_cast<EquipmentType>(kind);
        if (waitOf(type) != Wait::DUPLICATES) continue;
        const std::string id = equipment->getCurrentEquipItem(type);
        const int grade = intOf(equipment->getEquipmentSaveData(id, type), "grade");
        // The item furthest behind first: the four kinds climb together.
        if (grade > bestGrade) continue;
        // Duplicates per gold of every chest of the kind, and the best of them however dear.
        float bestOfKind = 0.0f;
        // The first pass leaves out the wallet on purpose. It sets the standard for a fair price,
        // so that the second pass does not settle for a poor chest just because it is the one
        // within reach.
        for (const engine::Value& entry : chests) {
            if (entry.getType() != engine::Value::Type::MAP) continue;
            const float worth = goldWorth(entry.asValueMap());
            if (worth > 0.0f)
                bestOfKind = std::max(bestOfKind, chanceOfItem(entry.asValueMap(), id, type) / worth);
        }
        for (const engine::Value& entry : chests) {
            if (entry.getType() != engine::Value::Type::MAP) continue;
            const engine::ValueMap& chest = entry.asValueMap();
            const float worth = goldWorth(chest);
            // A worth of 0 is skipped before it can become the divisor below.
            if (worth <= 0.0f || !affords(intOf(chest, "priceType"), floatOf(chest, "price"))) continue;
            const float value = chanceOfItem(chest, id, type) / worth;
            // With half of the best as the limit, a best chest of 0.002 duplicates per gold lets
            // one of 0.0012 through and turns down one of 0.0008; the bot then keeps its gold for
            // a better chest.
            if (value <= 0.0f || value < kWorstChestShare * bestOfKind) continue;
            // Value decides only between chests for equal grades. A lower grade wins whatever its
            // value, and bestGrade moves only when a chest is taken, so a lagging item with no
            // suitable chest does not hold up the others.
            if (grade == bestGrade && value <= bestValue) continue;
            bestGrade = grade;
            bestValue = value;
            best = {AutoplayPurchase::Kind::CHEST, stringOf(chest, "name")};
        }
    }
    return best;
}

// Returns the first item in order of need that is both short in stock and cheap enough. One that
// is too dear does not stop the search, so a later item may be bought before it.
AutoplayPurchase AutoplayShopping::chooseItem() const {
    InventoryManager* inventory = InventoryManager::getInstance();
    const engine::ValueVector& offers = ShopManager::getInstance()->GetListItem();
    for (SupportItem item : kStockedItems) {
        if (inventory->getItemQuantity(item) >= kStock) continue;
        for (const engine::Value& entry : offers) {
            if (entry.getType() != engine::Value::Type::MAP) continue;
            const engine::ValueMap& offer = entry.asValueMap();
            if (intOf(offer, "itemType", -1) != static_cast<int>(item) ||
                intOf(offer, "priceType") != kGoldPrice) {
                continue;
            }
            // Stock is bought with gold to spare: at most half of what may be spent.
            const int price = priceOf(floatOf(offer, "price"));
            // With 700 gold, 400 can be spent, so an offer of 200 passes and one of 201 does not.
            // Offers priced at 0 are left alone.
            if (price > 0 && 2 * price <= spareGold())
                return {AutoplayPurchase::Kind::ITEM, stringOf(offer, "name")};
        }
    }
    return {};
}

// Adds up currency, support items and chests in gold, valuing the last two at their own shop
// prices. Anything without a matching shop offer adds nothing, which keeps the estimate low rather
// than high.
float AutoplayShopping::promoWorth(const std::string& name) const {
    ShopManager* shop = ShopManager::getInstance();
    const PackPromo promo = shop->FindPackPromo(name);
    float worth = 0.0f;
    for (size_t i = 0; i < promo.rewardTypes.size() && i < promo.quantities.size(); ++i) {
        const float quantity = static_cast<float>(promo.quantities[i].asInt());
        // Gems are converted to gold; a reward of another type counts one for one.
        worth += promo.rewardTypes[i].asInt() == 1 ? quantity * goldPerGem() : quantity;
    }
    // A support item is worth what one costs in its shop offer.
    for (size_t i = 0; i < promo.itemList.size() && i < promo.itemQuantities.size(); ++i) {
        for (const engine::Value& entry : shop->GetListItem()) {
            if (entry.getType() != engine::Value::Type::MAP) continue;
            const engine::ValueMap& offer = entry.asValueMap();
            const int each = intOf(offer, "quantity");
            if (intOf(offer, "itemType", -1) != promo.itemList[i].asInt() || each <= 0) continue;
            // The offer's price is split over the pieces it holds. If 3 pieces cost 300 gold, 2 of
            // them in the pack add 200. The first matching offer sets the price, and the break
            // keeps a second one from being added on top.
            worth += goldWorth(offer) / static_cast<float>(each) *
                     static_cast<float>(promo.itemQuantities[i].asInt());
            break;
        }
    }
    for (size_t i = 0; i < promo.chestList.size() && i < promo.chestQuantities.size(); ++i) {
        for (const engine::Value& entry : shop->GetListChest()) {
            if (entry.getType() != engine::Value::Type::MAP) continue;
            if (stringOf(entry.asValueMap(), "name") != promo.chestList[i].asString()) continue;
            worth += goldWorth(entry.asValueMap()) * static_cast<float>(promo.chestQuantities[i].asInt());
            break;
        }
    }
    return worth;
}

AutoplayPurchase AutoplayShopping::choosePromo() const {
    ShopManager* shop = ShopManager::getInstance();
    AutoplayPurchase best;
    // The limit doubles as the first score to beat, and the test below is >=, so a pack at exactly
    // 1.25 qualifies and the later of two equal packs wins. Contents worth 1500 for a price of
    // 1000 pass at 1.5; 1200 fall short at 1.2.
    float bestRatio = kPromoWorth;
    for (const engine::Value& listed : shop->GetListPackPromo(true)) {
        PackPromo promo;
        if (!onSaleToTheBot(listed, promo)) continue;
        const int price = priceOf(promo.price);
        // Leaves out free packs and those whose price is cut down to 0, and so protects the
        // division by cost.
        if (price <= 0) continue;
        if (promo.priceType == kGoldPrice) {
            if (!affords(kGoldPrice, promo.price)) continue;
        } else if (promo.priceType == kGemPrice) {
            // Gems go on a pack only when each item's next gem grade-up stays covered.
            if (price > spareGems() - gemsForNextGrades()) continue;
        } else {
            continue;  // real money: the desktop store has no billing
        }
        const float cost = promo.priceType == kGoldPrice ? static_cast<float>(price)
                                                         : static_cast<float>(price) * goldPerGem();
        const float ratio = promoWorth(promo.name) / cost;
        if (ratio >= bestRatio) {
            bestRatio = ratio;
            best = {AutoplayPurchase::Kind::PROMO, promo.name};
        }
    }
    return best;
}

bool AutoplayShopping::buy(const AutoplayPurchase& purchase, AutoplayLedger* ledger,
                           std::string& note) const {
    ShopManager* shop = ShopManager::getInstance();
    // Both balances are read before the purchase because the pack cases judge success by comparing
    // against them.
    const int gold = Commons::getCurrentGold();
    const int gems = Commons::getCurrentGem();
    // The mark has to come before the shop is called and the record after it, so that the ledger
    // sees the wallet on both sides of the purchase. A null ledger is allowed and skips the
    // bookkeeping.
    if (ledger != nullptr) ledger->mark();
    bool bought = false;
    note = purchase.text();
    switch (purchase.kind) {
        case AutoplayPurchase::Kind::CHEST: {
            const engine::ValueMap drawn = shop->PurchaseChest(purchase.name, false);
            if (ledger != nullptr) ledger->record(AutoplaySpend::CHESTS);
            // An empty result means the chest gave nothing. Only a chest that gave something is
            // counted by rarity, while the spending is recorded either way.
            bought = !drawn.empty();
            if (bought && ledger != nullptr) ledger->countChest(shop->FindChest(purchase.name).rarity);
            note += bought ? " gave " + stringOf(drawn, "name") : " gave nothing";
            break;
        }
        case AutoplayPurchase::Kind::ITEM:
            bought = shop->PurchaseItem(purchase.name);
            if (ledger != nullptr) ledger->record(AutoplaySpend::ITEMS);
            break;
        case AutoplayPurchase::Kind::PACK:
            shop->PurchasePack(purchase.name, PackType::GEM_PACK);
            if (ledger != nullptr) ledger->record(AutoplaySpend::PACKS);
            // The result is read off the wallet: a change in gold or gems counts as bought, and if
            // both stand as before the note says "refused".
            bought = Commons::getCurrentGold() != gold || Commons::getCurrentGem() != gems;
            break;
        case AutoplayPurchase::Kind::PROMO:
            shop->PurchasePromoPack(purchase.name, true);
            if (ledger != nullptr) ledger->record(AutoplaySpend::PACKS);
            bought = Commons::getCurrentGold() != gold || Commons::getCurrentGem() != gems;
            break;
        case AutoplayPurchase::Kind::NONE:
            break;
    }
    if (!bought && purchase.kind != AutoplayPurchase::Kind::NONE) note += " refused";
    return bought;
}
