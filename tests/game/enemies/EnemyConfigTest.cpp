// The enemy's configuration: stats scaled by the stage, ranges, drops and their modifiers, the
// slow on the shot delay, equipment from the record and the boss skill data.
#include <set>
#include <vector>

#include "EnemyModelTest.h"
#include "game/app/GameFonts.h"
#include "game/app/Random.h"
#include "game/battle/effect/DropLabels.h"
#include "game/enemies/EnemyConfig.h"
#include "platform/engine/Label.h"

namespace enemy_test {
namespace {

class EnemyConfigTest : public EnemyModelTest {
protected:
    // An enemy of the fixture table at a stage index, with extra entry values; initialised, not placed.
    Enemy make(const std::string& name, int stageIndex = 0, const engine::ValueMap& extra = {}) {
        StageManager::_singleton->currentStage = stageIndex;
        engine::ValueMap e = entry(name);
        for (const auto& [key, value] : extra) e[key] = value;
        Character* node = EnemyManager::getInstance()->newEnemy(e);
        // Kept past the frames a test runs: not in the scene, the node would go at the next drain.
        if (node != nullptr) {
            node->retain();
            _kept.push_back(node);
        }
        return describe(node);
    }
    // A seed after which the next draw from 0 to 99 is (or is not) 0.
    static uint32_t seedWhoseNextPercentDraw(bool zero) {
        for (uint32_t seed = 1; seed < 100000; ++seed) {
            Random::setSeed(seed);
            if ((Random::rangeInt(0, 99) == 0) == zero) return seed;
        }
        ADD_FAILURE() << "no such seed";
        return 0;
    }
    // The player's configuration, so hits have an owner.
    PlayerConfig* owner() {
        if (_owner == nullptr) _owner = makePlayer(200.0f, 180.0f).config;
        return _owner;
    }

    void TearDown() override {
        for (Character* node : _kept) node->release();
        _kept.clear();
        EnemyModelTest::TearDown();
    }

private:
    PlayerConfig* _owner = nullptr;
    std::vector<Character*> _kept;  // retained
};

TEST_F(EnemyConfigTest, StatsScaleWithTheStageLevel) {
    struct Case {
        int stageIndex;
        int attack, defence, hp;
    };
    // Base atk 10, def 5, hp 30 (the fixture's default record).
    for (const Case& c : {Case{0, 10, 3, 40}, Case{9, 20, 12, 130}, Case{3, 10, 6, 70}}) {
        SCOPED_TRACE(c.stageIndex);
        Enemy e = make("grunt", c.stageIndex);
        ASSERT_NE(e.config, nullptr);
        EXPECT_EQ(e.config->getAttack(), c.attack);
        EXPECT_EQ(e.config->getDefence(), c.defence);
        EXPECT_EQ(e.config->getHp(), c.hp);
        EXPECT_EQ(e.config->getMaxHp(), c.hp);
        EXPECT_EQ(e.config->getHitInfo().damage, c.attack);
        EXPECT_EQ(e.config->getHitInfo().owner, e.config);
    }
    // A record without stats: zeros (defence keeps its floor of 2).
    Enemy bare =
        make("grunt", 0, {{"atk", engine::Value(0)}, {"def", engine::Value(0)}, {"hp", engine::Value(0)}});
    EXPECT_EQ(bare.config->getAttack(), 0);
    EXPECT_EQ(bare.config->getDefence(), 2);
    EXPECT_EQ(bare.config->getHp(), 0);
}

TEST_F(EnemyConfigTest, GoldAndExperienceRollsScaleWithTheStage) {
    struct Case {
        int stageIndex;
        int gold, exp;
    };
    // A roll of 12 and exp 4: floor(12 L / 6 + 8) and floor(4 L / 4 + 6).
    for (const Case& c : {Case{0, 10, 7}, Case{9, 28, 16}}) {
        Enemy e = make("grunt", c.stageIndex);
        EXPECT_EQ(e.config->getGoldDrop(), c.gold) << c.stageIndex;
        EXPECT_EQ(e.config->getExp(), c.exp) << c.stageIndex;
    }
    Enemy poor = make("poor", 9);
    EXPECT_EQ(poor.config->getGoldDrop(), 0);
    EXPECT_EQ(poor.config->getExp(), 0);
    // The roll is drawn in the range, both ends included.
    std::set<int> drops;
    for (int i = 0; i < 60; ++i) {
        drops.insert(make("grunt", 5, {{"gold_drop_range", engine::Value("6,7")}}).config->getGoldDrop());
    }
    EXPECT_EQ(drops, (std::set<int>{14, 15}));  // L = 6: floor(6 x 6 / 6 + 8), floor(7 x 6 / 6 + 8)
}

TEST_F(EnemyConfigTest, DeathPaysGoldExperienceAndAGemOnlyForBossesOrOneInAHundred) {
    EventLog log({EventId::GOLD_GAINED, EventId::GEMS_GAINED, EventId::EXP_GAINED});
    struct Case {
        const char* name;
        bool zeroDraw;  // the next draw from 0 to 99 is 0
        int gems;
        std::vector<int> gold;
        std::vector<int> exp;
    };
    const Case cases[] = {
        {"grunt", false, 0, {28}, {16}},
        {"grunt", true, 1, {28}, {16}},
        {"chief", false, 1, {34}, {16}},  // floor(16 x 10 / 6 + 8)
        {"poor", true, 0, {}, {}},        // no gold: no gem chance either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.zeroDraw ? " with a zero draw" : ""));
        Enemy e = make(c.name, 9);
        log.entries.clear();
        Random::setSeed(seedWhoseNextPercentDraw(c.zeroDraw));
        e.config->playerDie();
        EXPECT_EQ(log.count(EventId::GEMS_GAINED), static_cast<size_t>(c.gems));
        EXPECT_EQ(log.values(EventId::GOLD_GAINED), c.gold);
        EXPECT_EQ(log.values(EventId::EXP_GAINED), c.exp);
        EXPECT_TRUE(e.state->isDead());
    }
}

TEST_F(EnemyConfigTest, DropLabelsRiseOneAfterTheOtherBesideTheActor) {
    Enemy e = place("chief", 900.0f, 200.0f);
    e.config->playerDie();
    // The gem's and the gold's, in that order among the field's labels (which keeps spare ones of
    // its own, out of the scene).
    std::vector<engine::Label*> shown;
    for (engine::Node* child : worldNode->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) shown.push_back(label);
    }
    ASSERT_EQ(shown.size(), 2u);
    engine::Label* gem = shown[0];
    engine::Label* gold = shown[1];
    gem->retain();  // watched after they remove themselves
    gold->retain();
    EXPECT_EQ(gem->getString(), "+1");
    EXPECT_EQ(gold->getString(), "+" + std::to_string(e.config->getGoldDrop()));
    EXPECT_EQ(gem->getTextColor(), engine::Color4B(76, 171, 237, 255));
    EXPECT_EQ(gold->getTextColor(), engine::Color4B(253, 252, 1, 255));
    EXPECT_EQ(gem->getPosition(), engine::Vec2(950.0f, 300.0f));
    run(0.1f);  // the second waits 0.2 s
    EXPECT_GT(gem->getPositionY(), 300.0f);
    EXPECT_FLOAT_EQ(gold->getPositionY(), 300.0f);
    run(1.0f);
    EXPECT_EQ(gem->getParent(), nullptr);
    EXPECT_EQ(gold->getParent(), nullptr);
    gem->release();
    gold->release();

    // Gone, they wait among the field's labels, and the next death's drops are the same labels.
    DropLabels* labels = DropLabels::of(worldNode, GameFonts::kDisplay, EnemyConfig::kLabelFontSize);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->getSpareCount(), DropLabels::kPreparedLabels);
    Enemy next = place("chief", 600.0f, 200.0f);
    next.config->playerDie();
    EXPECT_EQ(labels->getSpareCount(), DropLabels::kPreparedLabels - 2);
    std::vector<engine::Label*> again;
    for (engine::Node* child : worldNode->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) again.push_back(label);
    }
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1]->getString(), "+" + std::to_string(next.config->getGoldDrop()));
    EXPECT_EQ(again[1]->getTextColor(), engine::Color4B(253, 252, 1, 255));
    EXPECT_EQ(again[0]->getPosition(), engine::Vec2(650.0f, 300.0f));
}

TEST_F(EnemyConfigTest, HitEffectsOfThePlayersArrowsPostTheirEvents) {
    EventLog log({EventId::GOLD_GAINED, EventId::GEMS_GAINED, EventId::ARROWS_CHANGED});
    struct Case {
        EquipmentPassiveType type;
        int value;
        EventId event;
        size_t posted;
    };
    const Case cases[] = {
        {EquipmentPassiveType::GOLD_PER_HIT, 7, EventId::GOLD_GAINED, 1},
        {EquipmentPassiveType::GEM_CHANCE, 100, EventId::GEMS_GAINED, 1},
        {EquipmentPassiveType::GEM_CHANCE, 0, EventId::GEMS_GAINED, 0},
        {EquipmentPassiveType::ARROW_CHANCE, 100, EventId::ARROWS_CHANGED, 1},
        {EquipmentPassiveType::ARROW_CHANCE, 0, EventId::ARROWS_CHANGED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 1000 + c.value);
        Enemy e = make("chief");
        log.entries.clear();
        e.config->onTakeDamage(false, playerHit(owner(), 1, {{c.type, c.value, 0.0f}}));
        ASSERT_EQ(log.count(c.event), c.posted);
        if (c.posted != 0) {
            EXPECT_EQ(log.values(c.event)[0], c.type == EquipmentPassiveType::GOLD_PER_HIT ? 7 : 1);
        }
        // A hit nobody owns (a reflection) gives nothing.
        log.entries.clear();
        e.config->onTakeDamage(false, playerHit(nullptr, 1, {{c.type, c.value, 0.0f}}));
        EXPECT_TRUE(log.entries.empty());
    }
}

TEST_F(EnemyConfigTest, DropModifiersOfTheHitsCountInTheDrops) {
    EventLog log({EventId::GOLD_GAINED, EventId::EXP_GAINED});
    const std::vector<EquipmentPassiveInfo> modifiers = {{EquipmentPassiveType::GOLD_BONUS, 5, 0.0f},
                                                         {EquipmentPassiveType::GOLD_PERCENT, 50, 0.0f},
                                                         {EquipmentPassiveType::EXP_PERCENT, 50, 0.0f}};
    // Wounded by one hit, killed by another.
    Enemy wounded = make("grunt", 9);
    wounded.config->onTakeDamage(false, playerHit(owner(), 20, modifiers));
    EXPECT_EQ(wounded.config->getGoldBonus(), 5);
    EXPECT_EQ(wounded.config->getGoldPercent(), 150);
    EXPECT_EQ(wounded.config->getExpPercent(), 150);
    EXPECT_TRUE(log.entries.empty());
    wounded.config->onTakeDamage(false, playerHit(owner(), 500));
    EXPECT_EQ(log.values(EventId::GOLD_GAINED), std::vector<int>{28 * 150 / 100 + 5});
    EXPECT_EQ(log.values(EventId::EXP_GAINED), std::vector<int>{16 * 150 / 100});
    // Killed outright by the hit that carries them: they count all the same.
    log.entries.clear();
    Enemy oneShot = make("grunt", 9);
    oneShot.config->onTakeDamage(true, playerHit(owner(), 500, modifiers));
    EXPECT_EQ(log.values(EventId::GOLD_GAINED), std::vector<int>{28 * 150 / 100 + 5});
    EXPECT_EQ(log.values(EventId::EXP_GAINED), std::vector<int>{16 * 150 / 100});
}

TEST_F(EnemyConfigTest, ASecondKillingHitPaysNothingMore) {
    EventLog log({EventId::GOLD_GAINED, EventId::GEMS_GAINED, EventId::EXP_GAINED, EventId::ACTOR_DIED});
    Enemy e = make("grunt", 9);
    // Two arrows landing in the same physics step: both reach the intake before the body goes.
    e.config->onTakeDamage(false, playerHit(owner(), 500));
    e.config->onTakeDamage(false, playerHit(owner(), 500));
    EXPECT_EQ(log.count(EventId::GOLD_GAINED), 1u);
    EXPECT_EQ(log.count(EventId::EXP_GAINED), 1u);
    EXPECT_EQ(log.count(EventId::ACTOR_DIED), 1u);

    // Nor do the per-hit gold and gem of an arrow that lands on the one already down.
    Enemy other = make("grunt", 9);
    const std::vector<EquipmentPassiveInfo> perHit = {{EquipmentPassiveType::GOLD_PER_HIT, 7, 0.0f},
                                                      {EquipmentPassiveType::GEM_CHANCE, 100, 0.0f}};
    log.entries.clear();
    other.config->onTakeDamage(false, playerHit(owner(), 500, perHit));
    const size_t goldAfterKill = log.count(EventId::GOLD_GAINED);  // the hit's 7 and the drop
    const size_t gemsAfterKill = log.count(EventId::GEMS_GAINED);
    other.config->onTakeDamage(false, playerHit(owner(), 500, perHit));
    EXPECT_EQ(log.count(EventId::GOLD_GAINED), goldAfterKill);
    EXPECT_EQ(log.count(EventId::GEMS_GAINED), gemsAfterKill);
}

TEST_F(EnemyConfigTest, ASlowLengthensTheShotDelayAndItsEndRestoresTheRecordsDelay) {
    Enemy e = place("grunt");
    ASSERT_FLOAT_EQ(e.config->getShotDelay(), 2.0f);  // the record's "delay"
    ASSERT_TRUE(e.config->takeDebuff({EquipmentPassiveType::SLOW, 50, 1.0f}));
    EXPECT_FLOAT_EQ(e.config->getShotDelay(), 3.0f);
    // A second slow while one runs is refused and changes nothing.
    EXPECT_FALSE(e.config->takeDebuff({EquipmentPassiveType::SLOW, 50, 1.0f}));
    EXPECT_FLOAT_EQ(e.config->getShotDelay(), 3.0f);
    run(1.2f);
    EXPECT_FALSE(e.config->isSlowed());
    EXPECT_FLOAT_EQ(e.config->getShotDelay(), 2.5f);  // "shot_delay", not "delay"
    // Without "shot_delay" the end of a slow gives 3 s.
    e.config->getData().erase("shot_delay");
    ASSERT_TRUE(e.config->takeDebuff({EquipmentPassiveType::SLOW, 20, 0.5f}));
    EXPECT_FLOAT_EQ(e.config->getShotDelay(), 3.0f);
    run(0.7f);
    EXPECT_FLOAT_EQ(e.config->getShotDelay(), EnemyConfig::kDefaultShotDelay);
    // Other debuffs leave the delay alone.
    ASSERT_TRUE(e.config->takeDebuff({EquipmentPassiveType::WEAKEN, 50, 0.2f}));
    run(0.3f);
    EXPECT_FLOAT_EQ(e.config->getShotDelay(), EnemyConfig::kDefaultShotDelay);
}

TEST_F(EnemyConfigTest, RangesReadAsTextOrListAndDrawBothEnds) {
    struct Case {
        engine::Value value;
        bool ok;
        int minimum, maximum;
    };
    const Case cases[] = {
        {engine::Value("20,60"), true, 20, 60},
        {engine::Value(" -5, 12"), true, -5, 12},
        {engine::Value(engine::ValueVector{engine::Value(3), engine::Value(9)}), true, 3, 9},
        {engine::Value("20, 60 "), true, 20, 60},
        {engine::Value("20"), false, 0, 0},
        {engine::Value("steep,60"), false, 0, 0},
        {engine::Value("20,60 degrees"), false, 0, 0},
        {engine::Value("20,"), false, 0, 0},
        {engine::Value(engine::ValueVector{engine::Value(3)}), false, 0, 0},
        {engine::Value(7), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.getDescription());
        int minimum = -1, maximum = -1;
        EXPECT_EQ(EnemyConfig::readRange(c.value, minimum, maximum), c.ok);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
    }
    Enemy e = make("grunt");
    EXPECT_EQ(e.config->getShotAngleMin(), 20);  // a list in the record
    EXPECT_EQ(e.config->getShotAngleMax(), 60);
    EXPECT_EQ(e.config->getShotForceMin(), 100);  // a text in the record
    EXPECT_EQ(e.config->getShotForceMax(), 120);
    e.config->setShotAngleRange(30, 31);
    e.config->setShotForceRange(140, 140);
    std::set<int> angles;
    for (int i = 0; i < 100; ++i) {
        angles.insert(e.config->getRandomShotAngle());
        EXPECT_EQ(e.config->getRandomShotVecLength(), 140);
    }
    EXPECT_EQ(angles, (std::set<int>{30, 31}));
    // An unreadable range shoots nothing: both ends 0, one log line.
    LogCapture logs(engine::log::Level::Warn);
    Enemy broken = make("grunt", 0, {{"angle_range", engine::Value("steep")}});
    EXPECT_EQ(broken.config->getShotAngleMin(), 0);
    EXPECT_EQ(broken.config->getShotAngleMax(), 0);
    EXPECT_EQ(logs.count("ENEMY"), 1u);
    // So does a text whose parts are not numbers, and an unreadable gold roll pays nothing.
    Enemy garbled = make(
        "grunt", 0, {{"force_range", engine::Value("far,120")}, {"gold_drop_range", engine::Value("lots")}});
    EXPECT_EQ(garbled.config->getShotForceMin(), 0);
    EXPECT_EQ(garbled.config->getShotForceMax(), 0);
    EXPECT_EQ(garbled.config->getGoldDrop(), 0);
    EXPECT_EQ(logs.count("ENEMY"), 3u);
}

TEST_F(EnemyConfigTest, SkillDataIsAMapATextOfOneOrNothing) {
    const engine::ValueMap chief = make("chief").config->getSkillData();
    EXPECT_EQ(chief.at("delay").asInt(), 6);
    EXPECT_EQ(chief.at("places").asValueVector().size(), 2u);
    const engine::ValueMap sage = make("sage").config->getSkillData();
    EXPECT_FLOAT_EQ(sage.at("delay").asFloat(), 4.5f);
    EXPECT_EQ(sage.at("heal_to_percent").asInt(), 70);
    EXPECT_TRUE(make("odd").config->getSkillData().empty());
    EXPECT_TRUE(make("grunt").config->getSkillData().empty());
    LogCapture logs(engine::log::Level::Warn);
    EXPECT_TRUE(make("garbled").config->getSkillData().empty());
    EXPECT_EQ(logs.count("ENEMY"), 1u);
}

TEST_F(EnemyConfigTest, BowAndArrowComeFromTheRecordButOnlyHowTheArrowFlies) {
    const ArrowInfo standard = EquipmentManager::getInstance()->getDefaultArrow();
    Enemy grunt = make("grunt");
    EXPECT_EQ(grunt.config->getArrow().id, "arrow_01");
    EXPECT_EQ(grunt.config->getArrow().bulletShape, standard.bulletShape);
    EXPECT_FLOAT_EQ(grunt.config->getWeapon().speedRatio,
                    EquipmentManager::getInstance()->getDefaultWeapon().speedRatio);

    Enemy fan = make("fan");
    const WeaponInfo& bow = fan.config->getWeapon();
    EXPECT_EQ(bow.multipleShot, 3);
    EXPECT_FLOAT_EQ(bow.speedRatio, 9.5f);
    EXPECT_FLOAT_EQ(bow.splashAngle, 8.0f);
    const ArrowInfo& arrow = fan.config->getArrow();
    EXPECT_EQ(arrow.bulletShape.size(), 5u);
    EXPECT_EQ(arrow.bulletShape[2], engine::Vec2(24.0f, 0.0f));
    EXPECT_EQ(arrow.bulletOffset, standard.bulletOffset);  // not in the record
    EXPECT_EQ(arrow.tailImage, "tail_frost");
    EXPECT_EQ(fan.config->getHitInfo().damage, fan.config->getAttack());  // the arrow's "atk" is not taken
    // Enemies never run out of arrows.
    for (int shot = 0; shot < 50; ++shot) ASSERT_EQ(fan.config->getNumberArrowPerShot(), 3);

    // An offset of (0, 0) given in the record is taken: the shot starts at the actor's origin.
    EXPECT_EQ(make("hover").config->getArrow().bulletOffset, engine::Vec2());

    Enemy chief = make("chief");
    EXPECT_TRUE(chief.config->isBoss());
    EXPECT_EQ(chief.config->getArrow().id, "arrow_chief");
    EXPECT_FLOAT_EQ(chief.config->getArrow().bulletRadius, 18.0f);
    EXPECT_TRUE(chief.config->getArrow().bulletShape.empty());  // a radius replaces the shape
    EXPECT_EQ(chief.config->getArrow().bulletOffset, engine::Vec2(40.0f, 110.0f));
    EXPECT_FALSE(chief.config->getArrow().allowStick);
    EXPECT_FALSE(chief.config->getHitInfo().allowStick);
    EXPECT_TRUE(chief.config->isRemoveAfterDead());
    EXPECT_EQ(chief.config->getAnimationInfo().skin, "default");
    EXPECT_EQ(chief.config->getAnimationInfo().bounding, (std::vector<std::string>{"head", "body"}));
}

TEST_F(EnemyConfigTest, HealToPercentSetsHitPointsFromTheMaximum) {
    Enemy e = place("grunt");  // 40 hit points at stage 1
    e.config->setHp(3);
    e.config->healToPercent(70.0f);
    EXPECT_EQ(e.config->getHp(), 28);
    EXPECT_FLOAT_EQ(e.config->getHpPercent(), 70.0f);
    // Above the maximum too: the percentage is of the maximum, whatever the hit points were.
    e.config->healToPercent(100.0f);
    EXPECT_EQ(e.config->getHp(), 40);
}

}  // namespace
}  // namespace enemy_test
