// Where the `quiverline` command finds its assets when --assets is not given.
#pragma once

#include <string>

// The folder, in this order: `environment` ($QUIVERLINE_ASSETS) when set, even if it is wrong (the
// run then says so); assets/ in `workingFolder` when there is one (a checkout); else the installed
// game's folder beside the executable's, <prefix>/share/quiverline for <prefix>/games/quiverline
// or <prefix>/bin/quiverline. Empty when none of them exists.
std::string findAssetsFolder(const char* environment, const std::string& workingFolder,
                             const std::string& executablePath);

// The running program's own path (/proc/self/exe), empty when it cannot be read.
std::string executablePath();
