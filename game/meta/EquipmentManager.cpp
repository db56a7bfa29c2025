/*
 * Loads the player's equipment from the save and the item catalogues from configuration, and
 * answers look-ups on both. init() has to run first: until then the catalogue and owned-item
 * look-ups find nothing. Equipped ids, owned items, catalogues and defaults are all indexed by the
 * EquipmentType value, so their orders must agree. The private look-ups return pointers into these
 * members, or null for a bad kind or unknown id, and the public methods turn null into false or an
 * empty map.
 */
#include "game/meta/EquipmentManager.h"

#include "game/app/JSONParser.h"
#include "game/save/SaveManager.h"
#include "platform/engine/Log.h"

namespace {

// A file's position is the EquipmentType value of its kind, because init() appends the catalogues
// in this order and look-ups index them by type.
const char* const kCatalogueFiles[kEquipmentTypeCount] = {"configs/bows.json", "configs/head_armors.json",
                                                          "configs/body_armors.json", "configs/arrows.json"};
const char* const kUpgradeFile = "configs/equipment_upgrade.json";
// Same order as the catalogues. setEquipitem() writes through this table while init() reads each
// slot by name, so a swapped entry would load an item under the wrong kind.
const SaveKey kEquippedSlots[kEquipmentTypeCount] = {SaveKey::EQUIPPED_BOW, SaveKey::EQUIPPED_HAT,
                                                     SaveKey::EQUIPPED_ARMOR, SaveKey::EQUIPPED_ARROW};

// A static object, so getListItem() can return a reference that outlives the call.
const engine::ValueMap& emptyMap() {
    static const engine::ValueMap empty;
    return empty;
}

// Does no range check; a type from a caller must pass isEquipmentType() first.
int index(EquipmentType type) {
    return static_cast<int>(type);
}

// Dereferenced without a test, so the SaveManager must exist before init() or any write.
SaveManager& save() {
    return *SaveManager::_singleton;
}

// The member of a map, or null when the value is not a map or has no such member.
const engine::Value* member(const engine::Value& value, const char* key) {
    // Testing the type here lets init() pass in the null value of a file that failed to load.
    if (value.getType() != engine::Value::Type::MAP) return nullptr;
    const engine::ValueMap& map = value.asValueMap();
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// One map per kind in EquipmentType order. It has to parse to an array, as init() takes it as one
// without checking.
const char* const EquipmentManager::kStartingEquipment =
    "[{\"bow_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},{\"hat_01\":{\"duplicate\":0,\"grade\":0,"
    "\"level\":0}},"
    "{\"armor_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},{\"arrow_01\":{\"duplicate\":0,\"grade\":0,"
    "\"level\":0}}]";

EquipmentManager* EquipmentManager::getInstance() {
    static EquipmentManager* instance = new EquipmentManager();
    return instance;
}

// Clears memory only; the save slots keep their text, and init() can read them again.
void EquipmentManager::resetForTesting() {
    for (std::string& id : _equipped) id.clear();
    _configs.clear();
    _defaults.clear();
    _statsUp.clear();
    _levelUp.clear();
    _gradeUp.clear();
    _owned.clear();
}

void EquipmentManager::init() {
    _equipped[index(EquipmentType::BOW)] = save().getString(SaveKey::EQUIPPED_BOW, "");
    _equipped[index(EquipmentType::ARROW)] = save().getString(SaveKey::EQUIPPED_ARROW, "");
    _equipped[index(EquipmentType::HEAD_ARMOR)] = save().getString(SaveKey::EQUIPPED_HAT, "");
    _equipped[index(EquipmentType::BODY_ARMOR)] = save().getString(SaveKey::EQUIPPED_ARMOR, "");

    const std::string owned = save().getString(SaveKey::OWNED_EQUIPMENT, "");
    // An empty slot leaves _owned as it is; the starting items are not handed out here.
    if (!owned.empty()) {
        const std::string slot = SaveManager::slotName(SaveKey::OWNED_EQUIPMENT);
        engine::Value parsed = JSONParser::valueFromString(owned, slot);
        if (parsed.getType() == engine::Value::Type::VECTOR) {
            _owned = std::move(parsed.asValueVector());
        } else {
            // Keep what the player had in memory rather than replace it by nothing.
            // (Text that does not parse is logged by the JSON reader.)
            if (!parsed.isNull())
                LOG_WARN("EQUIP", "%s of the save is not a JSON array; kept the items in memory",
                         slot.c_str());
            // Only reached with nothing in memory on a first load: any completed init() leaves at
            // least four maps in _owned, so a later bad read keeps those.
            if (_owned.empty()) _owned = JSONParser::valueFromString(kStartingEquipment).asValueVector();
        }
    }
    // Every kind has its map, so an item given to a kind the save lacks is kept, not dropped.
    while (_owned.size() < static_cast<size_t>(kEquipmentTypeCount)) _owned.emplace_back(engine::ValueMap());
    // ownedState() takes each element as a map unchecked, so anything else is replaced here. For
    // example, a saved [{bows}, 5] is padded to four elements, then the 5 becomes an empty map.
    for (engine::Value& kind : _owned) {
        if (kind.getType() != engine::Value::Type::MAP) kind = engine::Value(engine::ValueMap());
    }

    // init() can run again; without clearing, the lists would grow to eight entries and
    // isLoaded(), which wants exactly four, would fail.
    _configs.clear();
    _defaults.clear();
    for (const char* file : kCatalogueFiles) {
        engine::Value catalogue = JSONParser::valueFromFile(file);
        const engine::Value* config = member(catalogue, "config");
        const engine::Value* defaults = member(catalogue, "default");
        // A null catalogue gets no second warning, since the JSON reader has already logged it.
        if (!catalogue.isNull() && (config == nullptr || config->getType() != engine::Value::Type::MAP)) {
            LOG_WARN("EQUIP", "%s has no \"config\" map; the kind has no items", file);
        }
        // Appended even when the file gave nothing, so later kinds keep their index. The map is
        // copied because config points into catalogue, which ends with this pass of the loop.
        _configs.emplace_back(config != nullptr ? config->asValueMap() : engine::ValueMap());
        _defaults.emplace_back(defaults != nullptr ? defaults->asValueMap() : engine::ValueMap());
    }

    engine::Value upgrades = JSONParser::valueFromFile(kUpgradeFile);
    if (!upgrades.isNull() && upgrades.getType() != engine::Value::Type::MAP) {
        LOG_WARN("EQUIP", "%s is not an object; upgrades are free and nothing grows", kUpgradeFile);
    }
    // A missing file or table gives null here and an empty vector below, for which upgradeRow()
    // returns null at every grade.
    const engine::Value* statsUp = member(upgrades, "stats_up");
    const engine::Value* levelUp = member(upgrades, "level_up");
    const engine::Value* gradeUp = member(upgrades, "grade_up");
    _statsUp = statsUp != nullptr ? statsUp->asValueVector() : engine::ValueVector();
    _levelUp = levelUp != nullptr ? levelUp->asValueVector() : engine::ValueVector();
    _gradeUp = gradeUp != nullptr ? gradeUp->asValueVector() : engine::ValueVector();
}

bool EquipmentManager::isLoaded() const {
    // True after init() even if files were missing, as each still adds an entry; false before it
    // and after resetForTesting().
    return _configs.size() == static_cast<size_t>(kEquipmentTypeCount) &&
           _defaults.size() == static_cast<size_t>(kEquipmentTypeCount);
}

// The pointer leads into _configs, so do not keep it across init() or resetForTesting().
const engine::ValueMap* EquipmentManager::catalogueEntry(const std::string& id, EquipmentType type) const {
    if (!isEquipmentType(type) || !isLoaded()) return nullptr;
    const engine::ValueMap& catalogue = _configs[static_cast<size_t>(index(type))].asValueMap();
    auto it = catalogue.find(id);
    return it == catalogue.end() ? nullptr : &it->second.asValueMap();
}

const engine::ValueMap* EquipmentManager::ownedState(const std::string& id, EquipmentType type) const {
    // Checks the size of _owned rather than isLoaded(), because owned items come from the save and
    // not from the catalogues.
    if (!isEquipmentType(type) || static_cast<size_t>(index(type)) >= _owned.size()) return nullptr;
    const engine::ValueMap& kind = _owned[static_cast<size_t>(index(type))].asValueMap();
    auto it = kind.find(id);
    return it == kind.end() ? nullptr : &it->second.asValueMap();
}

engine::ValueMap* EquipmentManager::ownedState(const std::string& id, EquipmentType type) {
    // The cast picks the const overload; without it this would call itself forever. Checking first
    // also matters because operator[] below would insert an empty entry for an unknown id.
    if (static_cast<const EquipmentManager*>(this)->ownedState(id, type) == nullptr) return nullptr;
    return &_owned[static_cast<size_t>(index(type))].asValueMap()[id].asValueMap();
}

const engine::ValueMap* EquipmentManager::upgradeRow(const engine::ValueVector& rows, int grade) const {
    // The grade is the row number: with five rows, grade 4 gives the last one and grade 5 gives
    // null.
    if (grade < 0 || static_cast<size_t>(grade) >= rows.size()) return nullptr;
    if (rows[static_cast<size_t>(grade)].getType() != engine::Value::Type::MAP) return nullptr;
    return &rows[static_cast<size_t>(grade)].asValueMap();
}

void EquipmentManager::saveOwned() {
    // Writes all kinds as one text, in the array form init() reads back, so changing a single item
    // rewrites the whole slot.
    save().setString(SaveKey::OWNED_EQUIPMENT, JSONParser::toString(engine::Value(_owned)));
}

std::string EquipmentManager::getCurrentEquipItem(EquipmentType type) const {
    return isEquipmentType(type) ? _equipped[index(type)] : std::string();
}

bool EquipmentManager::setEquipitem(const std::string& id, EquipmentType type) {
    // Also rejects a bad kind, which keeps both index() uses below in range.
    if (ownedState(id, type) == nullptr) return false;
    _equipped[index(type)] = id;
    save().setString(kEquippedSlots[index(type)], id);
    return true;
}

engine::ValueMap EquipmentManager::getEquipmentSaveData(const std::string& id, EquipmentType type) const {
    const engine::ValueMap* state = ownedState(id, type);
    return state != nullptr ? *state : engine::ValueMap();
}

const engine::ValueMap& EquipmentManager::getListItem(EquipmentType type) const {
    if (!isEquipmentType(type) || !isLoaded()) return emptyMap();
    return _configs[static_cast<size_t>(index(type))].asValueMap();
}
