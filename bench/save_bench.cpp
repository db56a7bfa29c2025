// The save store's cost against plain prepared SQLite on the same kind of encrypted file: our setInt
// against a raw INSERT OR REPLACE, our getInt against a raw SELECT. Prints one RATIO line per pair.
// Also prints what durability costs (the same raw write with synchronous NORMAL, which may lose the
// last writes in a power cut) and what the check of every page costs when a realistic save opens.
// QUIVERLINE_BENCH_DIR puts the files on another disk (the default is the temporary folder, which
// may be memory, where a sync costs nothing).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SaveManager.h"
#include "platform/engine/FileUtils.h"

namespace {

// The raw side: a connection set up exactly as the store sets up its own (cipher and its
// parameters before the key, WAL with synchronous FULL, statements prepared once). It keys its
// own file in the same folder, because the store's key is a build setting of the game library only.
class RawStore {
public:
    bool open(const std::string& file, const char* synchronous = "FULL") {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            return false;
        sqlite3mc_config(_db, "cipher", sqlite3mc_cipher_index("chacha20"));
        sqlite3mc_config_cipher(_db, "chacha20", "kdf_iter", 64007);
        sqlite3mc_config_cipher(_db, "chacha20", "legacy", 0);
        const std::string key = "bench_store_k";
        if (sqlite3_key(_db, key.data(), static_cast<int>(key.size())) != SQLITE_OK) return false;
        const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + synchronous +
                                  ";CREATE TABLE IF NOT EXISTS DATA (KEY INTEGER PRIMARY KEY, VALUE);";
        if (sqlite3_exec(_db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        if (sqlite3_prepare_v3(_db, "INSERT OR REPLACE INTO DATA (KEY, VALUE) VALUES(?1, ?2);", -1,
                               SQLITE_PREPARE_PERSISTENT, &_insert, nullptr) != SQLITE_OK)
            return false;
        if (sqlite3_prepare_v3(_db, "SELECT VALUE FROM DATA WHERE KEY=?1;", -1, SQLITE_PREPARE_PERSISTENT,
                               &_select, nullptr) != SQLITE_OK)
            return false;
        // The same rows as a fresh save, so both files have the same shape.
        for (int slot = 0; slot < kSaveKeyCount; ++slot) write(slot, slot);
        return true;
    }

    ~RawStore() {
        sqlite3_finalize(_insert);
        sqlite3_finalize(_select);
        sqlite3_close(_db);
    }

    void write(int slot, double value) {
        sqlite3_bind_int(_insert, 1, slot);
        sqlite3_bind_double(_insert, 2, value);
        sqlite3_step(_insert);
        sqlite3_reset(_insert);
    }

    int read(int slot) {
        sqlite3_bind_int(_select, 1, slot);
        int value = 0;
        if (sqlite3_step(_select) == SQLITE_ROW) value = static_cast<int>(sqlite3_column_double(_select, 0));
        sqlite3_reset(_select);
        return value;
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _select = nullptr;
};

RawStore* sRaw = nullptr;
RawStore* sRawNormal = nullptr;
SaveManager& store() {
    return *SaveManager::_singleton;
}

int nextValue() {
    static int value = 0;
    value = (value + 1) % 100000;
    return value;
}

void ourWrite() {
    store().setInt(SaveKey::GOLD, nextValue());
}
void rawWrite() {
    sRaw->write(0, nextValue());
}
void rawWriteNormal() {
    sRawNormal->write(0, nextValue());
}
void ourRead() {
    benchmark::DoNotOptimize(store().getInt(SaveKey::GOLD, 0));
}
void rawRead() {
    benchmark::DoNotOptimize(sRaw->read(0));
}

void runLoop(benchmark::State& state, void (*op)()) {
    for (auto _ : state) op();
}

// Nanoseconds per operation over one batch.
double timeBatch(void (*op)(), int count) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) op();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / count;
}

// Batches of both sides, interleaved and alternating who goes first, so drift (WAL growth,
// checkpoints, a busy machine) falls on both; the ratio is of the two medians.
double ratioOfMedians(void (*ours)(), void (*raw)(), int batches, int count, const char* what) {
    timeBatch(ours, count);
    timeBatch(raw, count);
    std::vector<double> oursTimes;
    std::vector<double> rawTimes;
    for (int b = 0; b < batches; ++b) {
        if (b % 2 == 0) {
            oursTimes.push_back(timeBatch(ours, count));
            rawTimes.push_back(timeBatch(raw, count));
        } else {
            rawTimes.push_back(timeBatch(raw, count));
            oursTimes.push_back(timeBatch(ours, count));
        }
    }
    const double oursMedian = bench::medianOf(oursTimes);
    const double rawMedian = bench::medianOf(rawTimes);
    std::printf("%s median ns/op: ours %.0f, raw %.0f\n", what, oursMedian, rawMedian);
    return oursMedian / rawMedian;
}

// A save as a player who finished the game leaves it: every slot written, the equipment list with
// every item of the catalogue, the death list of 200 stages, a notification schedule.
bool writeRealisticSave(const std::string& file, const std::string& key) {
    SaveDatabase db;
    if (db.open(file, key) != SaveDatabase::OpenResult::Ok) return false;
    bool written = db.begin();
    const std::pair<int, size_t> texts[] = {{2, 160},  {3, 6},    {4, 6},    {5, 8},    {6, 8},
                                            {7, 10},   {9, 4200}, {13, 31},  {16, 10},  {17, 90},
                                            {18, 120}, {19, 10},  {21, 800}, {25, 2400}};
    for (const auto& [slot, length] : texts) {
        std::string text(length, 'a');
        for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + (i * 7 + slot) % 26);
        written = written && db.writeText(slot, text);
    }
    for (int slot : {0, 1, 8, 10, 11, 12, 14, 15, 22, 23, 24, 27})
        written = written && db.writeReal(slot, 123.0);
    return written && db.commit();
}

// Opening a realistic save as the store does (cipher, key, probe, setup) and the check of every
// page that the store adds, on a fresh connection each time, so every page is read from the file.
void measureOpenCheck(const std::string& folder) {
    const std::string file = folder + "/realistic.db";
    const std::string key = "bench_store_k";
    if (!writeRealisticSave(file, key)) {
        std::fprintf(stderr, "save_bench: cannot write the realistic save\n");
        return;
    }
    std::vector<double> opens;
    std::vector<double> checks;
    for (int i = 0; i < 21; ++i) {
        SaveDatabase db;
        const auto start = std::chrono::steady_clock::now();
        if (db.open(file, key, false) != SaveDatabase::OpenResult::Ok) return;
        const auto opened = std::chrono::steady_clock::now();
        if (!db.checkWholeFile()) return;
        const auto checked = std::chrono::steady_clock::now();
        opens.push_back(std::chrono::duration<double, std::milli>(opened - start).count());
        checks.push_back(std::chrono::duration<double, std::milli>(checked - opened).count());
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    const double open = bench::medianOf(opens);
    const double check = bench::medianOf(checks);
    std::printf("realistic save (%llu bytes): median ms: open %.3f, check of every page %.3f\n",
                static_cast<unsigned long long>(bytes), open, check);
    bench::printRatio("save_page_check_vs_open", check / open, 0.1);
}

}  // namespace

int main(int argc, char** argv) {
    const char* base = std::getenv("QUIVERLINE_BENCH_DIR");
    const std::filesystem::path parent = base != nullptr && *base != '\0'
                                             ? std::filesystem::path(base)
                                             : std::filesystem::temp_directory_path();
    std::string folder = (parent / "ql-save-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "save_bench: cannot make a temporary folder\n");
        return 1;
    }
    engine::FileUtils::getInstance()->setWritablePath(folder);
    store().init();
    RawStore raw;
    RawStore rawNormal;
    if (!raw.open(folder + "/raw.db") || !rawNormal.open(folder + "/raw-normal.db", "NORMAL") ||
        !store().openDb()) {
        std::fprintf(stderr, "save_bench: cannot open the databases\n");
        return 1;
    }
    sRaw = &raw;
    sRawNormal = &rawNormal;

    benchmark::RegisterBenchmark("save/setInt", runLoop, &ourWrite);
    benchmark::RegisterBenchmark("raw/insert_or_replace", runLoop, &rawWrite);
    benchmark::RegisterBenchmark("save/getInt", runLoop, &ourRead);
    benchmark::RegisterBenchmark("raw/select", runLoop, &rawRead);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Each write syncs the log, whose time on a shared disk varies from one moment to the next: the
    // writes of both sides are timed one by one, taking turns, so each pair meets the same disk.
    const double write = ratioOfMedians(&ourWrite, &rawWrite, 801, 1, "write");
    const double read = ratioOfMedians(&ourRead, &rawRead, 21, 20000, "read");
    // What durability costs: the raw write as it is against the same write without a sync per commit.
    ratioOfMedians(&rawWrite, &rawWriteNormal, 801, 1, "raw write, synchronous FULL (ours) against NORMAL:");
    measureOpenCheck(folder);
    bench::printRatio("save_write_vs_raw_sqlite", write, 1.3);
    bench::printRatio("save_read_vs_raw_sqlite", read, 1.3);

    benchmark::Shutdown();
    store().close();
    sRaw = nullptr;
    sRawNormal = nullptr;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}
