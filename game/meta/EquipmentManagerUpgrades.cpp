// EquipmentManager: giving items, and level-ups and grade-ups paid from the wallet.
#include <climits>

#include "game/app/Commons.h"
#include "game/app/Utils.h"
#include "game/meta/EquipmentManager.h"
#include "game/save/SaveTransaction.h"

namespace {

// Pays `price` in the row's currency; empty on success, else the refusal's language key.
std::string pay(int currency, int price) {
    // A negative result from useGem or useGold is the refusal; 0 or more counts as paid. Only
    // currency 0 means gold, so 1 and 7 both go to gems.
    if (currency != 0) return Commons::useGem(price) < 0 ? "not_enough_resource_2" : "";
    return Commons::useGold(price) < 0 ? "not_enough_resource" : "";
}

// Picks the wallet by the same rule as pay, so canUpgradeEquipment looks at the balance that
// upgradeEquipment would draw from.
int balance(int currency) {
    return currency != 0 ? Commons::getCurrentGem() : Commons::getCurrentGold();
}

// The price of leaving `level` in a "level_up" row, or -1 when the row has none for it.
int levelPrice(const engine::ValueMap& row, int level) {
    // The list is indexed by the level being left: with prices {100, 250}, level 1 costs 250 and
    // level 2 gives -1. Callers must keep -1 apart from 0, because a negative price skips the
    // payment altogether.
    auto it = row.find("price");
    if (it == row.end()) return -1;
    const engine::ValueVector& prices = it->second.asValueVector();
    if (level < 0 || static_cast<size_t>(level) >= prices.size()) return -1;
    return prices[static_cast<size_t>(level)].asInt();
}

// A copy of the saved numbers, so a later write to the item's map does not change the values being
// worked with.
struct ItemState {
    int grade = 0;
    int level = 0;
    int duplicate = 0;
};

ItemState readState(const engine::ValueMap& state) {
    return {Utils::getInt(state, "grade", 0), Utils::getInt(state, "level", 0),
            Utils::getInt(state, "duplicate", 0)};
}

// A negative grade or level only comes from a damaged save; such an item is not upgraded (no
// table is read at a negative index and nothing is given for free).
bool upgradable(const ItemState& s) {
    // The top grade passes, since such an item can still gain levels; callers refuse its grade-up
    // themselves. A level above kMaxLevel also passes here and is dealt with by the callers.
    return s.grade >= 0 && s.level >= 0 && s.grade <= EquipmentManager::kMaxGrade;
}

}  // namespace

engine::ValueMap EquipmentManager::getDefaultEquipmentSaveData() {
    engine::ValueMap state;
    state["duplicate"] = engine::Value(0);
    state["grade"] = engine::Value(0);
    state["level"] = engine::Value(0);
    return state;
}

// The first copy creates the item and later ones only raise its duplicate count: three calls for a
// new id leave "duplicate" at 2. A type outside the four kinds adds nothing, though the save still
// runs.
void EquipmentManager::unlockOrAddItem(const std::string& id, EquipmentType type) {
    // Both tests guard the index below: NONE is -1 and would become a huge size_t, and _owned may
    // hold fewer entries than there are kinds.
    if (isEquipmentType(type) && static_cast<size_t>(static_cast<int>(type)) < _owned.size()) {
        if (engine::ValueMap* state = ownedState(id, type)) {
            // The count stops at INT_MAX, because adding 1 there would overflow a signed int.
            const int duplicates = Utils::getInt(*state, "duplicate", 0);
            (*state)["duplicate"] = engine::Value(duplicates < INT_MAX ? duplicates + 1 : duplicates);
        } else {
            _owned[static_cast<size_t>(static_cast<int>(type))].asValueMap()[id] =
                engine::Value(getDefaultEquipmentSaveData());
        }
    }
    saveOwned();
}

// Takes the same branches as upgradeEquipment without paying or writing; a rule changed in one
// must change in the other, or the answer and the result will disagree.
bool EquipmentManager::canUpgradeEquipment(const std::string& id, EquipmentType type) const {
    const engine::ValueMap* state = ownedState(id, type);
    if (state == nullptr) return false;
    const ItemState s = readState(*state);
    if (!upgradable(s)) return false;
    if (s.level < kMaxLevel) {
        const engine::ValueMap* row = upgradeRow(_levelUp, s.grade);
        // A grade without a row has no price, so neither this check nor upgradeEquipment asks for
        // money.
        if (row == nullptr) return true;
        const int price = levelPrice(*row, s.level);
        return price < 0 || balance(Utils::getInt(*row, "currency", 0)) >= price;
    }
    // A grade-up needs exactly kMaxLevel; a level beyond it is refused.
    if (s.grade >= kMaxGrade || s.level != kMaxLevel) return false;
    const engine::ValueMap* row = upgradeRow(_gradeUp, s.grade);
    if (row == nullptr) return true;
    if (s.duplicate < Utils::getInt(*row, "item_cost", 0)) return false;
    return balance(Utils::getInt(*row, "currency", 0)) >= Utils::getInt(*row, "price", 0);
}

// Each refusal returns before the item's map is written, so a failed upgrade leaves grade, level
// and duplicates as they were. The result is "success" or the language key of the refusal.
std::string EquipmentManager::upgradeEquipment(const std::string& id, EquipmentType type) {
    // The price and the upgrade it pays for go in together.
    SaveTransaction together;
    engine::ValueMap* state = ownedState(id, type);
    if (state == nullptr) return "not_enough_resource";
    const ItemState s = readState(*state);
    if (!upgradable(s)) return "not_enough_resource";
    if (s.level < kMaxLevel) {
        if (const engine::ValueMap* row = upgradeRow(_levelUp, s.grade)) {
            const int price = levelPrice(*row, s.level);
            // A price of 0 still goes through pay; only a negative one skips it.
            if (price >= 0) {
                const std::string refused = pay(Utils::getInt(*row, "currency", 0), price);
                if (!refused.empty()) return refused;
            }
        }
        (*state)["level"] = engine::Value(s.level + 1);
    } else {
        if (s.grade >= kMaxGrade || s.level != kMaxLevel) return "not_enough_resource";  // at the top
        if (const engine::ValueMap* row = upgradeRow(_gradeUp, s.grade)) {
            const int itemCost = Utils::getInt(*row, "item_cost", 0);
            // Tested before pay, so no currency is taken when duplicates are short. With item_cost
            // 3, an item with 2 duplicates stops here, and one with 5 keeps 2 after the grade-up.
            if (s.duplicate < itemCost) return "not_enough_resource_4";
            const std::string refused =
                pay(Utils::getInt(*row, "currency", 0), Utils::getInt(*row, "price", 0));
            if (!refused.empty()) return refused;
            (*state)["duplicate"] = engine::Value(s.duplicate - itemCost);
        }
        (*state)["grade"] = engine::Value(s.grade + 1);
        (*state)["level"] = engine::Value(0);
    }
    // Reached once all fields of the upgrade are set, so a new grade is not saved with the old
    // level.
    saveOwned();
    return "success";
}

// An item that is not owned or not upgradable gives an all-zero result, so 0 here can mean "no
// such upgrade" as well as "free".
EquipmentUpgradeInfo EquipmentManager::getEquipmentUpgradeInfo(const std::string& id,
                                                               EquipmentType type) const {
    EquipmentUpgradeInfo info;
    const engine::ValueMap* state = ownedState(id, type);
    if (state == nullptr) return info;
    const ItemState s = readState(*state);
    if (!upgradable(s)) return info;
    if (s.level < kMaxLevel) {
        if (const engine::ValueMap* row = upgradeRow(_levelUp, s.grade)) {
            const int price = levelPrice(*row, s.level);
            if (price >= 0) {
                info.currency = Utils::getInt(*row, "currency", 0);
                info.levelPrice = price;
            }
        }
    }
    // Comes after the level part, so an item of the top grade still shows the price of its next
    // level.
    if (s.grade >= kMaxGrade) return info;
    if (const engine::ValueMap* row = upgradeRow(_gradeUp, s.grade)) {
        info.itemCost = Utils::getInt(*row, "item_cost", 0);
        if (s.level <= kMaxLevel) {
            info.gradePrice = Utils::getInt(*row, "price", 0);
            // One currency field serves both prices: below kMaxLevel it belongs to levelPrice, at
            // kMaxLevel to gradePrice. With levels paid in gold and the grade-up in gems, it stays
            // 0 until the last level is reached.
            if (s.level == kMaxLevel) info.currency = Utils::getInt(*row, "currency", 0);
        }
    }
    return info;
}
