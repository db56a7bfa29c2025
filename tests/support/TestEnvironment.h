// The shared environment of every test program: before each test the process-wide managers go back
// to the state a fresh process starts in (and the writable path to an empty folder of its own), so a
// test passes alone, after any other and in a shuffled single-process run, and a new test cannot
// forget a reset.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// One step of the reset before each test; steps run in the order given.
using Reset = std::function<void()>;

// The engine, the screen toolkit and the skeleton runtime: the frame loop, pools and queues, caches,
// files and settings, audio and device back ends, the log. Every program runs it.
void resetPlatformManagers();

// The game's managers around the platform's: the layer stack and the save are let go first, then the
// platform is reset, then the game's own state. Only programs that link the game run it.
void resetGameManagers();

// A fresh empty folder for this test (removed when the next test starts or the program ends); the
// writable path points at it after the reset.
const std::string& testFolder();

// Installs the resets and runs every test: the body of each test program's main().
int runAllTests(int argc, char** argv, std::vector<Reset> resets);

}  // namespace test_support
