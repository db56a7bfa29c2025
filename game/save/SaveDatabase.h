// The save store's encrypted connection: opening with the cipher settings and the key, the probe
// read and the whole-file check, the read-only and in-memory fall-backs, the one table, the cached
// insert-or-replace and select statements bound per use, transactions and the log checkpoint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class SaveDatabase {
public:
    enum class OpenResult {
        Ok,          // open for reading and writing
        ReadOnly,    // open, readable and checked, but nothing can be written to the file
        Failed,      // no connection: the file cannot be opened or created
        Unreadable,  // the file is there but does not decrypt with this key (or is not a database)
        Damaged,     // it decrypts, but the whole-file check found a damaged page
    };
    enum class ReadResult { Found, Missing, TooLong, Failed };

    // The one table of the store; a constant, never outside input.
    static constexpr const char* kTableName = "DATA";

    SaveDatabase() = default;
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Opens (creating when missing), selects the cipher, keys, probes with a read and, unless told
    // not to, checks every page of the file. A file that can be read but not written (a read-only
    // folder or file) is opened read-only. The connection is closed again for Failed, Unreadable
    // and Damaged; `problem` then says why in a few words.
    OpenResult open(const std::string& path, const std::string& key, bool checkWholeFile = true);
    // A private database in memory with the empty table: the store's stand-in when the file cannot
    // be written. False only when even that fails (no memory).
    bool openInMemory();
    void close();
    bool isOpen() const { return _db != nullptr; }
    // False for a read-only file; true for the file opened for writing and for memory.
    bool isWritable() const { return _db != nullptr && !_readOnly; }
    bool isInMemory() const { return _inMemory; }
    // Why the last open did not give a writable file, in a few words (an SQLite message).
    const std::string& problem() const { return _problem; }

    // Every page of the file read and checked; false, with `problem` set, when a page is damaged.
    // Failures that say nothing about the file's pages (no memory, a busy file) count as passed.
    bool checkWholeFile();
    // Copies every row of this database into `target` (one transaction there).
    bool copyRowsTo(SaveDatabase& target);

    // Runs statements without parameters; false (logged once) on failure.
    bool exec(const char* sql);

    // Writes return false on failure; `lastErrorCode()` then holds the SQLite result code.
    bool writeReal(int slot, double value);
    bool writeText(int slot, const std::string& text);
    bool writeBlob(int slot, const uint8_t* bytes, size_t length);  // length 0 stores an empty blob
    int lastErrorCode() const { return _lastError; }

    ReadResult readReal(int slot, double& value);
    ReadResult readText(int slot, std::string& text);
    // Copies the blob into `buffer`; a blob longer than `capacity` reads as TooLong, with its
    // length in `length` and nothing copied.
    ReadResult readBlob(int slot, uint8_t* buffer, size_t capacity, size_t& length);

    // One transaction around several writes: nothing of it is in the file until commit.
    bool begin();
    bool commit();
    void rollback();

    // Copies the write-ahead log into the database file and empties it, so data.db alone holds
    // every committed write. False when the log could not be emptied (a read still open).
    bool checkpoint();

    enum Failure : unsigned {
        kOpenFailed = 1u << 0,
        kSetupFailed = 1u << 1,
        kPrepareFailed = 1u << 2,
        kWriteFailed = 1u << 3,
        kReadFailed = 1u << 4,
        kExecFailed = 1u << 5,
        kCommitFailed = 1u << 6,
        kCheckpointFailed = 1u << 7,
    };
    // One line per kind of failure for the life of the connection object, so a broken disk does
    // not flood the log. `code` is an SQLite result code.
    void logOnce(Failure kind, const char* what, int code);

private:
    // The open steps after sqlite3_open_v2 succeeded.
    OpenResult setUp(const std::string& key, bool checkWholeFile);
    // Opens `name` with `flags`; on failure closes and returns the result code.
    int openConnection(const std::string& name, int flags);
    bool configureAndKey(const std::string& key);
    bool prepareStatements();
    bool stepWrite();
    // Steps the select for the slot; on Found the caller reads column 0, then calls finishRead.
    ReadResult stepRead(int slot);
    void finishRead();
    OpenResult fail(OpenResult result, const std::string& problem);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _select = nullptr;
    bool _readOnly = false;
    bool _inMemory = false;
    int _lastError = 0;
    std::string _problem;
    unsigned _loggedFailures = 0;
};
