// One run of the `quiverline` command after its options are read: the window, the headless run or
// the off-screen screenshot, with the same start-up and frame loop for all three.
#pragma once

#include "desktop/CommandLine.h"

// The process's exit code: 0 on success, 1 when the run failed, 2 for bad input (options, the
// assets folder, the script), each failure with one line on standard error.
int runGame(const CommandLine& line);
