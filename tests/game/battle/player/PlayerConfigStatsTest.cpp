// The configuration's stats: a known equipment set, skill tree and level worked out by hand, the
// merge rules of hit effects, and the arrows taken per shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerConfigTestSupport.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"

namespace {

using Type = EquipmentPassiveType;

class PlayerConfigStatsTest : public PlayerConfigFixture {
protected:
    void SetUp() override {
        PlayerConfigFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(std::string(QUIVERLINE_FIXTURES_DIR) +
                                                          "/battle/config/");
        engine::FileUtils::getInstance()->purgeCachedEntries();
        save().setString(SaveKey::OWNED_EQUIPMENT,
                         R"([{"bow_t": {"grade": 0, "level": 0, "duplicate": 0}},
                             {"hat_t": {"grade": 0, "level": 0, "duplicate": 0}},
                             {"armor_t": {"grade": 0, "level": 0, "duplicate": 0}},
                             {"arrow_t": {"grade": 0, "level": 0, "duplicate": 0}}])");
        save().setString(SaveKey::EQUIPPED_BOW, "bow_t");
        save().setString(SaveKey::EQUIPPED_HAT, "hat_t");
        save().setString(SaveKey::EQUIPPED_ARMOR, "armor_t");
        save().setString(SaveKey::EQUIPPED_ARROW, "arrow_t");
        save().setString(SaveKey::SKILL_LEVELS, "[1,1,1,1,1,1,1,1,1,1]");
        save().setInt(SaveKey::PLAYER_LEVEL, 3);
        EquipmentManager::getInstance()->init();
        SkillManager::getInstance()->init();
        PlayerManager::getInstance()->init();
    }
    void TearDown() override {
        // The managers live for the process: leave them as a fresh save would.
        save().setString(SaveKey::SKILL_LEVELS, "");
        SkillManager::getInstance()->init();
        PlayerConfigFixture::TearDown();
    }
};

// Worked by hand from tests/fixtures/battle/config/configs:
//   level 3 stats: attack 20 + 3x2 = 26 ("player" overrides the default 10), defence 4 + 3 = 7,
//   hit points 100 + 30 = 130, arrows 20 + 3 = 23.
//   equipment: attack 26 + 12 + 4 = 42; defence 7 + 3 + 2 = 12; hit points 130 + 20 + 30 = 180;
//   arrows 23 + 2 (hat) + 3 (arrow) = 28, the body armor's 5 not counted.
//   skills: arrows + int(10% of 28) = 30; attack + int(25% of 42) = 52; hit points + 18 = 198;
//   defence + 6 = 18; defence skip int(7.5) = 7; crit 5, crit damage 30, pierce 12.5.
//   effects: bow crit + 10 = 15; hat defence + 7 x 50 / 100 = 3 -> 21; armor hit points
//   + 130 x 10 / 100 = 13 -> 211, defence skip + 5 = 12; arrow attack + 6 = 58, arrows + 2 = 32.
TEST_F(PlayerConfigStatsTest, EquipmentSkillsAndLevelGiveTheHandWorkedStats) {
    StatConfigPtr config(new StatConfig());
    config->init();
    config->initComponent();  // lazyInit without a node: loads, copies ground and shield

    EXPECT_EQ(config->getAttack(), 58);
    EXPECT_EQ(config->getDefence(), 21);
    EXPECT_EQ(config->getHp(), 211);
    EXPECT_EQ(config->getMaxHp(), 211);
    EXPECT_EQ(config->getArrowCount(), 32);
    EXPECT_EQ(config->getMaxArrow(), 32);
    EXPECT_EQ(config->getDefenceSkipChance(), 12);
    EXPECT_EQ(config->getBaseAttack(), 58);
    EXPECT_EQ(config->getCurrentAttack(), 58);

    const HitInfo& hit = config->getHitInfo();
    EXPECT_EQ(hit.damage, 58);
    EXPECT_FLOAT_EQ(hit.critChance, 15.0f);
    EXPECT_FLOAT_EQ(hit.critDamage, 30.0f);
    EXPECT_FLOAT_EQ(hit.pierceChance, 12.5f);
    EXPECT_FALSE(hit.allowStick);
    EXPECT_EQ(hit.owner, config.get());

    // Bow and armor burns (5, 3 s) + (2, 6 s) combine into one of 7 per second for 6 s; the two
    // life steals add up; the second shock keeps the first.
    ASSERT_EQ(hit.effects.size(), 3u);
    EXPECT_EQ(hit.effects[0].type, Type::BURN);
    EXPECT_EQ(hit.effects[0].value, 7);
    EXPECT_FLOAT_EQ(hit.effects[0].time, 6.0f);
    EXPECT_EQ(hit.effects[1].type, Type::LIFE_STEAL);
    EXPECT_EQ(hit.effects[1].value, 5);
    EXPECT_EQ(hit.effects[2].type, Type::SHOCK);
    EXPECT_EQ(hit.effects[2].value, 20);

    ASSERT_EQ(config->getHitPassives().size(), 1u);
    EXPECT_EQ(config->getHitPassives()[0].type, Type::THORNS);
    EXPECT_EQ(config->getHitPassives()[0].value, 30);

    EXPECT_EQ(config->getAnimationInfo().name, "fixture_player");
    EXPECT_EQ(config->getGroundSettings().at("w").asInt(), 120);
    EXPECT_EQ(config->getShieldSettings().at("time").asInt(), 5);
    // The data is the "default" map as read: the "player" override is not in it.
    EXPECT_EQ(config->getData().at("atk").asInt(), 10);

    // Loading again (a second battle) starts from scratch rather than adding up.
    config->loadEquipment();
    EXPECT_EQ(config->getHitInfo().damage, 58);
    EXPECT_EQ(config->getHitInfo().effects.size(), 3u);
    EXPECT_EQ(config->getHitPassives().size(), 1u);
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(PlayerConfigStatsTest, MissingGroundAndShieldLeaveTheSettingsEmpty) {
    save().setString(SaveKey::SKILL_LEVELS, "[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]");
    SkillManager::getInstance()->init();
    folder->write("configs/character.json", R"({"default": {"atk": 3}})");
    engine::FileUtils::getInstance()->setResourceRoot(folder->dir());
    PlayerManager::getInstance()->init();
    StatConfigPtr config(new StatConfig());
    config->init();
    config->initComponent();
    EXPECT_TRUE(config->getGroundSettings().empty());
    EXPECT_TRUE(config->getShieldSettings().empty());
}

// Effects of a type already in the hit template: which ones add up and which keep the first.
TEST(PlayerConfigMergeTest, RepeatedHitEffectsMergeByType) {
    struct Case {
        Type type;
        int value;
        float time;
    };
    const Case addsValue[] = {{Type::LIFE_STEAL, 5, 0},           {Type::HEAL_ON_KILL, 5, 0},
                              {Type::HEAL_PERCENT_ON_KILL, 5, 0}, {Type::GOLD_PER_HIT, 5, 0},
                              {Type::GOLD_BONUS, 5, 0},           {Type::GOLD_PERCENT, 5, 0},
                              {Type::EXP_PERCENT, 5, 0}};
    const Case addsValueLongerTime[] = {{Type::BURN, 5, 6},
                                        {Type::FREEZE, 5, 6},
                                        {Type::SLOW, 5, 6},
                                        {Type::WEAKEN, 5, 6},
                                        {Type::BURN_PERCENT, 5, 6}};
    const Case keepsFirst[] = {{Type::SHOCK, 2, 1}, {Type::GEM_CHANCE, 2, 1}, {Type::ARROW_CHANCE, 2, 1}};

    auto merged = [](Type type) {
        StatConfigPtr config = makeConfig(10, 0, 1);
        // Second entry: value 5, time 2 s; the first has value 2 and a longer or shorter time.
        config->applyEquipmentEffects({{type, 2, 4.0f}, {type, 5, 2.0f}, {type, 1, 6.0f}});
        EXPECT_EQ(config->getHitInfo().effects.size(), 1u);
        return config->getHitInfo().effects.front();
    };
    for (const Case& c : addsValue) {
        EXPECT_EQ(merged(c.type).value, 8) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(merged(c.type).time, 4.0f) << static_cast<int>(c.type);
    }
    for (const Case& c : addsValueLongerTime) {
        EXPECT_EQ(merged(c.type).value, 8) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(merged(c.type).time, 6.0f) << static_cast<int>(c.type);
    }
    for (const Case& c : keepsFirst) {
        EXPECT_EQ(merged(c.type).value, 2) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(merged(c.type).time, 4.0f) << static_cast<int>(c.type);
    }
}

TEST(PlayerConfigArrowTest, ArrowsPerShotNeverTakeMoreThanAreLeft) {
    struct Case {
        int arrows;
        int multipleShot;
        int shot;
        int left;
    };
    for (const Case& c : {Case{2, 3, 2, 0}, Case{10, 3, 3, 7}, Case{0, 3, 0, 0}, Case{5, 1, 1, 4}}) {
        StatConfigPtr config = makeConfig(10, 0, 1);
        config->setArrows(c.arrows, 20);
        config->setMultipleShot(c.multipleShot);
        EXPECT_EQ(config->getNumberArrowPerShot(), c.shot) << c.arrows << " / " << c.multipleShot;
        EXPECT_EQ(config->getArrowCount(), c.left);
    }
    StatConfigPtr config = makeConfig(10, 0, 1);
    config->setArrows(4, 20);
    EXPECT_EQ(config->addArrow(3), 7);
    EXPECT_EQ(config->addFullArrow(), 20);
}

}  // namespace

namespace {

// The defence-skip chance (skill 8, and the armour's passive 15) is the holder's way through the
// defence of those it hits. Hits on the holder must not pass through the holder's own defence for
// it: at level 20 that made about one enemy hit in ten ignore the player's armour.
TEST_F(PlayerConfigStatsTest, DefenceSkipPiercesTheTargetsDefenceNeverTheHolders) {
    save().setString(SaveKey::SKILL_LEVELS, "[-1,-1,-1,-1,-1,-1,-1,-1,1,-1]");
    SkillManager::getInstance()->init();
    StatConfigPtr holder(new StatConfig());
    holder->init();
    holder->initComponent();
    // Skill 8 is 7.5 percent here (7 whole), the fixture's body armour adds 5.
    ASSERT_EQ(holder->getDefenceSkipChance(), 12);
    EXPECT_FLOAT_EQ(holder->getHitInfo().defenceSkipChance, 12.0f) << "the holder's arrows carry it";
    const int defence = holder->getDefence();
    ASSERT_GT(defence, 5);

    // Two thousand enemy hits of 40: each loses the holder's whole defence.
    constexpr int kHits = 2000;
    int throughHoldersDefence = 0;
    for (int i = 0; i < kHits; ++i) {
        HitInfo enemyHit;
        enemyHit.damage = 40;
        holder->setStats(1000000, defence, holder->getAttack());
        if (holder->onTakeDamage(false, enemyHit) == 40) ++throughHoldersDefence;
    }
    EXPECT_EQ(throughHoldersDefence, 0);

    // The holder's own hits skip a defended target's defence about 12 times in 100.
    StatConfigPtr target = makeConfig(1000000, 20, 1);
    int throughTargetsDefence = 0;
    for (int i = 0; i < kHits; ++i) {
        HitInfo arrow = holder->getHitInfo();
        arrow.critChance = 0.0f;
        arrow.pierceChance = 0.0f;
        arrow.effects.clear();
        arrow.damage = 40;
        if (target->onTakeDamage(false, arrow) == 40) ++throughTargetsDefence;
    }
    EXPECT_GT(throughTargetsDefence, kHits * 8 / 100);
    EXPECT_LT(throughTargetsDefence, kHits * 16 / 100);
}

}  // namespace
