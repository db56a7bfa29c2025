// The save store's encrypted connection: opening with the cipher settings and the key, the probe
// read, the one table, and the cached insert-or-replace and select statements bound per use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class SaveDatabase {
public:
    enum class OpenResult { Ok, Failed, Unreadable };
    enum class ReadResult { Found, Missing, Failed };

    // The one table of the store; a constant, never outside input.
    static constexpr const char* kTableName = "DATA";

    SaveDatabase() = default;
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Opens (creating when missing), selects the cipher, keys and probes with a read. Unreadable
    // means the file is there but does not decrypt with this key (or is not a database); the
    // connection is closed again in that case and in the failed one.
    OpenResult open(const std::string& path, const std::string& key);
    void close();
    bool isOpen() const { return _db != nullptr; }

    // Runs statements without parameters; false (logged once) on failure.
    bool exec(const char* sql);

    bool writeReal(int slot, double value);
    bool writeText(int slot, const std::string& text);
    bool writeBlob(int slot, const uint8_t* bytes, size_t length);  // length 0 stores an empty blob

    ReadResult readReal(int slot, double& value);
    ReadResult readText(int slot, std::string& text);
    // Copies the blob into `buffer`; a blob longer than `capacity` reads as missing.
    ReadResult readBlob(int slot, uint8_t* buffer, size_t capacity, size_t& length);

    enum Failure : unsigned {
        kOpenFailed = 1u << 0,
        kSetupFailed = 1u << 1,
        kPrepareFailed = 1u << 2,
        kWriteFailed = 1u << 3,
        kReadFailed = 1u << 4,
        kExecFailed = 1u << 5,
        kMoveAsideFailed = 1u << 6,
    };
    // One line per kind of failure for the life of the connection object, so a broken disk does
    // not flood the log. `code` is an SQLite result code.
    void logOnce(Failure kind, const char* what, int code);

private:
    bool configureAndKey(const std::string& key);
    bool prepareStatements();
    bool stepWrite();
    // Steps the select for the slot; on Found the caller reads column 0, then calls finishRead.
    ReadResult stepRead(int slot);
    void finishRead();
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _select = nullptr;
    unsigned _loggedFailures = 0;
};
