// A save that can be read but not written (a read-only folder, a read-only file): the progress is
// read and played with from memory, the player is told once that it cannot be saved, and the file
// stays exactly as it was. Each case runs in a child process that, when the tests run as root,
// first becomes an ordinary user, so the folder's permissions apply to it as to a player.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "SaveStoreFixture.h"

namespace {

constexpr uid_t kNobody = 65534;

// Runs `body` in a child as an ordinary user; what it prints into the stream comes back.
std::string runUnprivileged(const std::function<void(std::ostream&)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "<no pipe>";
    const pid_t child = fork();
    if (child < 0) return "<no fork>";
    if (child == 0) {
        ::close(fds[0]);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(2);
        std::ostringstream out;
        body(out);
        const std::string text = out.str();
        if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
        _exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "<child failed: " + std::to_string(status) + ">";
    return text;
}

// The player owns the save (and, unless it is the read-only part, the folder).
void giveToPlayer(const std::string& file) {
    if (geteuid() == 0 && chown(file.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown " << file;
}

}  // namespace

class SaveReadOnlyTest : public SaveStoreFixture {
protected:
    // A save of a player who got somewhere, closed as the game leaves it.
    void makeProgress() {
        save().init();
        save().setInt(SaveKey::GOLD, 4321);
        save().setInt(SaveKey::LATEST_STAGE, 17);
        save().setString(SaveKey::EQUIPPED_BOW, "bow_07");
        save().close();
    }

    // What the child found, one "name=value" per line.
    static void play(std::ostream& out) {
        SaveManager* store = SaveManager::_singleton;
        int told = 0;
        std::vector<std::string> lines;
        engine::log::setSink([&lines](engine::log::Level, std::string_view tag, std::string_view line) {
            lines.push_back(std::string(tag) + ": " + std::string(line));
        });
        store->whenCannotSave([&told] { ++told; });
        store->init();
        out << "existed=" << store->databaseExistedBefore() << "\n";
        out << "canSave=" << store->canSave() << "\n";
        out << "gold=" << store->getInt(SaveKey::GOLD, 0) << "\n";
        out << "stage=" << store->getInt(SaveKey::LATEST_STAGE, 0) << "\n";
        out << "bow=" << store->getString(SaveKey::EQUIPPED_BOW, "") << "\n";
        // Playing on: a purchase, then a read of what it changed.
        for (int i = 0; i < 5; ++i) store->setInt(SaveKey::GOLD, 4000 + i);
        out << "goldAfter=" << store->getInt(SaveKey::GOLD, 0) << "\n";
        store->checkpoint();
        store->close();
        out << "told=" << told << "\n";
        for (const std::string& line : lines) out << "log=" << line << "\n";
    }
};

TEST_F(SaveReadOnlyTest, TheProgressIsPlayedFromMemoryAndTheFileIsKeptAsItWas) {
    struct Case {
        const char* name;
        bool leftovers;  // a killed run left the log and its shared-memory file beside the save
        mode_t folderMode;
        mode_t fileMode;
    };
    const Case cases[] = {
        {"read-only folder", false, 0555, 0644},
        {"read-only folder and files, with a killed run's log", true, 0555, 0444},
        {"read-only file", false, 0755, 0444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chmod(dir().c_str(), 0755);
        for (const auto& entry : std::filesystem::directory_iterator(dir())) std::filesystem::remove(entry);
        makeProgress();
        if (c.leftovers) {
            // The last purchase is in the log only: the child dies before anything copies it in.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                SaveManager::_singleton->setInt(SaveKey::GOLD, 4322);
                _exit(0);
            }
            waitpid(child, nullptr, 0);
            ASSERT_TRUE(std::filesystem::exists(path("data.db-wal")));
        }
        std::map<std::string, std::string> before;
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            before[entry.path().filename().string()] = readFile(entry.path().string());
            giveToPlayer(entry.path().string());
            chmod(entry.path().c_str(), c.fileMode);
        }
        giveToPlayer(dir());
        chmod(dir().c_str(), c.folderMode);

        const std::string found = runUnprivileged(play);

        chmod(dir().c_str(), 0755);
        for (const auto& entry : std::filesystem::directory_iterator(dir()))
            chmod(entry.path().c_str(), 0644);
        EXPECT_NE(found.find("existed=1\ncanSave=0\ngold=" + std::string(c.leftovers ? "4322" : "4321")),
                  std::string::npos)
            << found;
        EXPECT_NE(found.find("stage=17\nbow=bow_07\ngoldAfter=4004\ntold=1\n"), std::string::npos) << found;
        // One line says so; nothing says "using defaults".
        EXPECT_NE(found.find("log=SAVE: data.db cannot be written ("), std::string::npos) << found;
        EXPECT_NE(found.find("); playing with the progress it holds; nothing is saved this run\n"),
                  std::string::npos)
            << found;
        EXPECT_EQ(found.find("log=", found.find("log=") + 1), std::string::npos) << found;
        // The save is untouched and nothing is set aside.
        for (const auto& [file, bytes] : before) {
            if (file == "data.db-shm") continue;  // shared memory of the log, not the player's data
            EXPECT_EQ(readFile(path(file)), bytes) << file;
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
        }
    }
    // Writable again: the next start saves, and the progress is all there.
    save().init();
    EXPECT_TRUE(save().canSave());
    EXPECT_EQ(save().getInt(SaveKey::LATEST_STAGE, 0), 17);
}
