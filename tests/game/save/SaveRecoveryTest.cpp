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
    sqlite3mc_config(db, "cipher", sqlite3mc_cipher_index("chacha20"));
    sqlite3mc_config_cipher(db, "chacha20", "kdf_iter", 64007);
    sqlite3mc_config_cipher(db, "chacha20", "legacy", 0);
    const std::string key = "another_key_9";
    ASSERT_EQ(sqlite3_key(db, key.data(), static_cast<int>(key.size())), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE DATA (KEY INTEGER PRIMARY KEY, VALUE);"
                           "INSERT INTO DATA VALUES(0, 777);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

void writeGarbage(const std::string& file) {
    std::string bytes(8192, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 17) % 251);
    std::ofstream(file, std::ios::binary) << bytes;
}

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
    EXPECT_NE(db.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(db.find(marker), std::string::npos);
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
        save().close();
        for (const auto& entry : std::filesystem::directory_iterator(dir())) std::filesystem::remove(entry);
        logLines.clear();
        make(path("data.db"));
        const std::string original = readFile(path("data.db"));
        ASSERT_FALSE(original.empty());

        save().init();

        EXPECT_FALSE(save().databaseExistedBefore());
        EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 5000);
        EXPECT_EQ(save().getString(SaveKey::EQUIPPED_BOW, ""), "bow_01");
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            const std::string file = entry.path().filename().string();
            if (file.rfind("data.db.bad-", 0) == 0) aside.push_back(file);
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(path(aside[0])), original);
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

TEST_F(SaveRecoveryTest, FailedOpenGivesDefaultsLogsOnceAndIsRetried) {
    // A folder where the database file should be: the store cannot open it.
    std::filesystem::create_directory(path("data.db"));
    save().init();
    for (int i = 0; i < 5; ++i) {
        save().setInt(SaveKey::GOLD, 99);
        EXPECT_EQ(save().getInt(SaveKey::GOLD, 7), 7);
        EXPECT_EQ(save().getString(SaveKey::EQUIPPED_BOW, "d"), "d");
        EXPECT_FALSE(save().execSql("SELECT 1;"));
    }
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(path("data.db")));  // nothing of the player's is moved

    std::filesystem::remove(path("data.db"));
    save().setInt(SaveKey::GOLD, 99);
    EXPECT_EQ(save().getInt(SaveKey::GOLD, 7), 99);
}

TEST_F(SaveRecoveryTest, AReadThatMissedBeforeTheStoreLostItsFileLeavesNoTraceInTheDefaults) {
    save().init();
    EXPECT_EQ(save().getString(kSaveKeyCount + 5, "none"), "none");  // a slot with no row: a miss
    save().close();
    for (const char* file : {"data.db", "data.db-wal", "data.db-shm"}) std::filesystem::remove(path(file));
    std::filesystem::create_directory(path("data.db"));

    // The caller's defaults, not the slots' remembered ones (which only a missing row brings).
    EXPECT_EQ(save().getInt(SaveKey::GOLD, 7), 7);
    EXPECT_EQ(save().getString(SaveKey::EQUIPPED_BOW, "d"), "d");
}

TEST_F(SaveRecoveryTest, KilledWriterLeavesTheLastOrThePreviousValue) {
    save().init();
    save().close();  // a connection must never cross a fork
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        for (int n = 1;; ++n) {
            save().setInt(SaveKey::GOLD, n);
            save().setString(SaveKey::NOTIFICATION_REWARDS, filler(n));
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
    for (int n = 0; read(pipeFds[0], &n, sizeof n) == sizeof n;) last = n;
    ::close(pipeFds[0]);
    ASSERT_GE(last, 300);

    save().init();
    EXPECT_TRUE(save().databaseExistedBefore());
    EXPECT_TRUE(logLines.empty());
    const int gold = save().getInt(SaveKey::GOLD, -1);
    EXPECT_TRUE(gold == last || gold == last + 1) << gold << " after " << last;
    const std::string text = save().getString(SaveKey::NOTIFICATION_REWARDS, "");
    EXPECT_TRUE(text == filler(gold) || text == filler(gold - 1)) << text.substr(0, 40);
    EXPECT_TRUE(save().execSql("PRAGMA integrity_check;"));
}
