// The save file on disk: encrypted, moved aside when it does not decrypt, consistent after a killed
// writer, and a store that cannot open keeps giving defaults until the folder is usable again.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "SaveStoreFixture.h"

namespace {

// A save made by another build: same cipher, another key.
void writeDatabaseWithOtherKey(const std::string& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The cipher and its parameters come before sqlite3_key, because the key is applied with the
    // settings in force at that moment.
    sqlite3mc_config(db, "cipher", sqlite3mc_cipher_index("chacha20"));
    sqlite3mc_config_cipher(db, "chacha20", "kdf_iter", 64007);
    sqlite3mc_config_cipher(db, "chacha20", "legacy", 0);
    const std::string key = "another_key_9";
    ASSERT_EQ(sqlite3_key(db, key.data(), static_cast<int>(key.size())), SQLITE_OK);
    // SQLite writes nothing to a new file until something is stored, so this also brings the
    // encrypted pages into being. 777 differs from the default balance of 5000, so a value read
    // from this file would be noticed.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE DATA (KEY INTEGER PRIMARY KEY, VALUE);"
                           "INSERT INTO DATA VALUES(0, 777);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A fixed formula makes the same 8192 bytes on each run. The first byte is 17, so the file does
// not start with SQLite's header text.
void writeGarbage(const std::string& file) {
    std::string bytes(8192, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 17) % 251);
    std::ofstream(file, std::ios::binary) << bytes;
}

// The number is repeated through the whole text, so a mix of two writes would equal neither: for
// 300 it is "n=300;" 150 times, 900 bytes.
std::string filler(int n) {
    std::string text;
    for (int i = 0; i < 150; ++i) text += "n=" + std::to_string(n) + ";";
    return text;
}

}  // namespace

using SaveRecoveryTest = SaveStoreFixture;

TEST_F(SaveRecoveryTest, FileIsEncrypted) {
    save().init();
    const std::string marker = "plain-marker-that-must-not-be-on-disk";
    save().setString(SaveKey::NOTIFICATION_REWARDS, marker);
    save().close();

    const std::string db = readFile(path("data.db"));
    ASSERT_GE(db.size(), 16u);
    // The explicit length keeps the closing zero byte, which belongs to the 16-byte header of an
    // unencrypted SQLite file.
    EXPECT_NE(db.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(db.find(marker), std::string::npos);
    // If no such file is left after close, readFile gives an empty text and the check holds.
    EXPECT_EQ(readFile(path("data.db-wal")).find(marker), std::string::npos);

    // The key opens it again.
    save().init();
    EXPECT_EQ(save().getString(SaveKey::NOTIFICATION_REWARDS, ""), marker);
}

TEST_F(SaveRecoveryTest, UnreadableFileIsMovedAsideAndAFreshSaveStarts) {
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"another key", writeDatabaseWithOtherKey}, {"garbage", writeGarbage}};
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // The store is closed before its folder is emptied, so that the second case does not meet
        // the files of the first.
        save().close();
        for (const auto& entry : std::filesystem::directory_iterator(dir())) std::filesystem::remove(entry);
        logLines.clear();
        make(path("data.db"));
        const std::string original = readFile(path("data.db"));
        ASSERT_FALSE(original.empty());

        save().init();

        // A file was there, but it was not usable as a save, so this counts as a first run.
        EXPECT_FALSE(save().databaseExistedBefore());
        EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 5000);
        EXPECT_EQ(save().getString(SaveKey::EQUIPPED_BOW, ""), "bow_01");
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            const std::string file = entry.path().filename().string();
            // rfind from position 0 tests the start of the name only, since the rest of it varies.
            if (file.rfind("data.db.bad-", 0) == 0) aside.push_back(file);
        }
        ASSERT_EQ(aside.size(), 1u);
        // The bytes must be identical: the old file is renamed, not rewritten or cleared.
        EXPECT_EQ(readFile(path(aside[0])), original);
        // This fixture records all log levels, so the move is the only thing the store reported.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0], "SAVE: data.db cannot be read with the save key; moved aside as " + aside[0]);

        // The fresh save is a normal one from now on.
        save().setInt(SaveKey::GOLD, 42);
        save().close();
        save().init();
        EXPECT_TRUE(save().databaseExistedBefore());
        EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 42);
    }
}

TEST_F(SaveRecoveryTest, ADamagedPagePastTheFirstIsMovedAsideAndAFreshSaveStarts) {
    save().init();
    save().setInt(SaveKey::GOLD, 777);
    // Enough text for overflow pages: the file then runs to several 4096-byte pages.
    save().setString(SaveKey::NOTIFICATION_REWARDS, std::string(20000, 'n'));
    save().close();
    std::string bytes = readFile(path("data.db"));
    ASSERT_GE(bytes.size(), 4u * 4096u);
    // One byte in the middle of page 3: page 1 (all the old check read) is untouched.
    bytes[2 * 4096 + 2000] = static_cast<char>(bytes[2 * 4096 + 2000] ^ 0x5a);
    writeFile(path("data.db"), bytes);

    save().init();

    EXPECT_FALSE(save().databaseExistedBefore());
    EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 5000);
    EXPECT_EQ(save().getString(SaveKey::EQUIPPED_BOW, ""), "bow_01");
    EXPECT_TRUE(save().canSave());
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir())) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("data.db.bad-", 0) == 0) aside.push_back(file);
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(path(aside[0])), bytes);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].rfind("SAVE: data.db is damaged (", 0), 0u) << logLines[0];
    EXPECT_NE(logLines[0].find("); moved aside as " + aside[0]), std::string::npos) << logLines[0];

    // The fresh save keeps what is written from now on.
    save().setInt(SaveKey::GOLD, 12);
    save().close();
    save().init();
    EXPECT_TRUE(save().databaseExistedBefore());
    EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 12);
}

TEST_F(SaveRecoveryTest, ASaveThatCannotBeOpenedGivesTheFirstRunValuesAndIsTriedOncePerStart) {
    // A folder where the database file should be: the store cannot open it. A store that had a
    // file, and one that never had, both start the same way.
    for (const bool hadAFile : {false, true}) {
        SCOPED_TRACE(hadAFile ? "the file went away between starts" : "never a file");
        save().close();
        std::filesystem::remove_all(path("data.db"));
        for (const char* file : {"data.db-wal", "data.db-shm"}) std::filesystem::remove(path(file));
        if (hadAFile) {
            save().init();
            EXPECT_EQ(save().getString(kSaveKeyCount + 5, "none"), "none");  // a read that missed
            save().close();
            for (const char* file : {"data.db", "data.db-wal", "data.db-shm"})
                std::filesystem::remove(path(file));
        }
        std::filesystem::create_directory(path("data.db"));
        logLines.clear();
        int told = 0;
        save().whenCannotSave([&] { ++told; });

        save().init();

        EXPECT_FALSE(save().databaseExistedBefore());
        EXPECT_FALSE(save().canSave());
        EXPECT_EQ(save().getInt(SaveKey::GOLD, 7), 5000);
        EXPECT_EQ(save().getInt(SaveKey::GEM, 7), 50);
        EXPECT_EQ(save().getString(SaveKey::EQUIPPED_BOW, "d"), "bow_01");
        EXPECT_EQ(save().getInt(SaveKey::PLAYER_LEVEL, 0), 1);
        EXPECT_EQ(save().getString(SaveKey::SKILL_LEVELS, ""), "[0,-1,-1,0,-1,-1,0,-1,-1,-1]");
        // The run plays on: what it writes reads back, from memory.
        for (int frame = 0; frame < 30; ++frame) {
            save().setInt(SaveKey::GOLD, 99 + frame);
            EXPECT_EQ(save().getInt(SaveKey::GOLD, 7), 99 + frame);
            EXPECT_TRUE(save().execSql("SELECT 1;"));
        }
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0].rfind("SAVE: cannot open data.db (", 0), 0u) << logLines[0];
        EXPECT_NE(logLines[0].find("); playing with first-run values; nothing is saved this run"),
                  std::string::npos)
            << logLines[0];
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(std::filesystem::is_directory(path("data.db")));  // nothing of the player's is moved

        // Not tried again in this run, even once the way is clear; the next start opens it.
        std::filesystem::remove(path("data.db"));
        save().setInt(SaveKey::GOLD, 5);
        EXPECT_FALSE(std::filesystem::exists(path("data.db")));
        save().close();
        save().init();
        EXPECT_TRUE(save().canSave());
        EXPECT_TRUE(std::filesystem::exists(path("data.db")));
        EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 5000);
        EXPECT_EQ(told, 1);
    }
}

// The child writes a number, then a text made from it, and reports the number through a pipe.
// After the kill, the parent compares the store with the last number reported.
TEST_F(SaveRecoveryTest, KilledWriterLeavesTheLastOrThePreviousValue) {
    save().init();
    save().close();  // a connection must never cross a fork
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The child never leaves this loop except by _exit or the kill, so it does not run the
        // rest of the test or the fixture's TearDown.
        for (int n = 1;; ++n) {
            save().setInt(SaveKey::GOLD, n);
            save().setString(SaveKey::NOTIFICATION_REWARDS, filler(n));
            // The report follows both writes, so a number in the pipe means that both calls for it
            // have returned.
            if (write(pipeFds[1], &n, sizeof n) != sizeof n) _exit(1);
        }
    }
    ::close(pipeFds[1]);
    // Let it commit a good number of writes, then kill it at an arbitrary point.
    int last = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (last < 300 && std::chrono::steady_clock::now() < deadline) {
        int n = 0;
        if (read(pipeFds[0], &n, sizeof n) != sizeof n) break;
        last = n;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Collects the reports still in the pipe. It ends because no write end is left open: the
    // parent closed its own and the child is dead.
    for (int n = 0; read(pipeFds[0], &n, sizeof n) == sizeof n;) last = n;
    ::close(pipeFds[0]);
    ASSERT_GE(last, 300);

    save().init();
    EXPECT_TRUE(save().databaseExistedBefore());
    EXPECT_TRUE(logLines.empty());
    const int gold = save().getInt(SaveKey::GOLD, -1);
    // The child may have stored the next number without reporting it: after a last report of 412,
    // the balance is 412 or 413.
    EXPECT_TRUE(gold == last || gold == last + 1) << gold << " after " << last;
    const std::string text = save().getString(SaveKey::NOTIFICATION_REWARDS, "");
    // The text is written after the number, so it can lag by one: 413 may stand beside the text
    // for 412.
    EXPECT_TRUE(text == filler(gold) || text == filler(gold - 1)) << text.substr(0, 40);
    EXPECT_TRUE(save().execSql("PRAGMA integrity_check;"));
}
