#include "game/save/SaveTransaction.h"

#include "game/save/SaveManager.h"
#include "platform/engine/Log.h"

SaveTransaction::SaveTransaction() {
    if (SaveManager* save = SaveManager::_singleton) save->beginTransaction();
}

SaveTransaction::~SaveTransaction() {
    if (SaveManager* save = SaveManager::_singleton) save->endTransaction();
}

void SaveManager::beginTransaction() {
    if (_transactionDepth++ > 0) return;
    _transactionFailed = false;
    // A store that cannot open, or a BEGIN that fails, leaves each write on its own as before.
    _transactionOpen = openDb() && _database->begin();
}

void SaveManager::endTransaction() {
    if (_transactionDepth == 0) return;  // an end without its begin (a close() in between)
    if (--_transactionDepth > 0) return;
    const bool open = _transactionOpen;
    _transactionOpen = false;
    if (!open || !_database->isOpen()) return;
    if (_transactionFailed) {
        LOG_WARN("SAVE", "a write of a change failed; the whole change is undone");
        _database->rollback();
        return;
    }
    if (!_database->commit()) reportCannotSave();
}
