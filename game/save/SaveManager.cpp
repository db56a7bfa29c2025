/*
 * Turns typed gets and sets of the player's progress into single-row reads and writes of the save
 * database. Setters go through writeReal, writeText or writeBlob, which open the store on demand
 * and hand the outcome to afterWrite, where a failure is reported and a success reaches the write
 * listener. Reads leave their miss in _notFound; the getters by SaveKey then call setDefaultValue,
 * which stores the slot's first value and remembers it in the _default fields for the getter to
 * return. These fields and the one blob buffer are shared by all reads, so a result must be taken
 * before the next read starts.
 */
#include "game/save/SaveManager.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "game/save/SaveTransaction.h"
#include "platform/engine/Log.h"

namespace {

// An array of four objects, one per kind in the order bow, hat, armor, arrow. The ids must match
// the EQUIPPED_ defaults in setDefaultValue, or a new player would wear something not owned.
const char* const kStartingEquipment =
    "[{\"bow_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},"
    "{\"hat_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},"
    "{\"armor_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},"
    "{\"arrow_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}}]";
// Ten levels: the skills at indexes 0, 3 and 6 start at level 0, and the other seven at -1,
// locked.
const char* const kStartingSkillLevels = "[0,-1,-1,0,-1,-1,0,-1,-1,-1]";

// Indexed by slot number, so the order must follow SaveKey. An entry left out shifts the names
// after it and leaves a null pointer at the end, which slotName cannot turn into a string.
const char* const kSlotNames[kSaveKeyCount] = {"GOLD",
                                               "GEM",
                                               "SUPPORT_ITEMS",
                                               "EQUIPPED_BOW",
                                               "EQUIPPED_HAT",
                                               "EQUIPPED_ARMOR",
                                               "EQUIPPED_ARROW",
                                               "LAST_DAILY_REWARD_TIME",
                                               "DAILY_REWARD_DAY",
                                               "OWNED_EQUIPMENT",
                                               "LATEST_STAGE",
                                               "PLAYER_EXP",
                                               "PLAYER_LEVEL",
                                               "SKILL_LEVELS",
                                               "SKILL_POINTS",
                                               "FREE_GEMS_TODAY",
                                               "FREE_GEMS_DAY_TIME",
                                               "CHESTS",
                                               "BOUGHT_PROMOS",
                                               "DAILY_PROMO_TIME",
                                               "RESERVED_20",
                                               "FIRST_DEATH_STAGES",
                                               "BUY_ARROW_LEVEL",
                                               "FIRST_DIE_LEVEL",
                                               "PLAY_COUNT",
                                               "NOTIFICATION_REWARDS",
                                               "RESERVED_26",
                                               "TUTORIAL_STEP"};

int toSlot(SaveKey key) {
    return static_cast<int>(key);
}

// The default rules may write only where nothing is stored: a missing row, or an empty blob.
bool holdsNothing(SaveDatabase::ReadResult result) {
    // Found counts as nothing because the callers ask only after seeing length 0. TooLong and
    // Failed give false: there a row may well exist.
    return result == SaveDatabase::ReadResult::Missing || result == SaveDatabase::ReadResult::Found;
}

}  // namespace

// The one instance; constructing it publishes it as Singleton<SaveManager>::_singleton.
static SaveManager sSaveManager;

// Touches no file: the static instance is built before main, and the database is opened by the
// first call that needs it. The buffer's size is also the longest blob a read accepts.
SaveManager::SaveManager() : _database(std::make_unique<SaveDatabase>()), _blobBuffer(kBlobBufferSize) {}

SaveManager::~SaveManager() = default;

// Gives "slot 0 (GOLD)" for 0, but just "slot 28" for 28, since the overloads taking an int accept
// numbers outside SaveKey.
std::string SaveManager::slotName(int slot) {
    std::string name = "slot " + std::to_string(slot);
    if (slot >= 0 && slot < kSaveKeyCount) name += std::string(" (") + kSlotNames[slot] + ")";
    return name;
}

void SaveManager::writeDefaults() {
    // Lives to the end of the function, so the table and the rows belong to one change.
    SaveTransaction together;
    // Must come before the loop, whose writes need the table; IF NOT EXISTS makes a repeat
    // harmless.
    createTables({SaveDatabase::kTableName});
    for (int slot = 0; slot < kSaveKeyCount; ++slot) setDefaultValue(static_cast<SaveKey>(slot));
}

bool SaveManager::createTables(const std::vector<std::string>& tableNames) {
    std::string sql;
    for (const std::string& name : tableNames) {
        // A table name cannot be a bound parameter, so it is joined in as it stands: pass
        // constant, valid identifiers.
        sql += "CREATE TABLE IF NOT EXISTS " + name + " (KEY INTEGER PRIMARY KEY, VALUE);";
    }
    return execSql(sql);
}

bool SaveManager::execSql(const std::string& sql) {
    if (!openDb()) return false;
    return _database->exec(sql.c_str());
}

// ---- Writes

void SaveManager::afterWrite(int slot, bool written) {
    if (!written) {
        // The change this write belongs to is undone as a whole, and the player told once.
        if (_transactionDepth > 0) _transactionFailed = true;
        reportCannotSave();
        return;
    }
    // Called straight after the statement, so a surrounding transaction may still be undone after
    // the listener has heard of the write.
    if (_writeListener) _writeListener(slot);
}

// ---- Numbers

void SaveManager::writeReal(int slot, double value) {
    // If the store does not open, the write is dropped before afterWrite, so the listener hears
    // nothing. Otherwise 12.346 becomes 1234.6, rounds to 1235 and is stored as 12.35.
    if (!openDb()) return;
    // Two decimals, as the store always kept; rounding here, not by formatting, keeps the
    // locale's decimal separator out of it.
    afterWrite(slot, _database->writeReal(slot, std::round(value * 100.0) / 100.0));
}

double SaveManager::readReal(int slot, double defaultValue) {
    // Cleared before opening: a store that cannot open must not answer with the previous read's miss.
    _notFound = false;
    if (!openDb()) return defaultValue;
    double value = defaultValue;
    const SaveDatabase::ReadResult result = _database->readReal(slot, value);
    // A failed read is not a missing row: writing the default then would overwrite real progress.
    if (result == SaveDatabase::ReadResult::Missing) _notFound = true;
    return result == SaveDatabase::ReadResult::Found ? value : defaultValue;
}

void SaveManager::setInt(SaveKey key, int value) {
    // A double holds an int exactly, and the rounding to two decimals leaves whole numbers
    // unchanged.
    writeReal(toSlot(key), value);
}
void SaveManager::setDouble(SaveKey key, double value) {
    writeReal(toSlot(key), value);
}
void SaveManager::setBool(SaveKey key, bool value) {
    writeReal(toSlot(key), value ? 1.0 : 0.0);
}

double SaveManager::getDouble(SaveKey key, double defaultValue) {
    const double value = readReal(toSlot(key), defaultValue);
    // A missing GOLD row is stored as 5000 and 5000 is returned, whatever default the caller
    // passed. After a failed read the flag is false, so nothing is written.
    if (_notFound) {
        setDefaultValue(key);
        if (_defaultNumber != 0.0) return _defaultNumber;
    }
    return value;
}

int SaveManager::getInt(SaveKey key, int defaultValue) {
    const double value = getDouble(key, defaultValue);
    // A damaged value out of range must not become undefined behaviour in the cast.
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // NaN compares false with both limits, so it would slip past the two checks below into the
    // cast.
    if (std::isnan(value)) return defaultValue;
    if (value < kMin) return std::numeric_limits<int>::min();
    if (value > kMax) return std::numeric_limits<int>::max();
    // The cast cuts towards zero: 2.99 reads as 2.
    return static_cast<int>(value);
}

bool SaveManager::getBool(SaveKey key, bool defaultValue) {
    // Just 1 is true: a stored 2 reads as false, while 1.5 is cut to 1 by getInt and reads as
    // true.
    return getInt(key, defaultValue ? 1 : 0) == 1;
}

// ---- Texts

void SaveManager::writeText(int slot, const std::string& text) {
    if (!openDb()) return;
    afterWrite(slot, _database->writeText(slot, text));
}

std::string SaveManager::readText(int slot, const std::string& defaultValue) {
    _notFound = false;
    if (!openDb()) return defaultValue;
    std::string text;
    const SaveDatabase::ReadResult result = _database->readText(slot, text);
    if (result == SaveDatabase::ReadResult::Missing) _notFound = true;
    return result == SaveDatabase::ReadResult::Found ? text : defaultValue;
}

void SaveManager::setString(SaveKey key, const std::string& value) {
    writeText(toSlot(key), value);
}
void SaveManager::setString(int slot, const std::string& value) {
    writeText(slot, value);
}

std::string SaveManager::getString(SaveKey key, const std::string& defaultValue) {
    std::string text = readText(toSlot(key), defaultValue);
    if (_notFound) {
        setDefaultValue(key);
        if (!_defaultText.empty()) return _defaultText;
    }
    return text;
}

// Unlike the SaveKey overload, this never calls setDefaultValue: a missing row stays missing and
// the caller's default comes back.
std::string SaveManager::getString(int slot, const std::string& defaultValue) {
    return readText(slot, defaultValue);
}

// ---- Bytes and integer lists

void SaveManager::writeBlob(int slot, const uint8_t* bytes, size_t length) {
    if (!openDb()) return;
    afterWrite(slot, _database->writeBlob(slot, bytes, length));
}

SaveDatabase::ReadResult SaveManager::readBlob(int slot, size_t& length) {
    _notFound = false;
    length = 0;
    if (!openDb()) return SaveDatabase::ReadResult::Failed;
    const SaveDatabase::ReadResult result =
        _database->readBlob(slot, _blobBuffer.data(), _blobBuffer.size(), length);
    if (result == SaveDatabase::ReadResult::Missing) _notFound = true;
    // insert reports true just the first time a slot is added, so repeated reads of the same long
    // blob warn once.
    if (result == SaveDatabase::ReadResult::TooLong && _tooLongTold.insert(slot).second) {
        LOG_WARN("SAVE", "%s holds %zu bytes, more than a read takes (%zu); it reads as empty and is kept",
                 slotName(slot).c_str(), length, kBlobBufferSize);
    }
    // For TooLong, length still holds the blob's full size, needed by the warning above. Callers
    // take a length above 0 as bytes present in _blobBuffer, so it must be cleared here.
    if (result != SaveDatabase::ReadResult::Found) length = 0;
    return result;
}

void SaveManager::setData(SaveKey key, const std::vector<uint8_t>& bytes) {
    setData(toSlot(key), bytes);
}
void SaveManager::setData(int slot, const std::vector<uint8_t>& bytes) {
    writeBlob(slot, bytes.data(), bytes.size());
}

std::vector<uint8_t> SaveManager::getData(SaveKey key) {
    size_t length = 0;
    const SaveDatabase::ReadResult result = readBlob(toSlot(key), length);
    // Copied out because the next blob read reuses the buffer.
    if (length > 0) return std::vector<uint8_t>(_blobBuffer.begin(), _blobBuffer.begin() + length);
    // A blob too long to read, or a failed read, is still the player's: no default goes over it.
    if (holdsNothing(result)) setDefaultValue(key);
    return {};
}

std::vector<uint8_t> SaveManager::getData(int slot) {
    size_t length = 0;
    const SaveDatabase::ReadResult result = readBlob(slot, length);
    if (length > 0) return std::vector<uint8_t>(_blobBuffer.begin(), _blobBuffer.begin() + length);
    // Leaves an empty blob behind, so the next read finds a row instead of a miss.
    if (result == SaveDatabase::ReadResult::Missing) writeBlob(slot, nullptr, 0);
    return {};
}

void SaveManager::setIntVec(SaveKey key, const std::vector<int>& values) {
    // Little-endian words whatever the device, so a save moves between devices unchanged.
    std::vector<uint8_t> bytes(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i) {
        // Shifting the unsigned pattern keeps negative numbers intact: 258 is stored as the bytes
        // 2, 1, 0, 0 and -1 as four times 255.
        const uint32_t word = static_cast<uint32_t>(values[i]);
        for (size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    writeBlob(toSlot(key), bytes.data(), bytes.size());
}

std::vector<int> SaveManager::getIntVec(SaveKey key) {
    size_t length = 0;
    const SaveDatabase::ReadResult result = readBlob(toSlot(key), length);
    if (length == 0) {
        if (!holdsNothing(result)) return {};
        setDefaultValue(key);
        // setDefaultValue clears this list and fills it for no key, so a first read gives an empty
        // list.
        return _defaultIntVec;
    }
    // Whole words only: 10 bytes give 2 values and the last 2 bytes are ignored.
    std::vector<int> values(length / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t word = 0;
        // Widened before the shift: a byte of 128 or more moved up by 24 would overflow a signed
        // int.
        for (size_t b = 0; b < 4; ++b) word |= static_cast<uint32_t>(_blobBuffer[i * 4 + b]) << (8 * b);
        values[i] = static_cast<int>(word);
    }
    return values;
}

std::set<int> SaveManager::getIntSet(SaveKey key) {
    const std::vector<int> values = getIntVec(key);
    // Sorts the values and merges duplicates, which addInt lets into the stored list.
    return std::set<int>(values.begin(), values.end());
}

void SaveManager::addInt(SaveKey key, int value) {
    std::vector<int> values = getIntVec(key);
    // Appends without looking for the value, then the whole list is written again.
    values.push_back(value);
    setIntVec(key, values);
}

// ---- Defaults

void SaveManager::setDefaultValue(SaveKey key) {
    // Cleared first because the getters look at these fields right after the call; a 5000 left
    // from GOLD would otherwise be returned for another key.
    _defaultNumber = 0.0;
    _defaultText.clear();
    _defaultIntVec.clear();
    switch (key) {
        case SaveKey::GOLD:
            _defaultNumber = 5000;
            break;
        case SaveKey::GEM:
            _defaultNumber = 50;
            break;
        case SaveKey::EQUIPPED_BOW:
            _defaultText = "bow_01";
            break;
        case SaveKey::EQUIPPED_HAT:
            _defaultText = "hat_01";
            break;
        case SaveKey::EQUIPPED_ARMOR:
            _defaultText = "armor_01";
            break;
        case SaveKey::EQUIPPED_ARROW:
            _defaultText = "arrow_01";
            break;
        case SaveKey::OWNED_EQUIPMENT:
            _defaultText = kStartingEquipment;
            break;
        case SaveKey::SKILL_LEVELS:
            _defaultText = kStartingSkillLevels;
            break;
        default:
            break;  // the rest have no remembered default (slots 2 and 7 are the empty text)
    }
    // Zero and empty text mean "no default", so a default of 0 cannot be remembered this way. A
    // key named in neither switch writes nothing, and its row stays as it is.
    if (_defaultNumber != 0.0) {
        setDouble(key, _defaultNumber);
    } else if (!_defaultText.empty()) {
        setString(key, _defaultText);
    }
    // Counters whose default is written but not remembered, so a first read gives the caller's value.
    switch (key) {
        case SaveKey::DAILY_REWARD_DAY:
        case SaveKey::LATEST_STAGE:
        case SaveKey::PLAYER_EXP:
            setDouble(key, 0);
            break;
        // With PLAYER_LEVEL missing, getInt with a default of 3 returns 3 this once, while the row
        // now holds 1 for later reads.
        case SaveKey::PLAYER_LEVEL:
        case SaveKey::SKILL_POINTS:
            setDouble(key, 1);
            break;
        default:
            break;
    }
}

void SaveManager::ResetSave() {
    // Groups the writes into one change. They replace existing rows, and the table is expected to
    // be there already, as opening for writing creates it.
    SaveTransaction together;
    for (int slot = 0; slot < kSaveKeyCount; ++slot) setDefaultValue(static_cast<SaveKey>(slot));
}
