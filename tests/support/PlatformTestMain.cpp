// The main of the stand-ins' test programs: every test starts from a fresh engine.
#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
    return test_support::runAllTests(argc, argv, {test_support::resetPlatformManagers});
}
