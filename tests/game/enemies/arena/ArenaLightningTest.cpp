// Lightning in the arena, with the real enemy table: a shock that leaps from a struck goblin to a
// boss meets the same protections as an arrow would (boss 14's head-only rule, boss 18's armour
// plates, boss 20's shield, the boss-19 trooper's tower shield), and still hurts those left open.
#include <ostream>
#include <string>

#include "game/enemies/boss/Boss18.h"
#include "game/enemies/boss/Boss19Trooper.h"
#include "game/enemies/boss/Boss20.h"
#include "game/meta/EquipmentPassiveType.h"
#include "tests/game/enemies/arena/ArenaHarness.h"

namespace {

// What guards the boss against a body hit, and how the test sees that the guard took the shock.
struct Guarded {
    const char* name;
    float settle;  // seconds after set-up before the shock: the guard is up by then
};

// Test names and failure lines name the boss.
void PrintTo(const Guarded& guarded, std::ostream* out) {
    *out << guarded.name;
}

class ArenaLightning : public arena::ArenaTest, public ::testing::WithParamInterface<Guarded> {
protected:
    // A goblin 240 points before `target` takes a hit whose shock passes all its damage on; the
    // shock's only enemy in range is the target.
    void shockFromAGoblin(int damage) {
        arena::Enemy goblin = makeEnemy("goblin", kEnemyX - 240.0f);
        ASSERT_NE(goblin.config, nullptr);
        HitInfo hit;
        hit.damage = damage;
        hit.effects = {{EquipmentPassiveType::SHOCK, 100, 0.0f}};
        goblin.config->onTakeDamage(false, hit);
    }
};

TEST_P(ArenaLightning, AShockMeetsTheGuardAnArrowWouldMeet) {
    makeArenaPlayer();
    const std::string name = GetParam().name;
    arena::Enemy boss = makeEnemy(name);
    ASSERT_NE(boss.ai, nullptr) << name;
    run(GetParam().settle);
    const int hp = boss.hp();

    shockFromAGoblin(30);
    frames(1);
    EXPECT_EQ(boss.hp(), hp) << name << ": the shock went through its guard";

    // And the guard took the shock as it takes an arrow on the body.
    if (auto* plates = boss.as<Boss18>()) {
        EXPECT_EQ(plates->getLayers(), Boss18::kMaxLayers - 1) << "one plate broke";
    } else if (auto* trooper = boss.as<Boss19Trooper>()) {
        EXPECT_FALSE(trooper->hasShield()) << "the tower shield fell";
    } else if (auto* shielded = boss.as<Boss20>()) {
        EXPECT_TRUE(shielded->isShieldUp());
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The same shock reaches whoever no guard covers: boss 14 never (it has no opening but its head), boss 18
// once its plates are gone, the trooper once its shield has fallen, boss 20 while its shield is down.
TEST_P(ArenaLightning, OnceTheGuardIsDownTheShockHurts) {
    makeArenaPlayer();
    const std::string name = GetParam().name;
    arena::Enemy boss = makeEnemy(name);
    ASSERT_NE(boss.ai, nullptr) << name;
    run(GetParam().settle);
    if (auto* plates = boss.as<Boss18>()) {
        for (int i = 0; i < Boss18::kMaxLayers; ++i) plates->breakShield();
    } else if (auto* trooper = boss.as<Boss19Trooper>()) {
        HitInfo arrow;
        arrow.damage = 1;
        trooper->hit(trooper->getShieldFixture(), arrow);
        ASSERT_FALSE(trooper->hasShield());
        frames(1);
    } else if (auto* shielded = boss.as<Boss20>()) {
        ASSERT_TRUE(runUntil([&] { return !shielded->isShieldUp(); }, 5.0f));
    }
    const int hp = boss.hp();
    shockFromAGoblin(30);
    frames(1);
    if (name == "boss_14") {
        EXPECT_EQ(boss.hp(), hp) << "only its head can be hurt";
    } else {
        EXPECT_LT(boss.hp(), hp) << name;
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Boss 14 only ever through its head; boss 18 behind its five plates from set-up; boss 20's shield
// is up from its first frame and stands by 0.6 s; the trooper's shield box collides from 0.5 s.
INSTANTIATE_TEST_SUITE_P(Bosses, ArenaLightning,
                         ::testing::Values(Guarded{"boss_14", 0.2f}, Guarded{"boss_18", 0.2f},
                                           Guarded{"boss_20", 0.8f}, Guarded{"boss_19_trooper", 0.7f}),
                         [](const ::testing::TestParamInfo<Guarded>& each) {
                             return std::string(each.param.name);
                         });

}  // namespace
