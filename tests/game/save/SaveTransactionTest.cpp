// Related writes as one change: a kill between two of them leaves the save as it was before, a
// failed write undoes the whole change, transactions nest, and the checkpoint leaves data.db alone
// holding every committed write.
#include "game/save/SaveTransaction.h"

#include "KillBetweenWrites.h"
#include "SaveStoreFixture.h"

namespace {

void payAndGrant() {
    SaveManager* save = SaveManager::_singleton;
    SaveTransaction change;
    save->setInt(SaveKey::GOLD, save->getInt(SaveKey::GOLD, 0) - 300);
    save->setString(SaveKey::CHESTS, "{\"chest_gold\":1}");
    save->setInt(SaveKey::PLAY_COUNT, 4);
}

// Opens data.db copied alone (no log, no shared-memory file) into a folder of its own.
std::string goldOfFileAlone(const std::string& from, const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(from, folder + "/data.db", std::filesystem::copy_options::overwrite_existing);
    SaveManager* save = SaveManager::_singleton;
    save->close();
    const std::string previous = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(folder);
    const std::string gold = save->getString(0, "<missing>");
    save->close();
    engine::FileUtils::getInstance()->setWritablePath(previous);
    return gold;
}

}  // namespace

using SaveTransactionTest = SaveStoreFixture;

TEST_F(SaveTransactionTest, AKillBetweenTheWritesOfAChangeLeavesTheSaveAsBefore) {
    save().init();
    const save_kill::Outcome outcome = save_kill::killAfterEachWrite(payAndGrant);

    // The change makes three writes (and its read of the gold none): three kills, then the whole.
    ASSERT_EQ(outcome.killed.size(), 3u);
    for (size_t n = 0; n < outcome.killed.size(); ++n) {
        EXPECT_EQ(save_kill::differences(outcome.before, outcome.killed[n]), "")
            << "killed after write " << n + 1;
    }
    ASSERT_TRUE(outcome.finishedCleanly);
    EXPECT_EQ(save_kill::differences(outcome.before, outcome.finished),
              "slot 0 (GOLD): 5000.0 -> 4700.0\n"
              "slot 17 (CHESTS): <missing> -> {\"chest_gold\":1}\n"
              "slot 24 (PLAY_COUNT): <missing> -> 4.0\n");
}

TEST_F(SaveTransactionTest, NestedChangesCommitOnlyWithTheOutermost) {
    save().init();
    // Killed after the inner change ended but before the outer one did: nothing of either is kept.
    const auto nested = [](bool finish) {
        SaveManager* store = SaveManager::_singleton;
        SaveTransaction outer;
        store->setInt(SaveKey::GOLD, 10);
        {
            SaveTransaction inner;
            store->setInt(SaveKey::GEM, 20);
            if (store->transactionDepth() != 2) _exit(3);
        }
        // Inside, the change reads back what it wrote.
        if (store->transactionDepth() != 1 || store->getInt(SaveKey::GEM, 0) != 20) _exit(4);
        if (!finish) raise(SIGKILL);
    };
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finished" : "killed inside the outer change");
        save().close();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            nested(finish);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, finish) << status;
        EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), finish ? 10 : 5000);
        EXPECT_EQ(save().getInt(SaveKey::GEM, 0), finish ? 20 : 50);
    }
    EXPECT_EQ(save().transactionDepth(), 0);
}

TEST_F(SaveTransactionTest, AFailedWriteUndoesTheWholeChange) {
    save().init();
    // The database refuses any write of slot 40, as a full disk refuses one.
    ASSERT_TRUE(
        save().execSql("CREATE TRIGGER refuse BEFORE INSERT ON DATA WHEN NEW.KEY = 40 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    int told = 0;
    save().whenCannotSave([&] { ++told; });
    {
        SaveTransaction change;
        save().setInt(SaveKey::GOLD, 1);
        save().setString(40, "x");
        save().setInt(SaveKey::GEM, 2);
    }
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(save().canSave());
    save().close();
    EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 5000);
    EXPECT_EQ(save().getInt(SaveKey::GEM, 0), 50);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(),
                        "SAVE: a write of a change failed; the whole change is undone"),
              logLines.end());

    // Writes on their own go on as before.
    save().setInt(SaveKey::GOLD, 3);
    save().close();
    EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 3);
}

TEST_F(SaveTransactionTest, AfterACheckpointDataDbAloneHoldsEveryWrite) {
    save().init();
    save().setInt(SaveKey::GOLD, 1234);
    // Before: the first run's table and rows and the write are all in the log only; the file
    // alone holds no table yet.
    EXPECT_EQ(goldOfFileAlone(path("data.db"), path("before")), "<missing>");
    // (Closing copied the log in.) The next write goes to the log again, and the checkpoint
    // copies it into the file at once, the store still open.
    save().setInt(SaveKey::GOLD, 2345);
    save().checkpoint();
    EXPECT_EQ(std::filesystem::file_size(path("data.db-wal")), 0u);
    EXPECT_EQ(goldOfFileAlone(path("data.db"), path("after")), "2345.0");

    // Inside a change the checkpoint waits for it: half a change never reaches the file alone.
    save().close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveTransaction change;
        SaveManager::_singleton->setInt(SaveKey::GOLD, 99);
        SaveManager::_singleton->checkpoint();
        std::filesystem::copy_file(path("data.db"), path("during.db"));
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(goldOfFileAlone(path("during.db"), path("during")), "2345.0");
}
