// The save store: the player's progress in one encrypted database (data.db in the writable path),
// one row per SaveKey slot, typed reads and writes, each committed at once or with the others of
// its SaveTransaction. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/app/Singleton.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SaveKey.h"

class SaveManager : public Singleton<SaveManager> {
public:
    // The one instance is a static object of the library; reach it as SaveManager::_singleton.
    SaveManager();
    ~SaveManager() override;

    // Start-up: notes whether data.db already existed, opens it and checks every page; on a first
    // run writes the slot defaults. A data.db that cannot be read with the save key, or has a
    // damaged page, is moved aside as data.db.bad-<seconds since epoch> and a fresh save is
    // started. A data.db that can be read but not written is played from memory; one that cannot
    // be opened at all gives the first-run values, from memory. Either way nothing is saved this
    // run (canSave() is false), and the file is not tried again until the next start.
    void init();
    // Closes the database; the next operation opens it again under the writable path of that
    // moment (tests switch folders this way). An open transaction is undone.
    void close();
    // True when data.db was there (and readable) when the store started.
    bool databaseExistedBefore() const { return _existedBefore; }
    // Back to a store that never opened (tests): closed, the last read's lookup state, the
    // failures already told and every handler forgotten.
    void resetForTesting();

    // Whether what the game writes reaches data.db: false when the store plays from memory (a
    // read-only folder or file, a save that cannot be opened) or after the disk refused a write.
    bool canSave() const { return _canSave; }
    // Runs `handler` once, the first time this run the store finds that progress cannot be saved
    // (at once when it already knows). The start-up shows a message with it.
    void whenCannotSave(std::function<void()> handler);

    // Copies the write-ahead log into data.db and empties it, so the file alone holds every
    // committed write (the game's end, going to the background). Skipped inside a transaction.
    void checkpoint();

    // Related writes as one: nothing between beginTransaction and the matching endTransaction is
    // in the file until the outermost end commits it, and when one of those writes failed the
    // whole change is undone. Calls nest; use SaveTransaction rather than calling these directly.
    void beginTransaction();
    void endTransaction();
    // Open transactions (nesting counted); 0 outside one.
    int transactionDepth() const { return _transactionDepth; }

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

    // Raw bytes up to 128 KiB; a larger blob reads as empty and is left as it is (one log line).
    void setData(SaveKey key, const std::vector<uint8_t>& bytes);
    void setData(int slot, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> getData(SaveKey key);
    // For a missing slot returns empty bytes and writes an empty blob to the slot.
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

    // "slot 9 (OWNED_EQUIPMENT)": how log lines about a slot name it.
    static std::string slotName(int slot);
    static std::string slotName(SaveKey key) { return slotName(static_cast<int>(key)); }

    // Lower level. The table list holds the one table of the store; tests use execSql to inspect.
    bool createTables(const std::vector<std::string>& tableNames);
    bool execSql(const std::string& sql);
    bool openDb();

    // Called after each write has been handed to the database (tests kill the process there).
    void setWriteListenerForTesting(std::function<void(int slot)> listener);

    // The bytes a blob read may copy: 128 KiB.
    static constexpr size_t kBlobBufferSize = 131072;

private:
    void writeReal(int slot, double value);
    void writeText(int slot, const std::string& text);
    void writeBlob(int slot, const uint8_t* bytes, size_t length);
    void afterWrite(int slot, bool written);
    double readReal(int slot, double defaultValue);
    std::string readText(int slot, const std::string& defaultValue);
    // Copies the blob into _blobBuffer and sets `length`; length 0 unless Found.
    SaveDatabase::ReadResult readBlob(int slot, size_t& length);
    void writeDefaults();

    // The ways a start goes on when data.db does not simply open (SaveManagerOpen.cpp).
    bool startAfresh(const std::string& path, SaveDatabase::OpenResult why);
    bool playFromMemory(bool copyFile, const std::string& reason);
    void reportCannotSave();

    bool _existedBefore = false;
    std::unique_ptr<SaveDatabase> _database;  // the connection; closed until the first operation
    std::vector<uint8_t> _blobBuffer;         // kBlobBufferSize bytes, allocated once

    // The defaults were written while opening (a fresh save or first-run values in memory).
    bool _startedAfresh = false;
    bool _canSave = true;
    bool _cannotSaveTold = false;
    std::function<void()> _cannotSaveHandler;

    int _transactionDepth = 0;
    bool _transactionOpen = false;    // BEGIN succeeded for the outermost level
    bool _transactionFailed = false;  // a write inside it failed: the whole change is undone

    std::function<void(int)> _writeListener;
    std::set<int> _tooLongTold;  // slots whose over-long blob was logged

    // Lookup state of the last read (the store is used from one thread, reads do not interleave).
    bool _notFound = false;
    double _defaultNumber = 0.0;
    std::string _defaultText;
    std::vector<int> _defaultIntVec;
};
