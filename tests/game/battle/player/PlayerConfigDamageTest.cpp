// The damage intake on actors without physics or animation: multipliers, defence and the floor of
// 1, debuffs and their timers, attack changes, the passives of the struck actor and what a hit
// gives back to its attacker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerConfigTestSupport.h"
#include "game/battle/effect/FloatingNumbers.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "tests/game/battle/support/AllocationCounter.h"

namespace {

using Type = EquipmentPassiveType;

// Checks the damage arithmetic, the debuff timers and the passives on configs made with chosen hit
// points, defence and attack. onTakeDamage returns what was dealt, and takeDebuff starts timers
// that runUpdates counts down by calling update directly, with no scene running. A hit from
// getHitInfo also carries its attacker, which is the path by which thorns, freezing and healing
// reach back. The scene tests at the end put a config on a node and run real frames, for the
// second life and the floating number.
class PlayerConfigDamageTest : public PlayerConfigFixture {};

// Sets the damage alone; the other fields keep their defaults, and a test adds just those it is
// about.
HitInfo hitOf(int damage) {
    HitInfo hit;
    hit.damage = damage;
    return hit;
}

TEST_F(PlayerConfigDamageTest, MultipliersDefenceAndTheFloorOfOne) {
    struct Case {
        const char* what;
        bool headShot;
        int damage;
        float critChance;
        float critDamage;
        float pierceChance;
        int defenceSkip;
        int defence;
        int dealt;
    };
    const Case cases[] = {
        {"head shot 37 vs defence 10", true, 37, 0, 0, 0, 0, 10, 64},
        {"critical with critDamage 0 is 150", false, 10, 100, 0, 0, 0, 0, 15},
        {"critical with critDamage 50", false, 10, 100, 50, 0, 0, 0, 20},
        {"no chance, no critical", false, 10, 0, 100, 0, 0, 0, 10},
        {"head shot wins over a critical", true, 10, 100, 100, 0, 0, 0, 20},
        {"defence above damage", false, 5, 0, 0, 0, 0, 10, 1},
        {"defence equal to damage", false, 10, 0, 0, 0, 0, 10, 1},
        {"one left", false, 11, 0, 0, 0, 0, 10, 1},
        {"two left", false, 12, 0, 0, 0, 0, 10, 2},
        {"pierce ignores defence", false, 10, 0, 0, 100, 0, 50, 10},
        {"defence skip ignores defence", false, 10, 0, 0, 0, 100, 50, 10},
        {"integer division of the multiplier", false, 7, 100, 0, 0, 0, 0, 10},  // 150 x 7 / 100
    };
    for (const Case& c : cases) {
        StatConfigPtr target = makeConfig(1000, c.defence, 1);
        HitInfo hit = hitOf(c.damage);
        hit.defenceSkipChance = static_cast<float>(c.defenceSkip);  // the attacker's
        hit.critChance = c.critChance;
        hit.critDamage = c.critDamage;
        hit.pierceChance = c.pierceChance;
        EXPECT_EQ(target->onTakeDamage(c.headShot, hit), c.dealt) << c.what;
        EXPECT_EQ(target->getHp(), 1000 - c.dealt) << c.what;
        EXPECT_EQ(target->getLastHitInfo().damage, c.damage) << c.what;
    }
}

TEST_F(PlayerConfigDamageTest, HitPointsGoBelowZeroAndTheActorIsOut) {
    StatConfigPtr target = makeConfig(10, 0, 1);
    EXPECT_EQ(target->onTakeDamage(false, hitOf(25)), 25);
    EXPECT_EQ(target->getHp(), -15);
    EXPECT_TRUE(target->isEndOfHp());
    // The percentage is not clamped either: -15 of 10 is -150.
    EXPECT_FLOAT_EQ(target->getHpPercent(), -150.0f);
}

void runUpdates(PlayerConfig& config, float seconds) {
    // Adding a half rounds to the nearest whole frame, so a product that lands just under an
    // integer does not lose a frame.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) config.update(1.0f / 60.0f);
}

TEST_F(PlayerConfigDamageTest, ABurnTicksAtEveryWholeSecondIncludingTheLast) {
    StatConfigPtr target = makeConfig(100, 0, 1);
    ASSERT_TRUE(target->takeDebuff({Type::BURN, 4, 2.5f}));
    runUpdates(*target, 0.45f);
    EXPECT_EQ(target->getHp(), 100);  // no tick before the remaining time passes 2.0
    // 0.55 s have passed and 1.95 s remain, so the burn has crossed 2.0 and ticks for the first
    // time.
    runUpdates(*target, 0.1f);
    EXPECT_EQ(target->getHp(), 96);
    runUpdates(*target, 1.0f);
    EXPECT_EQ(target->getHp(), 92);
    runUpdates(*target, 1.5f);
    EXPECT_EQ(target->getHp(), 88);  // 2.0, 1.0 and 0.0: 12 in all
    EXPECT_TRUE(target->getActiveDebuffs().empty());
    // Runs on well past the end to show that the finished burn does not tick again.
    runUpdates(*target, 2.0f);
    EXPECT_EQ(target->getHp(), 88);
}

TEST_F(PlayerConfigDamageTest, ABurnThatKillsEndsWithTheActor) {
    StatConfigPtr target = makeConfig(5, 0, 1);
    ASSERT_TRUE(target->takeDebuff({Type::BURN, 4, 3.0f}));
    ASSERT_TRUE(target->takeDebuff({Type::SLOW, 50, 3.0f}));
    // The burn ticks with 2.0 and 1.0 s left: 5 - 4 - 4 = -3. The last tick, due at 0.0, no longer
    // comes because the death has removed the burn.
    runUpdates(*target, 2.1f);
    EXPECT_EQ(target->getHp(), -3);
    EXPECT_TRUE(target->getActiveDebuffs().empty());  // death clears them
    EXPECT_FALSE(target->isSlowed());
    runUpdates(*target, 2.0f);
    EXPECT_EQ(target->getHp(), -3);
}

TEST_F(PlayerConfigDamageTest, HitEffectsBecomeDebuffsOnTheTarget) {
    StatConfigPtr target = makeConfig(1000, 0, 1);
    HitInfo hit = hitOf(20);
    hit.effects = {{Type::BURN_PERCENT, 50, 2.0f},
                   {Type::FREEZE, 0, 1.0f},
                   {Type::SLOW, 40, 1.5f},
                   {Type::GOLD_PER_HIT, 3, 0.0f}};
    target->onTakeDamage(false, hit);
    const auto& debuffs = target->getActiveDebuffs();
    // Gold per hit is not a debuff, so three of the four effects are kept, in the order of the
    // hit.
    ASSERT_EQ(debuffs.size(), 3u);
    EXPECT_EQ(debuffs[0].type, Type::BURN);  // 50 percent of 20 per second
    EXPECT_EQ(debuffs[0].value, 10);
    EXPECT_TRUE(target->isFrozen());
    EXPECT_TRUE(target->isSlowed());

    runUpdates(*target, 1.1f);
    EXPECT_FALSE(target->isFrozen());
    EXPECT_TRUE(target->isSlowed());
    // 2.1 s in all: past the slow's 1.5 s and past the burn's second and last tick at 2.0 s.
    runUpdates(*target, 1.0f);
    EXPECT_FALSE(target->isSlowed());
    EXPECT_EQ(target->getHp(), 1000 - 20 - 10 - 10);  // the burn ticks at 1.0 and 0.0
}

TEST_F(PlayerConfigDamageTest, ADebuffIsRefusedWhileActiveOrWhenOutOfHitPoints) {
    StatConfigPtr target = makeConfig(10, 0, 1);
    EXPECT_TRUE(target->takeDebuff({Type::FREEZE, 0, 2.0f}));
    // A longer time does not help: one debuff of a type runs at a time. The burn below is another
    // type and is accepted beside it.
    EXPECT_FALSE(target->takeDebuff({Type::FREEZE, 0, 9.0f}));
    EXPECT_TRUE(target->takeDebuff({Type::BURN, 1, 1.0f}));
    EXPECT_EQ(target->getActiveDebuffs().size(), 2u);
    EXPECT_FLOAT_EQ(target->getActiveDebuffs()[0].time, 2.0f);  // not renewed by the refused one

    StatConfigPtr dead = makeConfig(0, 0, 1);
    EXPECT_FALSE(dead->takeDebuff({Type::SLOW, 50, 2.0f}));
    EXPECT_FALSE(dead->isSlowed());
}

TEST_F(PlayerConfigDamageTest, WeakenAndDoubleDamageRestoreTheRightAttack) {
    // Weakened, then doubled: the weaken ends first, the doubling later.
    StatConfigPtr a = makeConfig(100, 0, 40);
    ASSERT_TRUE(a->takeDebuff({Type::WEAKEN, 50, 2.0f}));
    EXPECT_EQ(a->getCurrentAttack(), 20);
    EXPECT_EQ(a->getHitInfo().damage, 20);
    a->doubleDamage(5.0f);
    EXPECT_EQ(a->getCurrentAttack(), 40);
    runUpdates(*a, 2.1f);
    // The value comes from the base attack, 40 x 2. Putting back the attack from before the weaken
    // would give 40 and lose the doubling.
    EXPECT_EQ(a->getCurrentAttack(), 80);  // weaken over, still doubled
    runUpdates(*a, 3.0f);
    EXPECT_EQ(a->getCurrentAttack(), 40);
    EXPECT_EQ(a->getHitInfo().damage, 40);

    // Doubled, then weakened: the doubling ends first and the weaken still holds.
    StatConfigPtr b = makeConfig(100, 0, 40);
    b->doubleDamage(1.0f);
    EXPECT_EQ(b->getCurrentAttack(), 80);
    ASSERT_TRUE(b->takeDebuff({Type::WEAKEN, 50, 3.0f}));
    EXPECT_EQ(b->getCurrentAttack(), 40);
    runUpdates(*b, 1.1f);
    // The same rule the other way round: 40 x 50 percent, with the doubling gone.
    EXPECT_EQ(b->getCurrentAttack(), 20);
    runUpdates(*b, 2.0f);
    EXPECT_EQ(b->getCurrentAttack(), 40);
    EXPECT_EQ(b->getHitInfo().damage, 40);

    // A second double damage while one runs renews it; it does not double again.
    StatConfigPtr c = makeConfig(100, 0, 40);
    c->doubleDamage(1.0f);
    c->doubleDamage(1.0f);
    EXPECT_EQ(c->getCurrentAttack(), 80);
    runUpdates(*c, 1.1f);
    EXPECT_EQ(c->getCurrentAttack(), 40);

    // Death ends a weaken: a revived actor has its whole attack.
    StatConfigPtr d = makeConfig(10, 0, 40);
    ASSERT_TRUE(d->takeDebuff({Type::WEAKEN, 25, 5.0f}));
    d->onTakeDamage(false, hitOf(50));
    // The argument is a percentage of the maximum, so 100 gives back all 10 hit points.
    d->playerRevive(100);
    EXPECT_EQ(d->getCurrentAttack(), 40);
    EXPECT_EQ(d->getHp(), 10);
}

TEST_F(PlayerConfigDamageTest, TwoReflectingActorsSendAHitBackOnlyOnce) {
    StatConfigPtr a = makeConfig(1000, 0, 40);
    StatConfigPtr b = makeConfig(1000, 0, 40);
    // Both sides reflect, so a returned hit that could itself be returned would bounce between
    // them without end.
    a->applyEquipmentEffects({{Type::THORNS, 50, 0.0f}, {Type::FREEZE_ATTACKER, 100, 2.0f}});
    b->applyEquipmentEffects({{Type::THORNS, 50, 0.0f}, {Type::FREEZE_ATTACKER, 100, 2.0f}});

    EXPECT_EQ(b->onTakeDamage(false, a->getHitInfo()), 40);
    EXPECT_EQ(b->getHp(), 960);
    // A takes half of 40 and the minimum 1 of the freeze; neither goes back to B.
    EXPECT_EQ(a->getHp(), 1000 - 20 - 1);
    EXPECT_TRUE(a->isFrozen());
    EXPECT_FALSE(b->isFrozen());
    // This is what stops the exchange: a hit sent back names no owner, so the one it strikes has
    // nobody to answer.
    EXPECT_EQ(a->getLastHitInfo().owner, nullptr);

    // An actor struck by its own hit reflects once onto itself and stops.
    StatConfigPtr self = makeConfig(1000, 0, 40);
    self->applyEquipmentEffects({{Type::THORNS, 50, 0.0f}});
    self->onTakeDamage(false, self->getHitInfo());
    EXPECT_EQ(self->getHp(), 1000 - 40 - 20);
}

TEST_F(PlayerConfigDamageTest, AHitWhoseAttackerIsGoneGivesNothingBack) {
    // Declared outside the block so that it outlives the attacker it was taken from.
    HitInfo hit;
    {
        StatConfigPtr attacker = makeConfig(100, 0, 30);
        attacker->setHp(50);
        hit = attacker->getHitInfo();
        hit.effects = {{Type::LIFE_STEAL, 10, 0.0f}};
    }                                              // the shooter is gone while its arrow flies
    StatConfigPtr target = makeConfig(100, 0, 1);  // may well take the shooter's address
    // The hit must resolve to null even if the new target sits at the attacker's old address, so
    // comparing addresses would not be enough. Otherwise the target could be taken for its own
    // attacker.
    ASSERT_EQ(PlayerConfig::liveOwner(hit), nullptr);
    target->applyEquipmentEffects({{Type::THORNS, 50, 0.0f}, {Type::FREEZE_ATTACKER, 100, 1.0f}});
    EXPECT_EQ(target->onTakeDamage(false, hit), 30);
    EXPECT_EQ(target->getHp(), 70);
}

TEST_F(PlayerConfigDamageTest, TheAttackerHealsFromItsHits) {
    struct Case {
        const char* what;
        Type type;
        int value;
        int targetHp;
        int attackerHp;  // after the hit; the attacker starts at 50 of 100
    };
    // The attack is 10, so a target with 5 hit points dies and one with 100 does not. The
    // percentage is of the attacker's maximum: 50 + 20 = 70. A steal of 80 would reach 130 and
    // stops at 100.
    const Case cases[] = {
        {"life steal on every hit", Type::LIFE_STEAL, 5, 100, 55},
        {"heal on kill, no kill", Type::HEAL_ON_KILL, 10, 100, 50},
        {"heal on kill", Type::HEAL_ON_KILL, 10, 5, 60},
        {"percent heal on kill", Type::HEAL_PERCENT_ON_KILL, 20, 5, 70},
        {"capped at the maximum", Type::LIFE_STEAL, 80, 100, 100},
    };
    for (const Case& c : cases) {
        StatConfigPtr attacker = makeConfig(100, 0, 10);
        attacker->setHp(50);
        StatConfigPtr target = makeConfig(c.targetHp, 0, 1);
        HitInfo hit = attacker->getHitInfo();
        hit.effects = {{c.type, c.value, 0.0f}};
        target->onTakeDamage(false, hit);
        EXPECT_EQ(attacker->getHp(), c.attackerHp) << c.what;
    }
    // An attacker already out of hit points is not healed.
    StatConfigPtr attacker = makeConfig(100, 0, 10);
    attacker->setHp(0);
    StatConfigPtr target = makeConfig(100, 0, 1);
    HitInfo hit = attacker->getHitInfo();
    hit.effects = {{Type::LIFE_STEAL, 5, 0.0f}};
    target->onTakeDamage(false, hit);
    EXPECT_EQ(attacker->getHp(), 0);
}

TEST_F(PlayerConfigDamageTest, GoldWhenHitIsPostedToTheBattle) {
    GoldRecorder gold;
    StatConfigPtr target = makeConfig(100, 0, 1);
    target->applyEquipmentEffects({{Type::GOLD_WHEN_HIT, 15, 0.0f}});
    target->onTakeDamage(false, hitOf(3));
    target->onTakeDamage(false, hitOf(3));
    // Two entries and not one of 30: each hit posts the full 15, whatever its damage.
    EXPECT_EQ(gold.amounts, (std::vector<int>{15, 15}));
}

// The second life and the floating numbers need the frame loop: an actor in a running scene.
class PlayerConfigSceneTest : public PlayerConfigFixture {
protected:
    void SetUp() override {
        PlayerConfigFixture::SetUp();
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        actor = engine::Node::create();
        actor->setPosition(engine::Vec2(300.0f, 200.0f));
        scene->addChild(actor);
        config = new StatConfig();
        config->init();
        config->setName(PlayerConfig::kName);
        actor->addComponent(config);
        // The actor keeps the component alive from here on. The test gives up its own reference
        // and may use the pointer only while the actor lives.
        config->release();
        config->initComponent();  // loads now, so the stats set below stay
        engine::Director::getInstance()->runFrames(1);
    }
    void TearDown() override {
        // The scene and its actor go before the base fixture takes down what it set up, the
        // reverse of the order in SetUp.
        engine::Director::getInstance()->reset();
        PlayerConfigFixture::TearDown();
    }
    static void frames(int n) { engine::Director::getInstance()->runFrames(n); }

    engine::Scene* scene = nullptr;
    engine::Node* actor = nullptr;
    StatConfig* config = nullptr;
};

TEST_F(PlayerConfigSceneTest, TheSecondLifeRevivesOnceASecondLater) {
    config->setStats(10, 0, 1);
    // The quiver starts empty, so the 12 found later can only come from the revival.
    config->setArrows(0, 12);
    config->applyEquipmentEffects({{Type::SECOND_LIFE, 50, 0.0f}});

    config->onTakeDamage(false, hitOf(30));
    EXPECT_EQ(config->getHp(), -20);
    EXPECT_TRUE(config->isSecondLifeUsed());
    // 0.9 s, still short of the delay. The ten frames that follow bring it to 1.07 s.
    frames(54);
    EXPECT_EQ(config->getHp(), -20);  // not before 1.0 s
    frames(10);
    EXPECT_EQ(config->getHp(), 5);  // half of 10
    EXPECT_EQ(config->getArrowCount(), 12);

    config->onTakeDamage(false, hitOf(30));
    // Twice the delay passes without a second revival, and 5 - 30 stays at -25.
    frames(120);
    EXPECT_EQ(config->getHp(), -25);  // once per battle
}

TEST_F(PlayerConfigSceneTest, TheDamageFloatsUpInTheActorsParentAndGoes) {
    config->setStats(100, 10, 1);
    config->onTakeDamage(true, hitOf(37));
    // In the parent's pool of numbers, above the actors.
    auto* numbers = dynamic_cast<FloatingNumbers*>(scene->getChildByTag(FloatingNumbers::kTag));
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->getLocalZOrder(), FloatingNumbers::kZOrder);
    // Made with its labels; the one showing is the newest child, drawn over the others.
    EXPECT_EQ(numbers->getLabelCount(), FloatingNumbers::kPreparedLabels);
    ASSERT_EQ(numbers->getShowingCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(numbers->getChildren().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "64");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getPosition(), engine::Vec2(300.0f, 300.0f));
    // The game's outline colour, so the number reads on a light-furred boss.
    EXPECT_EQ(label->getOutlineColor(), engine::Color4B(0x2B, 0x1D, 0x14, 255));
    EXPECT_EQ(label->getTTFConfig().outlineSize, FloatingNumbers::kOutlineWidth);
    frames(15);
    EXPECT_NEAR(label->getPosition().y, 300.0f + 40.0f * 15.0f / 30.0f, 0.5f);
    frames(20);
    EXPECT_FALSE(label->isVisible()) << "gone after half a second";
    EXPECT_EQ(numbers->getShowingCount(), 0u);

    // Two hits at once show two numbers; the next hit takes a free one back.
    config->onTakeDamage(false, hitOf(12));
    config->onTakeDamage(false, hitOf(13));
    EXPECT_EQ(numbers->getLabelCount(), FloatingNumbers::kPreparedLabels);
    EXPECT_EQ(numbers->getShowingCount(), 2u);
    frames(35);
    config->onTakeDamage(false, hitOf(14));
    EXPECT_EQ(numbers->getLabelCount(), FloatingNumbers::kPreparedLabels);
    EXPECT_EQ(numbers->getShowingCount(), 1u);
    // More at once than the pool was made with: one more label, and every number shows.
    for (size_t i = 0; i < FloatingNumbers::kPreparedLabels; ++i) config->onTakeDamage(false, hitOf(15));
    EXPECT_EQ(numbers->getLabelCount(), FloatingNumbers::kPreparedLabels + 1);
    EXPECT_EQ(numbers->getShowingCount(), FloatingNumbers::kPreparedLabels + 1);
}

}  // namespace

namespace {

// Each hit shows its number; once the first hits have warmed the field up, a stretch of frames
// with a hit in every one of them makes no allocation at all: the numbers come from a pool, and a
// label's new text reuses its memory.
TEST_F(PlayerConfigSceneTest, FramesWithHitsAllocateNothingOnceWarm) {
    // The game's display font, so the numbers are really laid out.
    engine::FileUtils::getInstance()->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/");
    engine::FileUtils::getInstance()->purgeCachedEntries();
    config->setStats(1000000, 0, 1);
    std::vector<HitInfo> hits;
    for (int i = 0; i < 120; ++i) hits.push_back(hitOf(1 + (i * 37) % 990));  // numbers of 1 to 3 digits
    for (int i = 0; i < 60; ++i) {
        config->onTakeDamage(i % 3 == 0, hits[static_cast<size_t>(i)]);
        frames(1);
    }
    frames(40);  // every number shown so far has risen and gone
    auto* numbers = dynamic_cast<FloatingNumbers*>(scene->getChildByTag(FloatingNumbers::kTag));
    ASSERT_NE(numbers, nullptr);
    ASSERT_GT(numbers->getChildren().front()->getContentSize().width, 0.0f) << "the font is there";

    AllocationCounter counter;
    for (int i = 60; i < 120; ++i) {
        config->onTakeDamage(i % 3 == 0, hits[static_cast<size_t>(i)]);
        frames(1);
    }
    EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
