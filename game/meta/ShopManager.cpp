// The shop's catalogue: reading the six files and the bought-promo map, and finding offers by name.
#include "game/meta/ShopManager.h"

#include <set>

#include "game/app/JSONParser.h"
#include "game/app/Utils.h"
#include "game/save/SaveManager.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kTag = "SHOP";
// Indexed by PackType, so the order has to follow the enum: 0 the gold file, 1 the gem file.
constexpr const char* kPackFiles[kPackTypeCount] = {"configs/gold_pack.json", "configs/gem_pack.json"};

// The "data" list of an offer file; empty (one log line) when the file has none.
engine::ValueVector offerList(const char* path) {
    const engine::Value file = JSONParser::valueFromFile(path);
    if (file.isNull()) return {};  // the JSON reader has said why
    const engine::ValueMap& map = file.asValueMap();
    auto data = map.find("data");
    // The tests run left to right: `data` is dereferenced only once it is known not to be end().
    if (file.getType() != engine::Value::Type::MAP || data == map.end() ||
        data->second.getType() != engine::Value::Type::VECTOR) {
        LOG_WARN(kTag, "%s has no \"data\" list; none of its offers is on sale", path);
        return {};
    }
    return data->second.asValueVector();
}

// The first entry whose "name" is `name`; null when none (or for an empty name).
const engine::ValueMap* findEntry(const engine::ValueVector& list, const std::string& name) {
    // An entry without a "name" reads as "", so an empty search name would otherwise match the
    // first such entry.
    if (name.empty()) return nullptr;
    for (const engine::Value& entry : list) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& map = entry.asValueMap();
        // The pointer leads into `list` and holds only while that list is unchanged; the Find
        // methods copy from it at once.
        if (Utils::getString(map, "name", "") == name) return &map;
    }
    return nullptr;
}

// Fills the fields that all offer records share through PackInfo. A missing key gives its default,
// so an entry with neither "price" nor "priceType" reads as costing 0 gold.
void fillHead(PackInfo& info, const engine::ValueMap& entry) {
    info.priceType = Utils::getInt(entry, "priceType", 0);
    info.price = Utils::getFloat(entry, "price", 0.0f);
    info.name = Utils::getString(entry, "name", "");
    info.rewardType = Utils::getInt(entry, "rewardType", 0);
    info.quantity = Utils::getInt(entry, "quantity", 0);
}

// Returns a copy, empty when the entry lacks the key: a promo pack without chests simply gets
// empty chest lists.
engine::ValueVector listAt(const engine::ValueMap& entry, const char* key) {
    auto found = entry.find(key);
    return found == entry.end() ? engine::ValueVector() : found->second.asValueVector();
}

// The listing walks "index" 1, 2, ... n: a gap or a repeat would hide a pack or show it twice.
void checkPromoIndices(const engine::ValueVector& promos) {
    std::set<int> seen;
    for (const engine::Value& entry : promos) {
        const int index = Utils::getInt(entry.asValueMap(), "index", 0);
        // With n entries, n different values within 1 to n must be exactly 1 to n, so testing
        // range and repeats also finds gaps. Of three packs, 1, 2, 2 fails at the second 2, and 1,
        // 2, 4 fails at 4. A missing "index" reads as 0 and fails too.
        if (index < 1 || index > static_cast<int>(promos.size()) || !seen.insert(index).second) {
            LOG_WARN(
                kTag,
                "configs/promo_pack.json: \"index\" %d is not one of 1 to %zu once; a pack is not listed",
                index, promos.size());
            // The first bad index ends the check, giving one warning per load; the list itself is
            // left as read.
            return;
        }
    }
}

}  // namespace

ShopManager* ShopManager::getInstance() {
    static ShopManager* instance = new ShopManager();
    return instance;
}

void ShopManager::resetForTesting() {
    for (engine::ValueVector& packs : _packs) packs.clear();
    _items.clear();
    _chests.clear();
    _promos.clear();
    _rates.clear();
    _boughtPromos.clear();
    _lastPack = PackInfo();
    _pendingGranted = false;
}

void ShopManager::init() {
    for (int type = 0; type < kPackTypeCount; ++type) _packs[type] = offerList(kPackFiles[type]);
    _items = offerList("configs/misc_pack.json");
    _chests = offerList("configs/chest.json");
    _promos = offerList("configs/promo_pack.json");
    checkPromoIndices(_promos);

    // offerList() replaces the lists above even when a file fails, but the rates are assigned only
    // on success. Without this clear, a second init() with a bad file would keep the old rows.
    _rates.clear();
    const engine::Value rates = JSONParser::valueFromFile("configs/gacha_rate.json");
    if (!rates.isNull()) {
        const engine::ValueMap& map = rates.asValueMap();
        auto rows = map.find("rate");
        if (rows == map.end() || rows->second.getType() != engine::Value::Type::VECTOR) {
            LOG_WARN(kTag, "configs/gacha_rate.json has no \"rate\" list; no chest can be drawn");
        } else {
            _rates = rows->second.asValueVector();
        }
    }

    // A save reset leaves the slot empty: nothing was bought.
    _boughtPromos.clear();
    const std::string bought = SaveManager::_singleton->getString(SaveKey::BOUGHT_PROMOS, "");
    if (!bought.empty()) {
        const std::string slot = SaveManager::slotName(SaveKey::BOUGHT_PROMOS);
        engine::Value parsed = JSONParser::valueFromString(bought, slot);
        if (parsed.getType() == engine::Value::Type::MAP) {
            _boughtPromos = std::move(parsed.asValueMap());
        } else {
            // The map was cleared above and stays empty; the save slot itself is not touched here.
            LOG_WARN(kTag, "%s of the save is not a JSON object; every pack counts as not bought",
                     slot.c_str());
        }
    }
    _lastPack = PackInfo();
    _pendingGranted = false;
}

const engine::ValueVector& ShopManager::GetListPack(PackType type) const {
    // The result is a reference, so the empty list is static in order to outlive the call.
    static const engine::ValueVector empty;
    const int index = static_cast<int>(type);
    // An enum class can hold a cast number outside its named values; such a type gets the empty
    // list, and FindPack() then finds nothing.
    return index >= 0 && index < kPackTypeCount ? _packs[index] : empty;
}

PackInfo ShopManager::FindPack(const std::string& name, PackType type) const {
    // An unknown name leaves this record at its defaults. Callers can tell by the empty `name`,
    // because findEntry() never matches an empty one; the price cannot tell them, since 0 may also
    // come from a real entry.
    PackInfo info;
    if (const engine::ValueMap* entry = findEntry(GetListPack(type), name)) fillHead(info, *entry);
    return info;
}

Chestpack ShopManager::FindChest(const std::string& name) const {
    Chestpack chest;
    if (const engine::ValueMap* entry = findEntry(_chests, name)) {
        fillHead(chest, *entry);
        // A missing "type" becomes -1, not 0, which keeps it apart from an entry that really says
        // 0.
        chest.type = Utils::getInt(*entry, "type", -1);
        chest.rarity = Utils::getInt(*entry, "rarity", 0);
    }
    return chest;
}

ItemPack ShopManager::FindItem(const std::string& name) const {
    ItemPack item;
    if (const engine::ValueMap* entry = findEntry(_items, name)) {
        fillHead(item, *entry);
        item.itemType = Utils::getInt(*entry, "itemType", 0);
    }
    return item;
}

PackPromo ShopManager::FindPackPromo(const std::string& name) const {
    PackPromo promo;
    if (const engine::ValueMap* entry = findEntry(_promos, name)) {
        fillHead(promo, *entry);
        // Its "rewardType" and "quantity" are lists; the head's single reward stays empty.
        promo.rewardType = 0;
        promo.quantity = 0;
        // Copied as they stand, without comparing lengths. "rewardType" [0, 1] with "quantity"
        // [500, 20] means 500 gold and 20 gems.
        promo.rewardTypes = listAt(*entry, "rewardType");
        promo.quantities = listAt(*entry, "quantity");
        promo.itemList = listAt(*entry, "itemList");
        promo.itemQuantities = listAt(*entry, "itemQuantity");
        promo.chestList = listAt(*entry, "chestList");
        promo.chestQuantities = listAt(*entry, "chestQuantity");
        promo.typePromo = Utils::getString(*entry, "typePromo", "");
    }
    return promo;
}

bool ShopManager::isPromoBought(const std::string& name) const {
    // Only the key counts, not the value stored under it, so a daily pack bought on an earlier day
    // is still reported as bought.
    return _boughtPromos.count(name) != 0;
}

void ShopManager::saveBoughtPromos() const {
    // Writes the whole map, so _boughtPromos has to be updated before the call. The text must
    // remain a JSON object, the one form init() accepts when it reads the slot back.
    SaveManager::_singleton->setString(SaveKey::BOUGHT_PROMOS,
                                       JSONParser::toString(engine::Value(_boughtPromos)));
}
