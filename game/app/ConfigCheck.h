// The start-up check of the configuration files under configs/: each file's shape and the fields the
// battle, the equipment and the shop read from it, types and ranges, with the first fault of a file
// named by file and field. Faults are kept per record, so a battle can refuse to build on a record
// that is broken (an enemy, a bow, a stage object) while the rest of the game plays on.
#pragma once

#include <string>
#include <vector>

namespace ConfigCheck {

// One thing wrong in a file: "configs/bows.json", "config.bow_03.atk", "must be a number, not "ten"".
struct Fault {
    std::string file;
    std::string field;  // dotted path from the top of the file; empty for the file as a whole
    std::string problem;
    // "configs/bows.json: config.bow_03.atk must be a number, not \"ten\"".
    std::string describe() const;
};

// The files checked, in the order they are checked.
const std::vector<std::string>& files();

// Checks every file (once per process, until reset) and logs one line per file with a fault: its
// first. Returns those first faults, in file order. Start-up calls it.
std::vector<Fault> checkAll();

// The first fault that spoils `record` of `file` ("goblin" of configs/enemies.json, "bow_03" of
// configs/bows.json): a fault in the record, in the file's defaults that every record starts from,
// or in the file as a whole. Empty problem when the record is sound. Checks the file on first use.
Fault faultOf(const std::string& file, const std::string& record);
// The first fault of the file, wherever it lies; empty problem when there is none.
Fault firstFault(const std::string& file);

// Forgets every result, so the next question reads the files again (tests; a changed assets folder).
void reset();

}  // namespace ConfigCheck
