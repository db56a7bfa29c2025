/*
 * Keeps the counts of support items and chests in memory and writes the whole map back to its save
 * slot after each change. A support item is found by its position in the configuration list, which
 * gives the name its count is stored under; chests are counted directly by name. Granted chests
 * also enter a waiting list held in memory, which openChest works through one popup at a time.
 * init must run before items are used, because without settings they have no name and cannot be
 * counted.
 */
#include "game/meta/InventoryManager.h"

#include <climits>

#include "game/app/JSONParser.h"
#include "game/app/LayerManager.h"
#include "game/app/Utils.h"
#include "game/meta/ShopManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTransaction.h"
#include "game/screens/ShopPopup.h"
#include "platform/engine/Log.h"

namespace {

SaveManager& save() {
    return *SaveManager::_singleton;
}

// Reads a saved JSON object of counts; an empty text keeps `counts` as it is.
void readCounts(SaveKey key, engine::ValueMap& counts) {
    const std::string text = save().getString(key, "");
    if (text.empty()) return;
    const std::string slot = SaveManager::slotName(key);
    engine::Value parsed = JSONParser::valueFromString(text, slot);
    if (parsed.getType() != engine::Value::Type::MAP) {
        // (Text that does not parse is logged by the JSON reader.)
        if (!parsed.isNull())
            LOG_WARN("INVENTORY", "%s of the save is not a JSON object; kept the counts in memory",
                     slot.c_str());
        // Returning before the assignment is what keeps `counts` intact when the slot holds
        // something other than an object.
        return;
    }
    counts = std::move(parsed.asValueMap());
}

int countOf(const engine::ValueMap& counts, const std::string& name) {
    return Utils::getInt(counts, name, 0);
}

// Adds in a wider type and clamps to the int range, so INT_MAX + 5 stays INT_MAX instead of
// wrapping to a negative count. A negative n is allowed and subtracts.
int added(int count, int n) {
    const long long sum = static_cast<long long>(count) + n;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

InventoryManager* InventoryManager::getInstance() {
    static InventoryManager* instance = new InventoryManager();
    return instance;
}

// Clears memory only; the save slots keep their text, and a later init reads it again.
void InventoryManager::resetForTesting() {
    _config.clear();
    _itemCounts.clear();
    _chestCounts.clear();
    _pendingNames.clear();
    _pendingCounts.clear();
    _itemInfos.clear();
}

void InventoryManager::init() {
    // Waiting chests belong to this run's save: after a save reset none of them is held any more.
    _pendingNames.clear();
    // Names and counts are paired by index, so the two lists must be cleared and extended
    // together.
    _pendingCounts.clear();
    readCounts(SaveKey::SUPPORT_ITEMS, _itemCounts);
    readCounts(SaveKey::CHESTS, _chestCounts);
    // The loop below appends, so entries left from an earlier init would keep their places at the
    // front and hide the new settings.
    _itemInfos.clear();
    engine::Value config = JSONParser::valueFromFile("configs/support_items.json");
    if (!config.isNull() && config.getType() != engine::Value::Type::VECTOR) {
        LOG_WARN("INVENTORY", "configs/support_items.json is not a list; no item can be used");
    }
    _config = config.asValueVector();
    // Position i in the file becomes the settings of the SupportItem with number i. Reordering the
    // file gives items other settings, while saved counts stay with the names.
    for (size_t i = 0; i < _config.size(); ++i) _itemInfos.push_back(getItemInfo(static_cast<int>(i)));
}

// The reference points into _itemInfos and holds until init or resetForTesting clears that list.
// The static empty entry lets an unknown item return a reference too.
const SupportItemInfo& InventoryManager::getItemInfo(SupportItem item) const {
    static const SupportItemInfo empty;
    const int index = static_cast<int>(item);
    if (index < 0 || static_cast<size_t>(index) >= _itemInfos.size()) return empty;
    return _itemInfos[static_cast<size_t>(index)];
}

SupportItemInfo InventoryManager::getItemInfo(int index) const {
    SupportItemInfo info;
    if (index < 0 || static_cast<size_t>(index) >= _config.size()) return info;
    const engine::ValueMap& entry = _config[static_cast<size_t>(index)].asValueMap();
    // A missing "type" becomes -1; a number from the file is cast without a range check.
    info.type = static_cast<SupportItemEffect>(Utils::getInt(entry, "type", -1));
    info.value = Utils::getFloat(entry, "value", 0.0f);
    info.cooldown = Utils::getFloat(entry, "cooldown", 0.0f);
    info.goldCost = Utils::getInt(entry, "goldCost", 0);
    info.name = Utils::getString(entry, "name", "");
    return info;
}

int InventoryManager::getItemQuantity(SupportItem item) const {
    const std::string& name = getItemInfo(item).name;
    return name.empty() ? 0 : countOf(_itemCounts, name);
}

int InventoryManager::getChestQuantity(const std::string& name) const {
    const int count = countOf(_chestCounts, name);
    // A negative count from the save reads as no chest held.
    return count > 0 ? count : 0;
}

bool InventoryManager::addItem(SupportItem item, int n) {
    const std::string& name = getItemInfo(item).name;
    if (name.empty()) {
        // Counting it under an empty name would mix every unknown item into one count.
        LOG_WARN("INVENTORY", "support item %d is not configured; not added", static_cast<int>(item));
        return false;
    }
    _itemCounts[name] = engine::Value(added(countOf(_itemCounts, name), n));
    saveItems();
    return true;
}

// A result of 0 means either that the last one was just used or that none was held; a caller that
// needs the difference must ask getItemQuantity first.
int InventoryManager::useItem(SupportItem item) {
    const std::string& name = getItemInfo(item).name;
    const int count = name.empty() ? 0 : countOf(_itemCounts, name);
    if (count <= 0) return 0;
    _itemCounts[name] = engine::Value(count - 1);
    saveItems();
    return count - 1;
}

// Only the count is saved. After a restart the chest is still held but no longer waiting, so
// openChest will not offer it.
bool InventoryManager::addChest(const std::string& name, int n) {
    _pendingNames.push_back(name);
    _pendingCounts.push_back(n);
    _chestCounts[name] = engine::Value(added(countOf(_chestCounts, name), n));
    saveChests();
    return true;
}

// Lowers the held count only; the waiting list is left alone, which is why openChest checks both.
int InventoryManager::useChest(const std::string& name) {
    const int count = countOf(_chestCounts, name);
    if (count <= 0) return 0;
    _chestCounts[name] = engine::Value(count - 1);
    saveChests();
    return count - 1;
}

// Entries used up stay in the list until all are: counts {0, 2} give true and keep both, while {0,
// 0} clear the list and give false.
bool InventoryManager::checkQuantiyChest() {
    for (int count : _pendingCounts) {
        if (count > 0) return true;
    }
    _pendingNames.clear();
    _pendingCounts.clear();
    return false;
}

void InventoryManager::openChest() {
    for (size_t i = 0; i < _pendingNames.size(); ++i) {
        if (_pendingCounts[i] <= 0) continue;
        // A copy, because an addChest during the calls below could reallocate _pendingNames and
        // leave a reference dangling.
        const std::string name = _pendingNames[i];
        if (getChestQuantity(name) <= 0) {
            // Opened meanwhile from the shop's held chests: it is not there to open a second time.
            _pendingCounts[i] = 0;
            continue;
        }
        // Lowered before the draw, so a chest that gives nothing loses its turn in this run and is
        // not tried again without end; its saved count is untouched.
        --_pendingCounts[i];
        engine::ValueMap reward;
        {
            // The item and the chest it came from go in together: half of it would give it twice.
            SaveTransaction opening;
            // Drawn before it is taken: a chest that can give nothing stays held.
            reward = ShopManager::getInstance()->PurchaseChest(name, true);
            // An empty reward means nothing was given, so the chest is taken only when there is
            // something to show for it.
            if (!reward.empty()) useChest(name);
        }
        if (reward.empty()) {
            LOG_WARN("INVENTORY", "chest '%s' gave nothing; it is kept", name.c_str());
            continue;
        }
        reward["key"] = engine::Value(name);
        // Closed, the popup opens the next waiting chest.
        LayerManager::getInstance()->pushLayer(ShopPopup::create(reward, 1, true, false));
        // One chest per call: the remaining entries wait for the next call.
        return;
    }
}

// Writes all counts, not just the changed one, so the slot matches the map in memory after each
// call.
void InventoryManager::saveItems() const {
    save().setString(SaveKey::SUPPORT_ITEMS, JSONParser::toString(engine::Value(_itemCounts)));
}

void InventoryManager::saveChests() const {
    save().setString(SaveKey::CHESTS, JSONParser::toString(engine::Value(_chestCounts)));
}
