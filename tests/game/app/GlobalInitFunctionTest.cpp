// Builders registered by name while the library loads are there before the first line of main.
#include "game/app/GlobalInitFunction.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::map<std::string, int>& registry() {
    static std::map<std::string, int> builders;
    return builders;
}

int runsAtLoad = 0;

const GlobalInitFunction registerBoss([] {
    registry()["boss_test"] = 7;
    ++runsAtLoad;
});
const GlobalInitFunction emptyFunctionIsHarmless{std::function<void()>()};

}  // namespace

TEST(GlobalInitFunction, RegistersDuringStaticInitialisationExactlyOnce) {
    EXPECT_EQ(runsAtLoad, 1);
    ASSERT_EQ(registry().count("boss_test"), 1u);
    EXPECT_EQ(registry().at("boss_test"), 7);
}
