// `quiverline --dump-map FILE`: prints the record the game reads from a stage map, as JSON, so
// designers and checks can see exactly what a map gives the battle.
#pragma once

#include <ostream>
#include <string>

// Writes the map's record to `out` and returns 0; when the map does not load writes one line to
// `err` and returns 1. A path that exists on disk is read from there (relative to the working
// folder); any other is looked up through the game's search paths ("configs/stage/1.tmx").
int runDumpMap(const std::string& path, std::ostream& out, std::ostream& err);
