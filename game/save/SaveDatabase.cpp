#include "game/save/SaveDatabase.h"

#include <sqlite3.h>

#include <cassert>
#include <cstring>
#include <filesystem>
#include <system_error>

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
// The first problem only: one is enough to know the file cannot be trusted.
constexpr const char* kCheckSql = "PRAGMA integrity_check(1);";
constexpr const char* kTableSql = "CREATE TABLE IF NOT EXISTS DATA (KEY INTEGER PRIMARY KEY, VALUE);";
// The write-ahead log keeps the file consistent whenever the game is killed; with synchronous FULL
// every commit is on the disk before the write returns, so an acknowledged write also survives a
// power cut. Each commit costs one sync of the log.
constexpr const char* kWriteSetupSql = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";

// Result codes that say the file is there but cannot be written: a read-only file or folder.
bool meansReadOnly(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

bool meansDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The file as an SQLite URI that promises nothing will change it: no lock, no shared-memory file,
// so it reads in a folder where nothing can be created.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* const kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SaveDatabase::~SaveDatabase() {
    close();
}

int SaveDatabase::openConnection(const std::string& name, int flags) {
    assert(_db == nullptr);
    const int rc = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) close();
    return rc;
}

SaveDatabase::OpenResult SaveDatabase::fail(OpenResult result, const std::string& problem) {
    _problem = problem;
    close();
    return result;
}

SaveDatabase::OpenResult SaveDatabase::open(const std::string& path, const std::string& key,
                                            bool checkWholeFile) {
    _problem.clear();
    _readOnly = false;
    _inMemory = false;
    int rc = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc != SQLITE_OK) return fail(OpenResult::Failed, sqlite3_errstr(rc));
    OpenResult result = setUp(key, checkWholeFile);
    if (result != OpenResult::Failed || !meansReadOnly(_lastError) || !isFile(path)) return result;

    // A save in a folder where the shared-memory file of the log cannot be made: read the file as
    // it is. A log left beside it by a killed run cannot be read there; the file alone is still a
    // consistent, earlier state, and the log stays on the disk for a run that can write.
    const std::string why = _problem;
    rc = openConnection(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (rc != SQLITE_OK) return fail(OpenResult::Failed, why);
    result = setUp(key, checkWholeFile);
    if (result == OpenResult::Failed) _problem = why;
    if (result == OpenResult::Ok || result == OpenResult::ReadOnly) {
        _readOnly = true;
        _problem = why;
        return OpenResult::ReadOnly;
    }
    return result;
}

SaveDatabase::OpenResult SaveDatabase::setUp(const std::string& key, bool checkWholeFile) {
    if (!configureAndKey(key)) {
        _lastError = SQLITE_ERROR;
        return fail(OpenResult::Failed, "the cipher cannot be set");
    }
    int rc = sqlite3_exec(_db, kProbeSql, nullptr, nullptr, nullptr);
    _lastError = rc;
    if (meansDamaged(rc)) return fail(OpenResult::Unreadable, sqlite3_errstr(rc));
    if (rc != SQLITE_OK) return fail(OpenResult::Failed, sqlite3_errmsg(_db));
    if (checkWholeFile && !this->checkWholeFile()) {
        const std::string problem = _problem;
        return fail(OpenResult::Damaged, problem);
    }
    _readOnly = sqlite3_db_readonly(_db, "main") == 1;
    if (!_readOnly) {
        rc = sqlite3_exec(_db, kWriteSetupSql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(_db, kTableSql, nullptr, nullptr, nullptr);
        _lastError = rc;
        if (rc != SQLITE_OK) {
            // The file reads and every page checked, but it cannot be prepared for writing (a file
            // of the old journal in a read-only folder, a full disk): its progress is still the
            // player's, to be read rather than replaced by first-run values.
            _problem = sqlite3_errmsg(_db);
            _readOnly = true;
        }
    } else {
        _problem = sqlite3_errstr(SQLITE_READONLY);
    }
    // A read-only file is only copied from (copyRowsTo): its statements are never needed.
    if (_readOnly) return OpenResult::ReadOnly;
    if (!prepareStatements()) return fail(OpenResult::Failed, sqlite3_errmsg(_db));
    return OpenResult::Ok;
}

bool SaveDatabase::openInMemory() {
    _problem.clear();
    _readOnly = false;
    _inMemory = true;
    if (openConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY) !=
        SQLITE_OK) {
        _inMemory = false;
        return false;
    }
    if (sqlite3_exec(_db, kTableSql, nullptr, nullptr, nullptr) != SQLITE_OK || !prepareStatements()) {
        close();
        _inMemory = false;
        return false;
    }
    return true;
}

bool SaveDatabase::checkWholeFile() {
    assert(_db != nullptr);
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(_db, kCheckSql, -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    const std::string message = meansDamaged(rc) ? sqlite3_errmsg(_db) : "";
    sqlite3_finalize(check);
    if (meansDamaged(rc)) {
        _problem = message;
        return false;
    }
    if (rc == SQLITE_OK && !verdict.empty() && verdict != "ok") {
        // The verdict comes in lines ("*** in database main ***", then the page): one log line.
        for (char& c : verdict) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        _problem = verdict;
        return false;
    }
    return true;
}

bool SaveDatabase::copyRowsTo(SaveDatabase& target) {
    assert(_db != nullptr && target._insert != nullptr);
    sqlite3_stmt* rows = nullptr;
    // A file without the table holds no progress: nothing to copy.
    int rc = sqlite3_prepare_v2(_db, "SELECT name FROM sqlite_master WHERE type='table' AND name='DATA';", -1,
                                &rows, nullptr);
    bool hasTable = rc == SQLITE_OK && sqlite3_step(rows) == SQLITE_ROW;
    sqlite3_finalize(rows);
    if (rc != SQLITE_OK) return false;
    if (!hasTable) return true;
    rc = sqlite3_prepare_v2(_db, "SELECT KEY, VALUE FROM DATA;", -1, &rows, nullptr);
    if (rc != SQLITE_OK) return false;
    bool copied = target.begin();
    while (copied && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        sqlite3_bind_int(target._insert, 1, sqlite3_column_int(rows, 0));
        sqlite3_bind_value(target._insert, 2, sqlite3_column_value(rows, 1));
        copied = target.stepWrite();
    }
    sqlite3_finalize(rows);
    copied = copied && rc == SQLITE_DONE;
    if (!copied) {
        target.rollback();
        return false;
    }
    return target.commit();
}

void SaveDatabase::close() {
    sqlite3_finalize(_insert);
    sqlite3_finalize(_select);
    _insert = nullptr;
    _select = nullptr;
    if (_db != nullptr) {
        // Closing the last connection also copies the log into the file and removes it.
        sqlite3_close(_db);
        _db = nullptr;
    }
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

bool SaveDatabase::exec(const char* sql) {
    assert(_db != nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    _lastError = rc;
    if (rc != SQLITE_OK) {
        logOnce(kExecFailed, "a save statement failed", rc);
        return false;
    }
    return true;
}

bool SaveDatabase::begin() {
    return exec("BEGIN;");
}

bool SaveDatabase::commit() {
    assert(_db != nullptr);
    const int rc = sqlite3_exec(_db, "COMMIT;", nullptr, nullptr, nullptr);
    _lastError = rc;
    if (rc == SQLITE_OK) return true;
    logOnce(kCommitFailed, "a save change could not be committed and was undone", rc);
    rollback();
    return false;
}

void SaveDatabase::rollback() {
    // After some failures SQLite has already rolled back: then there is nothing left to undo.
    if (_db != nullptr && sqlite3_get_autocommit(_db) == 0)
        sqlite3_exec(_db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

bool SaveDatabase::checkpoint() {
    if (_db == nullptr || _readOnly || _inMemory) return true;
    const int rc = sqlite3_wal_checkpoint_v2(_db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        logOnce(kCheckpointFailed, "the save's log could not be copied into data.db", rc);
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
        _lastError = rc;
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
    _lastError = rc;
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
    ReadResult result = stepRead(slot);
    if (result != ReadResult::Found) return result;
    const void* bytes = sqlite3_column_blob(_select, 0);
    const size_t size = static_cast<size_t>(sqlite3_column_bytes(_select, 0));
    if (size > capacity) {
        length = size;
        result = ReadResult::TooLong;
    } else {
        if (size > 0 && bytes != nullptr) std::memcpy(buffer, bytes, size);
        length = bytes != nullptr ? size : 0;
    }
    finishRead();
    return result;
}

void SaveDatabase::logOnce(Failure kind, const char* what, int code) {
    if ((_loggedFailures & kind) != 0) return;
    _loggedFailures |= kind;
    LOG_WARN("SAVE", "%s (%s)", what, sqlite3_errstr(code));
}
