// Every enemy, boss and minion of the table in the arena against a player who aims solved shots at
// its head: it is built with its own class, stands on its ground, fights back, and nothing in the
// content is missing (no warning is logged on the way).
#include <string>

#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "tests/game/enemies/arena/ArenaHarness.h"

namespace {

const char* const kEnemyNames[] = {
    "goblin",           "goblin_scout",  "bandit",         "mushroom",    "imp",
    "frost_elf",        "orc",           "hunter",         "twin_archer", "knight",
    "boss_01",          "boss_02",       "boss_03",        "boss_04",     "boss_05",
    "boss_06",          "boss_07",       "boss_08",        "boss_09",     "boss_10",
    "boss_11",          "boss_12",       "boss_13",        "boss_14",     "boss_15",
    "boss_16",          "boss_17",       "boss_18",        "boss_19",     "boss_20",
    "boss_16_illusion", "boss_17_drone", "boss_19_trooper"};

class ArenaEveryEnemy : public arena::ArenaTest, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(ArenaEveryEnemy, StandsFightsAndTakesHitsWithoutAWarning) {
    const std::string name = GetParam();
    ASSERT_FALSE(EnemyManager::getInstance()->getEnemyData(name).isNull()) << name;
    scenes::Actor player = makeArenaPlayer();
    const bool flies = name == "boss_17_drone";
    engine::ValueMap extra;
    // A drone flies to the post its boss gives it; alone in the arena it gets one in the sky.
    if (flies) extra["pos"] = engine::Value(engine::ValueVector{engine::Value(780), engine::Value(400)});
    arena::Enemy enemy = makeEnemy(name, kEnemyX, kActorY, extra);
    ASSERT_NE(enemy.node, nullptr);
    ASSERT_GE(enemy.ai->getHitBoxes().size(), 2u) << "a head and a body box";
    EXPECT_LT(enemy.animation->getAnimationFaceDirection(), 0) << "an enemy right of the player faces left";
    if (!flies) {
        ASSERT_NE(enemy.node->getGroundNode(), nullptr) << "stands on its own ground";
    }

    // Eight seconds to shoot back unhindered: every enemy but the trooper (which never shoots) does.
    bool enemyShot = false;
    for (int f = 0; f < 480 && !enemyShot; ++f) {
        frames(1);
        enemyShot = !inWorld<EnemyBulletPhysics>().empty();
    }
    if (name != "boss_19_trooper") {
        EXPECT_TRUE(enemyShot) << name << " never shot";
    }

    // Then ten seconds of solved shots at the head, one every 1.5 s: it gets hurt (boss 18's armour
    // takes five hits first and boss 11 may hide in its shield, so those two only have to stand).
    const int startHp = enemy.config->getHp();
    for (int shot = 0; shot < 7 && !enemy.state->isDead(); ++shot) {
        shootAt(player, boxCentre(enemy.ai, 0));
        frames(90);
    }
    if (name != "boss_18" && name != "boss_11") {
        EXPECT_LT(enemy.config->getHp(), startHp) << name << " took no damage from seven head shots";
    }
    EXPECT_TRUE(warnings.empty()) << name << ": " << (warnings.empty() ? "" : warnings.front());
}

INSTANTIATE_TEST_SUITE_P(Table, ArenaEveryEnemy, ::testing::ValuesIn(kEnemyNames),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });
