// Runs the real `quiverline` command headless and inspects what it leaves in its writable folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "desktop/RunCommand.h"

namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const std::string& name) {
    // The process id keeps test programs running side by side out of each other's folders. The
    // folder is cleared but not created; the command makes it.
    fs::path folder = fs::temp_directory_path() / ("quiverline-run-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    return folder;
}

std::string quiverline(const fs::path& writable, const std::string& extra = "") {
    // The extra options come last because some tests give --frames again and count on the later
    // value winning: with "--frames 600" the run has 600 frames, not 5.
    return std::string(QUIVERLINE_BINARY) + " --headless --frames 5 --assets " + QUIVERLINE_SOURCE_DIR +
           "/assets --writable " + writable.string() + " " + extra;
}

// Opens the save as a support engineer would: the codec, its cipher settings, the build's key.
sqlite3* openSave(const fs::path& file) {
    sqlite3* db = nullptr;
    // Read-only, so that looking at the save can neither change it nor create a missing one.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return db;
    // The cipher's settings have to come before the key, which is applied with whatever settings
    // are in force at that moment. A setting that does not match the game's shows up when the
    // first statement is prepared, not here.
    const std::string pragmas =
        "PRAGMA cipher='chacha20'; PRAGMA kdf_iter=64007; PRAGMA legacy=0; PRAGMA key='" +
        std::string(QUIVERLINE_SAVE_KEY) + "';";
    sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    return db;
}

}  // namespace

TEST(HeadlessRun, CreatesAnEncryptedSaveHoldingTheStartingSlots) {
    fs::path folder = freshFolder("save");
    CommandResult run = runCommand(quiverline(folder));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 5 frames"), std::string::npos) << run.output;
    fs::path save = folder / "data.db";
    ASSERT_TRUE(fs::exists(save));

    std::ifstream raw(save, std::ios::binary);
    std::string header(16, '\0');
    raw.read(header.data(), 16);
    // A plain SQLite file begins with these 15 characters and a zero byte. The length 16 is passed
    // because a string built from the literal alone would stop at the zero and never equal the 16
    // bytes read.
    EXPECT_NE(header, std::string("SQLite format 3\0", 16)) << "the save must not be a plain database";

    // The command line tool may not be installed; this extra check is then skipped and the rest of
    // the test still runs.
    if (runCommand("command -v sqlite3").exitCode == 0) {
        CommandResult plain = runCommand("sqlite3 " + save.string() + " 'SELECT count(*) FROM DATA;'");
        EXPECT_NE(plain.output.find("file is not a database"), std::string::npos) << plain.output;
    }

    sqlite3* db = openSave(save);
    ASSERT_NE(db, nullptr);
    sqlite3_stmt* select = nullptr;
    // ORDER BY fixes which of the two rows each step below returns.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT KEY, VALUE FROM DATA WHERE KEY IN (0, 9) ORDER BY KEY;", -1,
                                 &select, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 0);
    // The type is asked for before the value is read: sqlite3_column_double converts whole numbers
    // and text without complaint, so the value alone would not show how it was stored.
    EXPECT_EQ(sqlite3_column_type(select, 1), SQLITE_FLOAT);
    EXPECT_DOUBLE_EQ(sqlite3_column_double(select, 1), 5000.0);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 9);
    // Compared as exact text, so the order of the items, the order of the keys and the absence of
    // spaces all matter, not just the values.
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1))),
        "[{\"bow_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},{\"hat_01\":{\"duplicate\":0,\"grade\":0,"
        "\"level\":0}},{\"armor_01\":{\"duplicate\":0,\"grade\":0,\"level\":0}},{\"arrow_01\":{"
        "\"duplicate\":0,\"grade\":0,\"level\":0}}]");
    // The statement must be finalized first: sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(select);
    sqlite3_close(db);
    fs::remove_all(folder);
}

TEST(HeadlessRun, ASecondRunKeepsTheSaveAndTheSettings) {
    fs::path folder = freshFolder("again");
    ASSERT_EQ(runCommand(quiverline(folder)).exitCode, 0);
    auto firstWrite = fs::last_write_time(folder / "data.db");
    // The same folder as before, not a fresh one, so this run starts from the save the first one
    // left.
    CommandResult again = runCommand(quiverline(folder, "--seed 7"));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("moved aside"), std::string::npos) << again.output;
    EXPECT_TRUE(fs::exists(folder / "data.db"));
    // Not strictly later: equal times also pass, as they would if the second run left the file
    // alone or wrote it within the clock's resolution.
    EXPECT_GE(fs::last_write_time(folder / "data.db"), firstWrite);
    fs::remove_all(folder);
}

TEST(HeadlessRun, ABadOptionExitsWithUsage) {
    // Built without the helper: a bad option is refused before the game starts, so it needs
    // neither a folder nor --headless.
    CommandResult run = runCommand(std::string(QUIVERLINE_BINARY) + " --frames lots");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("usage: quiverline"), std::string::npos) << run.output;
}

TEST(HeadlessRun, TheArenaFightsAnEnemyOfTheTableAndRefusesAnUnknownName) {
    fs::path folder = freshFolder("arena");
    CommandResult fight = runCommand(quiverline(folder, "--arena boss_19 --frames 600 --seed 3"));
    ASSERT_EQ(fight.exitCode, 0) << fight.output;
    EXPECT_NE(fight.output.find("boss_19: the player shot"), std::string::npos) << fight.output;
    // The check above made sure that the summary line is there; this one rules out a count of zero
    // in it.
    EXPECT_EQ(fight.output.find("the player shot 0 times"), std::string::npos)
        << "the player spars on its own";
    // Warnings and errors are logged with the prefixes W/ and E/. The search covers the whole
    // output, so a path or message containing either pair of characters would fail it too.
    EXPECT_EQ(fight.output.find("W/"), std::string::npos) << fight.output;
    EXPECT_EQ(fight.output.find("E/"), std::string::npos) << fight.output;

    CommandResult unknown = runCommand(quiverline(folder, "--arena no_such_enemy"));
    // The same exit code as for an option that cannot be parsed.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("no enemy named 'no_such_enemy'"), std::string::npos) << unknown.output;
    fs::remove_all(folder);
}

// A run without a window has no advertising unless --ads asks for it: then the desktop helper sets
// every kind up and loads it within the run's first second, the same reports on every run, until
// the remote switch "enable_admob" is turned off.
TEST(HeadlessRun, AdvertisingOnlyWithAds) {
    // "load 2 1" for each report of loadAd(2, 1), from the analytics log.
    auto adReports = [](const std::string&, const fs::path& folder) {
        // The reports come from the file in the writable folder, not from the output. A file that
        // does not exist reads as empty text and gives no reports.
        std::ifstream log(folder / "analytics.jsonl");
        const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
        // Each lazy .*? stops at the nearest "type" and then the nearest "action" after it, and
        // \W* skips the quotes and colon before the number. A line with load_ad_ev, "type":2 and
        // "action":1 gives "load 2 1". The type has to come before the action in the line.
        static const std::regex kReport("(load|show)_ad_ev.*?type\\W*(\\d+).*?action\\W*(\\d+)");
        std::string reports;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, kReport))
                reports += m[1].str() + " " + m[2].str() + " " + m[3].str() + "\n";
        }
        return reports;
    };
    fs::path folder = freshFolder("ads");
    const CommandResult without = runCommand(quiverline(folder, "--frames 60 --log-level debug"));
    ASSERT_EQ(without.exitCode, 0) << without.output;
    EXPECT_EQ(adReports(without.output, folder), "");
    // Clears the save and the log, so the run with --ads is a first start as well.
    fs::remove_all(folder);
    const CommandResult with = runCommand(quiverline(folder, "--frames 60 --log-level debug --ads"));
    ASSERT_EQ(with.exitCode, 0) << with.output;
    const std::string loaded = adReports(with.output, folder);
    // The order is checked as well as the number of reports, so a change in the order in which the
    // kinds are set up or finish loading changes this text.
    EXPECT_EQ(loaded,
              "load 2 1\nload 1 1\nload 1 1\nload 3 1\n"
              "load 2 3\nload 2 3\nload 2 3\nload 2 3\nload 1 3\nload 1 3\nload 3 3\nload 3 3\n")
        << with.output;
    EXPECT_EQ(with.output.find("ca-app-pub-"), std::string::npos) << "no ad unit in the log";
    fs::remove_all(folder);
    // A fresh folder again: a repeated first start must give the same twelve lines.
    const CommandResult again = runCommand(quiverline(folder, "--frames 60 --log-level debug --ads"));
    EXPECT_EQ(adReports(again.output, folder), loaded);

    // The remote switch turned off: fetched by one start, in force from the next.
    std::ofstream(folder / "remote_config.json") << R"({"enable_admob": false})";
    // Just the log goes, so that the next check reads one run's reports. The rest of the folder
    // has to stay, because what this start fetches must still be there for the next one.
    fs::remove(folder / "analytics.jsonl");
    ASSERT_EQ(runCommand(quiverline(folder, "--frames 60 --log-level debug --ads")).exitCode, 0);
    EXPECT_EQ(adReports("", folder), loaded) << "the start that fetched it still had advertising";
    fs::remove(folder / "analytics.jsonl");
    const CommandResult off = runCommand(quiverline(folder, "--frames 60 --log-level debug --ads"));
    ASSERT_EQ(off.exitCode, 0) << off.output;
    EXPECT_EQ(adReports("", folder), "");
    // An empty list of reports does not tell why there are none; this line shows that the switch
    // was the reason.
    EXPECT_NE(off.output.find("I/ADS: advertising is switched off"), std::string::npos) << off.output;
    fs::remove_all(folder);
}
