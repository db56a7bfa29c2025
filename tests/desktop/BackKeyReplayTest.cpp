// One script with back keys, run twice at once beside other busy work: the back key's 0.3 s window
// is game time, so both runs take and drop the same keys and print the same lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "desktop/RunCommand.h"

namespace fs = std::filesystem;

namespace {

// The keys' frames and, at 60 frames a second, which of them the window lets through.
constexpr const char* kScript =
    "120 key back\n"   // 2.000 s: taken
    "130 key back\n"   // 2.167 s: 0.167 s after it, dropped
    "139 key back\n"   // 2.317 s: taken
    "150 key back\n"   // 2.500 s: dropped
    "160 key back\n"   // 2.667 s: taken
    "170 key back\n"   // 2.833 s: dropped
    "179 key back\n";  // 2.983 s: taken

std::string runIn(const fs::path& folder) {
    const std::string command = "cd " + folder.string() + " && " + QUIVERLINE_BINARY +
                                " --headless --frames 200 --seed 7 --log-level debug --assets " +
                                QUIVERLINE_SOURCE_DIR + "/assets --writable save --script keys.txt";
    CommandResult run = runCommand(command);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The one line that differs between the folders: the writable path it reports.
    return std::regex_replace(run.output, std::regex(folder.string()), "<folder>");
}

std::set<std::string> times(const std::string& output, const std::string& fate) {
    std::set<std::string> found;
    const std::regex line("back key on \\S+ at ([0-9.]+) s: " + fate);
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1]);
    return found;
}

}  // namespace

TEST(BackKeyReplay, OneScriptTwiceUnderLoadGivesTheSameRun) {
    const fs::path base = fs::temp_directory_path() / ("quiverline-backkey-" + std::to_string(getpid()));
    fs::remove_all(base);
    const fs::path first = base / "first", second = base / "second";
    for (const fs::path& folder : {first, second}) {
        fs::create_directories(folder);
        std::ofstream(folder / "keys.txt") << kScript;
    }
    // Other work on the machine while both runs go: two threads spinning until the runs are done.
    std::atomic<bool> done{false};
    auto spin = [&done] {
        volatile unsigned long turns = 0;
        while (!done.load(std::memory_order_relaxed)) turns = turns + 1;
    };
    std::thread load1(spin), load2(spin);
    auto run1 = std::async(std::launch::async, [&] { return runIn(first); });
    auto run2 = std::async(std::launch::async, [&] { return runIn(second); });
    const std::string one = run1.get(), two = run2.get();
    done = true;
    load1.join();
    load2.join();

    EXPECT_EQ(one, two) << "the same script and seed must replay the same run";
    EXPECT_EQ(times(one, "taken"), (std::set<std::string>{"2.000", "2.317", "2.667", "2.983"})) << one;
    EXPECT_TRUE(times(one, "dropped").count("2.167")) << one;
    EXPECT_TRUE(times(one, "dropped").count("2.500")) << one;
    EXPECT_TRUE(times(one, "dropped").count("2.833")) << one;
    fs::remove_all(base);
}
