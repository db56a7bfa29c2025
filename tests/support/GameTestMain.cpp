// The main of the game's test programs: every test starts from a fresh engine and fresh managers.
#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
    return test_support::runAllTests(argc, argv, {test_support::resetGameManagers});
}
