// The frame every boss shares: each name builds its own class, the common set-up (sounds by boss
// number, its own death sound, "appear" once), and bosses 3 and 10 being the same boss.
#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include "game/enemies/boss/Boss1.h"
#include "game/enemies/boss/Boss10.h"
#include "game/enemies/boss/Boss19.h"
#include "game/enemies/boss/Boss19Trooper.h"
#include "game/enemies/boss/Boss2.h"
#include "game/enemies/boss/Boss3.h"
#include "game/enemies/boss/Boss4.h"
#include "game/enemies/boss/Boss5.h"
#include "game/enemies/boss/Boss6.h"
#include "game/enemies/boss/Boss7.h"
#include "game/enemies/boss/Boss8.h"
#include "game/enemies/boss/BossSetup.h"
#include "tests/game/enemies/boss/BossFrameScene.h"

namespace {

using boss_test::Enemy;

class BossFrameTest : public boss_test::BossFrameScene {};

// Nodes come straight from the manager and are not put in the world, so this checks only what
// building by name gives, before any set-up frame.
TEST_F(BossFrameTest, EachNameBuildsItsOwnClassInThePhysicsFamily) {
    const struct {
        const char* name;
        std::type_index type;
    } cases[] = {
        {"boss_01", typeid(Boss1)},
        {"boss_02", typeid(Boss2)},
        {"boss_03", typeid(Boss3)},
        {"boss_04", typeid(Boss4)},
        {"boss_05", typeid(Boss5)},
        {"boss_06", typeid(Boss6)},
        {"boss_07", typeid(Boss7)},
        {"boss_08", typeid(Boss8)},
        {"boss_10", typeid(Boss10)},
        {"boss_19", typeid(Boss19)},
        {"boss_19_trooper", typeid(Boss19Trooper)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(EnemyManager::getInstance()->hasEnemyHandler(c.name));
        Character* node = EnemyManager::getInstance()->newEnemy({{"name", engine::Value(c.name)}});
        ASSERT_NE(node, nullptr);
        EnemyAI* ai = node->getComponent<EnemyAI>();
        ASSERT_NE(ai, nullptr);
        // typeid on the dereferenced pointer gives the run-time class, so a name that fell back to
        // another EnemyAI class would fail here.
        EXPECT_EQ(std::type_index(typeid(*ai)), c.type);
        // Looking the component up by its physics base must give the same object: the boss class
        // is itself the node's physics component, not a neighbour of one.
        EXPECT_EQ(node->getComponent<PhysicsComponent>(), ai);
    }
}

TEST_F(BossFrameTest, EveryBossHasItsOwnSoundsAndAppearsOnce) {
    // A plain enemy's "attack" is what the bosses without their own keep.
    const Enemy grunt = makeEnemy("frame_grunt", {}, 700.0f);
    const std::string enemyAttack = grunt.sound->getSoundTable().at(BossSetup::kSoundAttack);
    // The grunt must not have exactly one death sound, or the later check for the single "die"
    // could not show that a boss replaces the common list.
    ASSERT_NE(grunt.state->getDieSounds().size(), 1u);

    const struct {
        const char* name;
        int number;
        bool ownAttack;
    } cases[] = {{"boss_01", 1, false},  {"boss_02", 2, false}, {"boss_03", 3, false}, {"boss_04", 4, false},
                 {"boss_05", 5, false},  {"boss_06", 6, false}, {"boss_07", 7, false}, {"boss_08", 8, false},
                 {"boss_10", 10, false}, {"boss_19", 19, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier bosses stay in the scene while the next is tested. Their counts don't mix,
        // because timesPlayed compares whole file names: "sfx_boss1_appear.mp3" never counts for
        // boss 10.
        const Enemy boss = makeEnemy(c.name);
        const std::string stem = "sfx_boss" + std::to_string(c.number);
        const auto& table = boss.sound->getSoundTable();
        EXPECT_EQ(table.at("die"), stem + "_die");
        EXPECT_EQ(table.at("appear"), stem + "_appear");
        EXPECT_EQ(table.at("attack"), c.ownAttack ? stem + "_atk" : enemyAttack);
        EXPECT_EQ(boss.state->getDieSounds(), std::vector<std::string>{"die"});
        // makeEnemy has already run the set-up frame; these further frames give a wrongly repeated
        // "appear" time to show up in the count.
        frames(30);
        EXPECT_EQ(timesPlayed(stem + "_appear.mp3"), 1);
    }
    EXPECT_EQ(BossSetup::soundStem(9), "sfx_boss9");  // no leading zero
}

TEST_F(BossFrameTest, DeathPlaysTheBossesOwnDeathSound) {
    const Enemy boss = makeEnemy("boss_03");
    boss.config->takeDamage(100000, false);
    frames(1);
    EXPECT_EQ(timesPlayed("sfx_boss3_die.mp3"), 1);
}

// Boss 3 and boss 10 side by side: the same record apart from the name, the same frames, the same
// hits: everything they do is the same, only their sound files differ.
TEST_F(BossFrameTest, Boss3AndBoss10AreTheSameBossApartFromSounds) {
    // placeEnemy runs no frame, unlike makeEnemy, which would leave the first boss one frame ahead
    // and break the frame-by-frame comparison.
    Character* threeNode = placeEnemy("boss_03", {}, kBossX);
    Character* tenNode = placeEnemy("boss_10", {}, kBossX - 150.0f);
    frames(1);
    const Enemy three = describe(threeNode);
    const Enemy ten = describe(tenNode);
    HitInfo hit;
    hit.damage = 7;
    std::vector<engine::Vec2> shotsThree, shotsTen;
    // ASSERT inside the loop stops at the first difference, so the printed frame is where the two
    // part.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        frames(1);
        ASSERT_EQ(three.state->getCurrentState(), ten.state->getCurrentState()) << frame;
        ASSERT_EQ(three.playing(0), ten.playing(0)) << frame;
        ASSERT_FLOAT_EQ(three.ai->getAttackTimer(), ten.ai->getAttackTimer()) << frame;
        ASSERT_EQ(three.ai->isAiming(), ten.ai->isAiming()) << frame;
        // Both are hit directly on the same frame, since arrows would have different distances to
        // fly.
        if (frame == 200) {
            three.ai->hit(three.ai->getHitBoxes()[1], hit);
            ten.ai->hit(ten.ai->getHitBoxes()[1], hit);
        }
        ASSERT_EQ(three.hp(), ten.hp()) << frame;
        // A bullet is sorted on the frame it appears, while still near its shooter: the bosses
        // stand at 1060 and 910, so 985 is halfway.
        for (EnemyBulletPhysics* bullet : newEnemyBullets()) {
            const bool fromThree =
                bullet->getOwner()->getPositionX() > kBossX - 75.0f;  // placed at its shooter
            (fromThree ? shotsThree : shotsTen).push_back(bullet->getLaunchVelocity());
        }
    }
    // Without this, two empty lists would pass as equal; likewise the health check below proves
    // that the hit really landed.
    EXPECT_GE(shotsThree.size(), 2u);
    EXPECT_EQ(shotsThree, shotsTen);
    EXPECT_LT(three.hp(), three.config->getMaxHp());

    // The table is taken by value, so the bosses' own tables stay as they are. Both
    // "sfx_boss3_die" and "sfx_boss10_die" become "sfx_bossN_die"; rfind from position 0 matches
    // only a prefix.
    auto withoutNumbers = [](std::map<std::string, std::string> table) {
        for (auto& [key, file] : table) {
            for (const char* n : {"sfx_boss3_", "sfx_boss10_"}) {
                if (file.rfind(n, 0) == 0) file = "sfx_bossN_" + file.substr(std::string(n).size());
            }
        }
        return table;
    };
    EXPECT_NE(three.sound->getSoundTable(), ten.sound->getSoundTable());
    EXPECT_EQ(withoutNumbers(three.sound->getSoundTable()), withoutNumbers(ten.sound->getSoundTable()));
}

}  // namespace
