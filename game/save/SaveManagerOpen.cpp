// SaveManager: opening data.db at start-up, and the ways a start goes on when it does not simply
// open (a fresh save beside a file kept aside, progress played from memory), the message that
// progress cannot be saved, and the checkpoint that leaves data.db standing alone.
#include <ctime>
#include <filesystem>
#include <system_error>

#include "game/save/SaveManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

#ifndef QUIVERLINE_SAVE_KEY
#error "QUIVERLINE_SAVE_KEY is a build setting of the game library"
#endif

namespace {

constexpr const char* kFileName = "data.db";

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

std::string savePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

}  // namespace

void SaveManager::init() {
    const std::string path = savePath();
    _existedBefore = fileExists(path);
    _cannotSaveTold = false;
    // Open now rather than at the first read, so a save that does not decrypt is moved aside (and
    // the flag cleared) before the start layer looks at the flag.
    openDb();
    if (!_existedBefore && !_startedAfresh) writeDefaults();
}

void SaveManager::close() {
    if (_transactionOpen) _database->rollback();
    _transactionDepth = 0;
    _transactionOpen = false;
    _transactionFailed = false;
    _database->close();
    _startedAfresh = false;
    _canSave = true;
}

void SaveManager::resetForTesting() {
    close();
    _database = std::make_unique<SaveDatabase>();  // the failures already told go with the old one
    _existedBefore = false;
    _cannotSaveTold = false;
    _cannotSaveHandler = nullptr;
    _writeListener = nullptr;
    _tooLongTold.clear();
    _notFound = false;
    _defaultNumber = 0.0;
    _defaultText.clear();
    _defaultIntVec.clear();
}

bool SaveManager::openDb() {
    if (_database->isOpen()) return true;
    const std::string path = savePath();
    const SaveDatabase::OpenResult result = _database->open(path, QUIVERLINE_SAVE_KEY);
    switch (result) {
        case SaveDatabase::OpenResult::Ok:
            return true;
        case SaveDatabase::OpenResult::ReadOnly:
            return playFromMemory(true, "data.db cannot be written (" + _database->problem() +
                                            "); playing with the progress it holds");
        case SaveDatabase::OpenResult::Unreadable:
        case SaveDatabase::OpenResult::Damaged:
            return startAfresh(path, result);
        case SaveDatabase::OpenResult::Failed:
            break;
    }
    return playFromMemory(
        false, "cannot open data.db (" + _database->problem() + "); playing with first-run values");
}

bool SaveManager::startAfresh(const std::string& path, SaveDatabase::OpenResult why) {
    const std::string reason = why == SaveDatabase::OpenResult::Damaged
                                   ? "data.db is damaged (" + _database->problem() + ")"
                                   : std::string("data.db cannot be read with the save key");
    // Keep the old bytes for a later rescue, start a fresh save.
    const std::string suffix = ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = path + suffix;
    for (int n = 2; fileExists(aside); ++n) aside = path + suffix + "." + std::to_string(n);
    // The journal files travel with the database: a stale log must not be replayed into the fresh one.
    if (!moveIfPresent(path, aside) || !moveIfPresent(path + "-wal", aside + "-wal") ||
        !moveIfPresent(path + "-shm", aside + "-shm")) {
        return playFromMemory(false, reason + " and cannot be moved aside; playing with first-run values");
    }
    LOG_WARN("SAVE", "%s; moved aside as %s", reason.c_str(),
             std::filesystem::path(aside).filename().c_str());
    _existedBefore = false;
    if (_database->open(path, QUIVERLINE_SAVE_KEY) != SaveDatabase::OpenResult::Ok) {
        return playFromMemory(false, "cannot start a fresh data.db (" + _database->problem() +
                                         "); playing with first-run values");
    }
    _startedAfresh = true;
    writeDefaults();
    return true;
}

bool SaveManager::playFromMemory(bool copyFile, const std::string& reason) {
    auto memory = std::make_unique<SaveDatabase>();
    if (!memory->openInMemory()) {
        LOG_WARN("SAVE", "%s, but there is no memory for it; nothing is kept", reason.c_str());
        _database->close();
        _canSave = false;
        return false;
    }
    if (copyFile && !_database->copyRowsTo(*memory)) {
        // Read-only and unreadable after all: the file stays as it is, the run starts from scratch.
        LOG_WARN("SAVE", "%s, but its rows cannot be read; playing with first-run values", reason.c_str());
        copyFile = false;
    } else {
        LOG_WARN("SAVE", "%s; nothing is saved this run", reason.c_str());
    }
    _database = std::move(memory);  // the file's connection closes with its object
    if (!copyFile) {
        _existedBefore = false;
        _startedAfresh = true;
        writeDefaults();
    }
    _canSave = false;
    reportCannotSave();
    return true;
}

void SaveManager::reportCannotSave() {
    _canSave = false;
    if (_cannotSaveTold || !_cannotSaveHandler) return;
    _cannotSaveTold = true;
    _cannotSaveHandler();
}

void SaveManager::whenCannotSave(std::function<void()> handler) {
    _cannotSaveHandler = std::move(handler);
    if (!_canSave) reportCannotSave();
}

void SaveManager::checkpoint() {
    // A change still being made must not be split: its writes go in at its end.
    if (_transactionDepth > 0 || !_database->isOpen()) return;
    _database->checkpoint();
}

void SaveManager::setWriteListenerForTesting(std::function<void(int slot)> listener) {
    _writeListener = std::move(listener);
}
