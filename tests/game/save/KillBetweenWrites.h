// Kills a change of the save half way, as a player's phone may: the change runs in a child process
// that is killed (SIGKILL) right after its n-th save write, for n = 1, 2, ... until a child gets to
// the end of the change; after each kill the save is read back as the next start would read it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"

namespace save_kill {

// Every slot's stored value as text ("<missing>" for no row), read without any default rule.
using Snapshot = std::map<int, std::string>;

inline Snapshot snapshot() {
    SaveManager* save = SaveManager::_singleton;
    save->close();  // read as a fresh start would: the log of a killed run recovered
    Snapshot values;
    for (int slot = 0; slot < kSaveKeyCount; ++slot) values[slot] = save->getString(slot, "<missing>");
    save->close();
    return values;
}

// The slots whose values differ, as "slot: before -> after" lines (empty when none do).
inline std::string differences(const Snapshot& before, const Snapshot& after) {
    std::string lines;
    for (const auto& [slot, value] : before) {
        const auto it = after.find(slot);
        const std::string other = it == after.end() ? "<missing>" : it->second;
        if (other != value) lines += SaveManager::slotName(slot) + ": " + value + " -> " + other + "\n";
    }
    return lines;
}

struct Outcome {
    Snapshot before;               // the save before the change
    std::vector<Snapshot> killed;  // after a kill following write 1, 2, ...
    Snapshot finished;             // after the change ran to its end
    bool finishedCleanly = false;  // the last child got to the end and exited 0
};

inline Outcome killAfterEachWrite(const std::function<void()>& change, int mostWrites = 64) {
    Outcome outcome;
    outcome.before = snapshot();
    for (int n = 1; n <= mostWrites; ++n) {
        SaveManager::_singleton->close();  // a connection must never cross a fork
        const pid_t child = fork();
        if (child < 0) break;
        if (child == 0) {
            int writes = 0;
            SaveManager::_singleton->setWriteListenerForTesting([&writes, n](int) {
                if (++writes == n) raise(SIGKILL);
            });
            change();
            _exit(0);
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child) break;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            outcome.killed.push_back(snapshot());
            continue;
        }
        outcome.finishedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        outcome.finished = snapshot();
        break;
    }
    return outcome;
}

}  // namespace save_kill
