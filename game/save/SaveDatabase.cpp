#include "game/save/SaveDatabase.h"

#include <sqlite3.h>

#include <cassert>
#include <cstring>

#include "platform/engine/Log.h"

namespace {

// The cipher and its parameters are set on every open, before the key, so a change of the
// library's defaults can never make old saves unreadable.
constexpr const char* kCipher = "chacha20";
constexpr int kKdfIterations = 64007;
constexpr int kLegacy = 0;

constexpr const char* kInsertSql = "INSERT OR REPLACE INTO DATA (KEY, VALUE) VALUES(?1, ?2);";
constexpr const char* kSelectSql = "SELECT VALUE FROM DATA WHERE KEY=?1;";
// A real read of page 1: keying alone succeeds even with the wrong key.
constexpr const char* kProbeSql = "SELECT count(*) FROM sqlite_master;";

}  // namespace

SaveDatabase::~SaveDatabase() {
    close();
}

SaveDatabase::OpenResult SaveDatabase::open(const std::string& path, const std::string& key) {
    assert(_db == nullptr);
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        logOnce(kOpenFailed, "cannot open data.db", rc);
        close();
        return OpenResult::Failed;
    }
    if (!configureAndKey(key)) {
        logOnce(kSetupFailed, "cannot set the cipher of data.db", SQLITE_ERROR);
        close();
        return OpenResult::Failed;
    }
    rc = sqlite3_exec(_db, kProbeSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
        close();
        return OpenResult::Unreadable;
    }
    if (rc != SQLITE_OK) {
        logOnce(kOpenFailed, "cannot read data.db", rc);
        close();
        return OpenResult::Failed;
    }
    // WAL with synchronous NORMAL keeps the file consistent after a crash or a kill and makes each
    // write cheap (no sync per commit); the trade is that the very last writes may be lost on
    // power loss. The table is made sure of here so a file without it still takes writes.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS DATA (KEY INTEGER PRIMARY KEY, VALUE);";
    rc = sqlite3_exec(_db, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        logOnce(kSetupFailed, "cannot prepare data.db", rc);
        close();
        return OpenResult::Failed;
    }
    if (!prepareStatements()) {
        close();
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

bool SaveDatabase::configureAndKey(const std::string& key) {
    const int cipherIndex = sqlite3mc_cipher_index(kCipher);
    if (cipherIndex < 0) return false;
    if (sqlite3mc_config(_db, "cipher", cipherIndex) != cipherIndex) return false;
    if (sqlite3mc_config_cipher(_db, kCipher, "kdf_iter", kKdfIterations) != kKdfIterations) return false;
    if (sqlite3mc_config_cipher(_db, kCipher, "legacy", kLegacy) != kLegacy) return false;
    return sqlite3_key(_db, key.data(), static_cast<int>(key.size())) == SQLITE_OK;
}

bool SaveDatabase::prepareStatements() {
    int rc = sqlite3_prepare_v3(_db, kInsertSql, -1, SQLITE_PREPARE_PERSISTENT, &_insert, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(_db, kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &_select, nullptr);
    }
    if (rc != SQLITE_OK) {
        logOnce(kPrepareFailed, "cannot prepare the save statements", rc);
        return false;
    }
    return true;
}

void SaveDatabase::close() {
    sqlite3_finalize(_insert);
    sqlite3_finalize(_select);
    _insert = nullptr;
    _select = nullptr;
    if (_db != nullptr) {
        sqlite3_close(_db);
        _db = nullptr;
    }
}

bool SaveDatabase::exec(const char* sql) {
    assert(_db != nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) {
        logOnce(kExecFailed, "a save statement failed", rc);
        return false;
    }
    return true;
}

bool SaveDatabase::writeReal(int slot, double value) {
    assert(_insert != nullptr);
    sqlite3_bind_int(_insert, 1, slot);
    sqlite3_bind_double(_insert, 2, value);
    return stepWrite();
}

bool SaveDatabase::writeText(int slot, const std::string& text) {
    assert(_insert != nullptr);
    sqlite3_bind_int(_insert, 1, slot);
    sqlite3_bind_text(_insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return stepWrite();
}

bool SaveDatabase::writeBlob(int slot, const uint8_t* bytes, size_t length) {
    assert(_insert != nullptr);
    sqlite3_bind_int(_insert, 1, slot);
    if (length == 0) {
        // Binding a zero-length blob from a null pointer would store NULL, not an empty blob.
        sqlite3_bind_zeroblob(_insert, 2, 0);
    } else {
        sqlite3_bind_blob(_insert, 2, bytes, static_cast<int>(length), SQLITE_STATIC);
    }
    return stepWrite();
}

bool SaveDatabase::stepWrite() {
    const int rc = sqlite3_step(_insert);
    sqlite3_reset(_insert);
    // The bound text and blob are the caller's memory: never keep them past the call.
    sqlite3_clear_bindings(_insert);
    if (rc != SQLITE_DONE) {
        logOnce(kWriteFailed, "a save write failed", rc);
        return false;
    }
    return true;
}

SaveDatabase::ReadResult SaveDatabase::stepRead(int slot) {
    assert(_select != nullptr);
    sqlite3_bind_int(_select, 1, slot);
    const int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) return ReadResult::Found;
    finishRead();
    if (rc == SQLITE_DONE) return ReadResult::Missing;
    logOnce(kReadFailed, "a save read failed", rc);
    return ReadResult::Failed;
}

void SaveDatabase::finishRead() {
    // Resetting at once ends the read transaction, so the WAL is not held open between reads.
    sqlite3_reset(_select);
}

SaveDatabase::ReadResult SaveDatabase::readReal(int slot, double& value) {
    const ReadResult result = stepRead(slot);
    if (result != ReadResult::Found) return result;
    value = sqlite3_column_double(_select, 0);
    finishRead();
    return result;
}

SaveDatabase::ReadResult SaveDatabase::readText(int slot, std::string& text) {
    const ReadResult result = stepRead(slot);
    if (result != ReadResult::Found) return result;
    const unsigned char* chars = sqlite3_column_text(_select, 0);
    const int length = sqlite3_column_bytes(_select, 0);
    text.assign(chars != nullptr ? reinterpret_cast<const char*>(chars) : "",
                chars != nullptr ? static_cast<size_t>(length) : 0);
    finishRead();
    return result;
}

SaveDatabase::ReadResult SaveDatabase::readBlob(int slot, uint8_t* buffer, size_t capacity, size_t& length) {
    length = 0;
    const ReadResult result = stepRead(slot);
    if (result != ReadResult::Found) return result;
    const void* bytes = sqlite3_column_blob(_select, 0);
    const size_t size = static_cast<size_t>(sqlite3_column_bytes(_select, 0));
    if (size > capacity) {
        finishRead();
        return ReadResult::Missing;
    }
    if (size > 0 && bytes != nullptr) std::memcpy(buffer, bytes, size);
    length = bytes != nullptr ? size : 0;
    finishRead();
    return result;
}

void SaveDatabase::logOnce(Failure kind, const char* what, int code) {
    if ((_loggedFailures & kind) != 0) return;
    _loggedFailures |= kind;
    LOG_WARN("SAVE", "%s (%s); using defaults", what, sqlite3_errstr(code));
}
