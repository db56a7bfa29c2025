// For the tests that play the real `quiverline` command from an input script: its command line, the
// screens the run showed (its analytics "screen" lines, in order), and the save it leaves, read and
// prepared through the game's own save store in this process.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/RunCommand.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"
#include "platform/engine/FileUtils.h"
#include "tests/support/AnalyticsLog.h"
#include "tests/support/ReportMatch.h"

namespace scripted_run {

namespace fs = std::filesystem;

// The starting equipment with the tutorial's bow, as the menu's first step leaves it.
inline const char* const kOwnedWithTutorialBow =
    "[{\"bow_01\":{\"duplicate\":0,\"grade\":0,\"level\":0},\"bow_11\":{\"duplicate\":0,\"grade\":0,"
    "\"level\":0}},{\"hat_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},{\"armor_01\":{\"duplicate\":0,"
    "\"grade\":0,\"level\":0}},{\"arrow_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}}]";

// An empty folder of this test process's own under the temporary folder.
inline fs::path freshFolder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("quiverline-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

inline std::string fixture(const std::string& name) {
    return std::string(QUIVERLINE_FIXTURES_DIR) + "/desktop/" + name;
}

// The command that plays `script` (a fixture of tests/fixtures/desktop) on the save in `writable`,
// headless, with debug lines (the screens and the analytics reports) shown.
inline std::string headlessRun(const fs::path& writable, const std::string& script, int seed = 7) {
    return std::string(QUIVERLINE_BINARY) + " --headless --frames 100000 --seed " + std::to_string(seed) +
           " --log-level debug --assets " + QUIVERLINE_SOURCE_DIR + "/assets --writable " +
           writable.string() + " --script " + fixture(script);
}

// The scenes the run opened, in order: "MainScene", "TutorialScene", ...
inline std::vector<std::string> screens(const std::string& output) {
    static const std::string kPrefix = "D/SCREEN: ";
    std::vector<std::string> names;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kPrefix, 0) == 0) names.push_back(line.substr(kPrefix.size()));
    }
    return names;
}

// What the run showed and reported, in order: "screen <name>" for each screen and the short form
// of each analytics report ("click_button_ev level=1 name=main_nextButton", see reportHas).
inline std::vector<std::string> record(const std::string& output) {
    std::vector<std::string> steps;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("D/SCREEN: ", 0) == 0) {
            steps.push_back("screen " + line.substr(std::string("D/SCREEN: ").size()));
        } else if (line.rfind("D/ANALYTICS: ", 0) == 0) {
            std::string report = test_support::shortReport(line.substr(std::string("D/ANALYTICS: ").size()));
            if (!report.empty()) steps.push_back(report);
        }
    }
    return steps;
}

// How many of the run's reports are of the event and parameters `pattern` names.
inline int reportsOf(const std::string& output, const std::string& pattern) {
    int count = 0;
    for (const std::string& step : record(output)) count += test_support::reportHas(step, pattern) ? 1 : 0;
    return count;
}

// How many output lines begin with `prefix`.
inline int linesStarting(const std::string& output, const std::string& prefix) {
    int count = 0;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// The lines that warn of a child, skeleton, sound or other named thing the run looked for and did not
// find: the screens and loaders log those as warnings.
inline std::vector<std::string> warnings(const std::string& output) {
    std::vector<std::string> found;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("W/", 0) == 0 || line.rfind("E/", 0) == 0) found.push_back(line);
    }
    return found;
}

// The game's save store pointed at `folder`'s data.db for the life of this object, closed after.
class SaveInFolder {
public:
    explicit SaveInFolder(const fs::path& folder) {
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
        SaveManager::_singleton->resetForTesting();
    }
    ~SaveInFolder() { SaveManager::_singleton->resetForTesting(); }
    SaveManager& store() { return *SaveManager::_singleton; }
};

// Every slot of the save in `folder` as the store reads it back as text (numbers as the database
// writes them, "5000.0"); "(none)" for a slot the save does not hold.
inline std::map<int, std::string> saveSlots(const fs::path& folder) {
    std::map<int, std::string> slots;
    if (!fs::exists(folder / "data.db")) return slots;
    SaveInFolder save(folder);
    for (int slot = 0; slot < kSaveKeyCount; ++slot) slots[slot] = save.store().getString(slot, "(none)");
    return slots;
}

inline std::string slotText(const std::map<int, std::string>& slots, SaveKey key) {
    auto found = slots.find(static_cast<int>(key));
    return found == slots.end() ? std::string("(none)") : found->second;
}

inline double slotNumber(const std::map<int, std::string>& slots, SaveKey key) {
    return std::stod(slotText(slots, key) == "(none)" ? std::string("nan") : slotText(slots, key));
}

// A returning player's save in `folder`: a new save's slots, then `step` of the tutorial and what
// the steps before it left (the tutorial's bow from step 5 on, the second stage open from step 9).
inline void prepareSaveAtTutorialStep(const fs::path& folder, int step) {
    SaveInFolder save(folder);
    save.store().init();
    save.store().setInt(SaveKey::TUTORIAL_STEP, step);
    if (step >= 5) save.store().setString(SaveKey::OWNED_EQUIPMENT, kOwnedWithTutorialBow);
    if (step >= 9) save.store().setInt(SaveKey::LATEST_STAGE, 2);
}

}  // namespace scripted_run
