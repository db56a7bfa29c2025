// The save store: the player's progress in one encrypted database (data.db in the writable path),
// one row per SaveKey slot, typed reads and writes, every write committed at once. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/app/Singleton.h"
#include "game/save/SaveKey.h"

class SaveDatabase;

class SaveManager : public Singleton<SaveManager> {
public:
    // The one instance is a static object of the library; reach it as SaveManager::_singleton.
    SaveManager();
    ~SaveManager() override;

    // Start-up: notes whether data.db already existed; on a first run creates the table and writes
    // the slot defaults. A data.db that cannot be read with the save key is moved aside as
    // data.db.bad-<seconds since epoch> and a fresh save is started.
    void init();
    // Closes the database; the next operation reopens it under the writable path of that moment
    // (tests switch folders this way).
    void close();
    // True when data.db was there (and readable) when the store started.
    bool databaseExistedBefore() const { return _existedBefore; }
    // Back to a store that never opened (tests): closed, the last read's lookup state and the
    // failures already told forgotten.
    void resetForTesting();

    // Numbers are stored rounded to two decimals (1.239 reads back 1.24).
    void setInt(SaveKey key, int value);
    void setDouble(SaveKey key, double value);
    void setBool(SaveKey key, bool value);  // stored as 1 or 0
    // A missing slot gets its default written; slots 0 and 1 then read as their default, the
    // others give `defaultValue` on this first read.
    int getInt(SaveKey key, int defaultValue);  // truncated towards zero
    double getDouble(SaveKey key, double defaultValue);
    bool getBool(SaveKey key, bool defaultValue);  // true only for a stored 1

    void setString(SaveKey key, const std::string& value);
    void setString(int slot, const std::string& value);
    // A missing slot gets its default written and, when it has a default text, returns it.
    std::string getString(SaveKey key, const std::string& defaultValue);
    // The plain slot form skips defaults: a missing slot returns `defaultValue`.
    std::string getString(int slot, const std::string& defaultValue);

    // Raw bytes up to 128 KiB; a larger blob reads as missing.
    void setData(SaveKey key, const std::vector<uint8_t>& bytes);
    void setData(int slot, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> getData(SaveKey key);
    // For a missing or empty blob returns empty bytes and writes an empty blob to the slot.
    std::vector<uint8_t> getData(int slot);

    // Integer lists are stored as consecutive 32-bit little-endian words.
    void setIntVec(SaveKey key, const std::vector<int>& values);
    std::vector<int> getIntVec(SaveKey key);
    std::set<int> getIntSet(SaveKey key);
    void addInt(SaveKey key, int value);  // appends to the slot's list

    // Writes the slot's default; slots without one are left as they are.
    void setDefaultValue(SaveKey key);
    // setDefaultValue for every slot: progress with a default goes back to it, the tutorial step,
    // inventories, purchases and counters keep their values.
    void ResetSave();

    // Lower level. The table list holds the one table of the store; tests use execSql to inspect.
    bool createTables(const std::vector<std::string>& tableNames);
    bool execSql(const std::string& sql);
    bool openDb();

    // The bytes a blob read may copy: 128 KiB.
    static constexpr size_t kBlobBufferSize = 131072;

private:
    void writeReal(int slot, double value);
    void writeText(int slot, const std::string& text);
    void writeBlob(int slot, const uint8_t* bytes, size_t length);
    double readReal(int slot, double defaultValue);
    std::string readText(int slot, const std::string& defaultValue);
    size_t readBlob(int slot);  // bytes copied into _blobBuffer; 0 when missing or too long
    void writeDefaults();

    bool _existedBefore = false;
    std::unique_ptr<SaveDatabase> _database;  // the connection; closed until the first operation
    std::vector<uint8_t> _blobBuffer;         // kBlobBufferSize bytes, allocated once

    // Lookup state of the last read (the store is used from one thread, reads do not interleave).
    bool _notFound = false;
    double _defaultNumber = 0.0;
    std::string _defaultText;
    std::vector<int> _defaultIntVec;
};
