#include "game/save/SaveManager.h"

#include <cassert>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "game/save/SaveDatabase.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

#ifndef QUIVERLINE_SAVE_KEY
#error "QUIVERLINE_SAVE_KEY is a build setting of the game library"
#endif

namespace {

constexpr const char* kFileName = "data.db";

const char* const kStartingEquipment =
    "[{\"bow_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},"
    "{\"hat_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},"
    "{\"armor_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},"
    "{\"arrow_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}}]";
const char* const kStartingSkillLevels = "[0,-1,-1,0,-1,-1,0,-1,-1,-1]";

bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Moves `from` to `to` when it exists; true when nothing is left under `from`.
bool moveIfPresent(const std::string& from, const std::string& to) {
    if (!fileExists(from)) return true;
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

int toSlot(SaveKey key) {
    return static_cast<int>(key);
}

}  // namespace

// The one instance; constructing it publishes it as Singleton<SaveManager>::_singleton.
static SaveManager sSaveManager;

SaveManager::SaveManager() : _database(std::make_unique<SaveDatabase>()), _blobBuffer(kBlobBufferSize) {}

SaveManager::~SaveManager() = default;

void SaveManager::init() {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
    _existedBefore = fileExists(path);
    if (_existedBefore) {
        // Open now rather than at the first read, so a save that does not decrypt is moved aside
        // (and the flag cleared) before the start layer looks at the flag.
        openDb();
        return;
    }
    createTables({SaveDatabase::kTableName});
    writeDefaults();
}

void SaveManager::close() {
    _database->close();
}

void SaveManager::resetForTesting() {
    _database = std::make_unique<SaveDatabase>();  // the old connection closes with its object
    _existedBefore = false;
    _notFound = false;
    _defaultNumber = 0.0;
    _defaultText.clear();
    _defaultIntVec.clear();
}

bool SaveManager::openDb() {
    if (_database->isOpen()) return true;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
    const std::string key = QUIVERLINE_SAVE_KEY;
    SaveDatabase::OpenResult result = _database->open(path, key);
    if (result != SaveDatabase::OpenResult::Unreadable) return result == SaveDatabase::OpenResult::Ok;

    // Another key or a damaged file: keep the old bytes for a later rescue, start a fresh save.
    const std::string suffix = ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = path + suffix;
    for (int n = 2; fileExists(aside); ++n) aside = path + suffix + "." + std::to_string(n);
    // The journal files travel with the database: a stale log must not be replayed into the fresh one.
    if (!moveIfPresent(path, aside) || !moveIfPresent(path + "-wal", aside + "-wal") ||
        !moveIfPresent(path + "-shm", aside + "-shm")) {
        LOG_WARN("SAVE",
                 "data.db cannot be read with the save key and cannot be moved aside; using defaults");
        return false;
    }
    LOG_WARN("SAVE", "data.db cannot be read with the save key; moved aside as %s",
             std::filesystem::path(aside).filename().c_str());
    _existedBefore = false;
    if (_database->open(path, key) != SaveDatabase::OpenResult::Ok) return false;
    writeDefaults();
    return true;
}

void SaveManager::writeDefaults() {
    createTables({SaveDatabase::kTableName});
    for (int slot = 0; slot < kSaveKeyCount; ++slot) setDefaultValue(static_cast<SaveKey>(slot));
}

bool SaveManager::createTables(const std::vector<std::string>& tableNames) {
    std::string sql;
    for (const std::string& name : tableNames) {
        sql += "CREATE TABLE IF NOT EXISTS " + name + " (KEY INTEGER PRIMARY KEY, VALUE);";
    }
    return execSql(sql);
}

bool SaveManager::execSql(const std::string& sql) {
    if (!openDb()) return false;
    return _database->exec(sql.c_str());
}

// ---- Numbers

void SaveManager::writeReal(int slot, double value) {
    if (!openDb()) return;
    // Two decimals, as the store always kept; rounding here, not by formatting, keeps the
    // locale's decimal separator out of it.
    _database->writeReal(slot, std::round(value * 100.0) / 100.0);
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
    if (std::isnan(value)) return defaultValue;
    if (value < kMin) return std::numeric_limits<int>::min();
    if (value > kMax) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

bool SaveManager::getBool(SaveKey key, bool defaultValue) {
    return getInt(key, defaultValue ? 1 : 0) == 1;
}

// ---- Texts

void SaveManager::writeText(int slot, const std::string& text) {
    if (!openDb()) return;
    _database->writeText(slot, text);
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

std::string SaveManager::getString(int slot, const std::string& defaultValue) {
    return readText(slot, defaultValue);
}

// ---- Bytes and integer lists

void SaveManager::writeBlob(int slot, const uint8_t* bytes, size_t length) {
    if (!openDb()) return;
    _database->writeBlob(slot, bytes, length);
}

size_t SaveManager::readBlob(int slot) {
    _notFound = false;
    if (!openDb()) return 0;
    size_t length = 0;
    const SaveDatabase::ReadResult result =
        _database->readBlob(slot, _blobBuffer.data(), _blobBuffer.size(), length);
    if (result == SaveDatabase::ReadResult::Missing) _notFound = true;
    return result == SaveDatabase::ReadResult::Found ? length : 0;
}

void SaveManager::setData(SaveKey key, const std::vector<uint8_t>& bytes) {
    setData(toSlot(key), bytes);
}
void SaveManager::setData(int slot, const std::vector<uint8_t>& bytes) {
    writeBlob(slot, bytes.data(), bytes.size());
}

std::vector<uint8_t> SaveManager::getData(SaveKey key) {
    const size_t length = readBlob(toSlot(key));
    if (length > 0) return std::vector<uint8_t>(_blobBuffer.begin(), _blobBuffer.begin() + length);
    setDefaultValue(key);
    return {};
}

std::vector<uint8_t> SaveManager::getData(int slot) {
    const size_t length = readBlob(slot);
    if (length > 0) return std::vector<uint8_t>(_blobBuffer.begin(), _blobBuffer.begin() + length);
    writeBlob(slot, nullptr, 0);
    return {};
}

void SaveManager::setIntVec(SaveKey key, const std::vector<int>& values) {
    // Little-endian words whatever the device, so a save moves between devices unchanged.
    std::vector<uint8_t> bytes(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i) {
        const uint32_t word = static_cast<uint32_t>(values[i]);
        for (size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    writeBlob(toSlot(key), bytes.data(), bytes.size());
}

std::vector<int> SaveManager::getIntVec(SaveKey key) {
    const size_t length = readBlob(toSlot(key));
    if (length == 0) {
        setDefaultValue(key);
        return _defaultIntVec;
    }
    std::vector<int> values(length / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t word = 0;
        for (size_t b = 0; b < 4; ++b) word |= static_cast<uint32_t>(_blobBuffer[i * 4 + b]) << (8 * b);
        values[i] = static_cast<int>(word);
    }
    return values;
}

std::set<int> SaveManager::getIntSet(SaveKey key) {
    const std::vector<int> values = getIntVec(key);
    return std::set<int>(values.begin(), values.end());
}

void SaveManager::addInt(SaveKey key, int value) {
    std::vector<int> values = getIntVec(key);
    values.push_back(value);
    setIntVec(key, values);
}

// ---- Defaults

void SaveManager::setDefaultValue(SaveKey key) {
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
        case SaveKey::PLAYER_LEVEL:
        case SaveKey::SKILL_POINTS:
            setDouble(key, 1);
            break;
        default:
            break;
    }
}

void SaveManager::ResetSave() {
    for (int slot = 0; slot < kSaveKeyCount; ++slot) setDefaultValue(static_cast<SaveKey>(slot));
}
