// The game's enemy table: every record builds, the economy's drops, the ballistics of each kind's
// ranges across the arena, the hits a fight takes at stage 1, the bosses' records and
// skill places on the arena's screen.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "game/app/JSONParser.h"
#include "game/app/Utils.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/SpriteFrameCache.h"
#include "tests/game/battle/scenes/BattleSceneHarness.h"

namespace {

// A positive size; landingX supplies the sign, with y growing upward.
constexpr float kGravity = 1600.0f;  // points per second squared
// The arena: the player at x 260, the enemy at x 940 (680 points apart), both feet at y 180. Stage
// waves that stand an enemy nearer or further give it ranges of their own.
const engine::Vec2 kArenaEnemy(940.0f, 180.0f);
// Chest height is 70 points above the feet at y 180. landingX uses only the y of this point; the
// range test compares its result with the x.
const engine::Vec2 kArenaPlayerChest(260.0f, 250.0f);
const engine::Vec2 kArenaGround(940.0f, 173.0f);  // the enemy's plank, 7 points below its feet

const char* const kKinds[] = {"goblin",    "goblin_scout", "bandit", "mushroom",    "imp",
                              "frost_elf", "orc",          "hunter", "twin_archer", "knight"};
const char* const kMinions[] = {"boss_16_illusion", "boss_17_drone", "boss_19_trooper"};
// The tutorial's enemy: a goblin that has barely learnt to shoot.
const char* const kRecruit = "goblin_recruit";

// Two digits with a leading zero, as the table's keys are spelled: 7 gives "boss_07", 16 gives
// "boss_16".
std::string bossName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "boss_%02d", n);
    return name;
}

// The x (points) where a shot launched leftward at `degrees` above level with `speed` points per
// second from an enemy at `feet` (its arrow offset turning with the shot) comes down to the arena
// player's chest height.
float landingX(const engine::Vec2& feet, const engine::Vec2& offset, float degrees, float speed) {
    // Mirrors the angle about the vertical, in radians, so that a shot above level flies left: 0
    // degrees becomes half a turn, with cosine -1 and sine 0.
    const float a = 3.14159265f - degrees * 0.017453292f;
    // Only the offset's x turns with the shot; its y stays a fixed lift above the feet. For feet
    // (940, 180), offset (40, 110) and 0 degrees the shot starts at (900, 290).
    const engine::Vec2 from(feet.x + offset.x * std::cos(a), feet.y + offset.y + offset.x * std::sin(a));
    const float vx = speed * std::cos(a);
    const float vy = speed * std::sin(a);
    // Positive when the launch is above the chest: 290 - 250 = 40 in the level case.
    const float drop = from.y - kArenaPlayerChest.y;
    // The later root of from.y + vy*t - g*t*t/2 = chest height, so a shot that passes the chest
    // height on its way up is measured where it comes down. The level case gives sqrt(2 * 1600 *
    // 40) / 1600, about 0.22 s. The root is real whenever the launch is at or above the chest;
    // from below, the shot must rise far enough to reach it.
    const float t = (vy + std::sqrt(vy * vy + 2.0f * kGravity * drop)) / kGravity;
    return from.x + vx * t;
}

// Hits needed, rounded up, with a hit costing at least 1 however high the defence. For 40 hit
// points, attack 15 and defence 3 the damage is 12 and (40 + 11) / 12 gives 4; 36 hit points give
// exactly 3.
int hitsToKill(int hp, int attack, int defence) {
    const int damage = std::max(attack - defence, 1);
    return (hp + damage - 1) / damage;
}

class EnemyTableTest : public scenes::BattleScene {
protected:
    void SetUp() override {
        scenes::BattleScene::SetUp();
        EnemyManager::getInstance()->clearEnemyData();
        StageManager::_singleton->currentStage = 0;
    }
    void TearDown() override {
        for (Character* node : _kept) node->release();
        _kept.clear();
        scenes::BattleScene::TearDown();
        EnemyManager::getInstance()->clearEnemyData();
    }
    // The configuration of a record built the battle's way at stage 1, kept for the test.
    EnemyConfig* build(const std::string& name) {
        engine::ValueMap e = at(kArenaEnemy.x, kArenaEnemy.y);
        e["name"] = engine::Value(name);
        Character* node = EnemyManager::getInstance()->newEnemy(e);
        EXPECT_NE(node, nullptr) << name;
        if (node == nullptr) return nullptr;
        node->retain();
        _kept.push_back(node);
        return node->getComponent<EnemyConfig>();
    }
    static const engine::ValueMap& record(const std::string& name) {
        return EnemyManager::getInstance()->getEnemyData(name).asValueMap();
    }
    static std::vector<std::string> everyName() {
        std::vector<std::string> names(std::begin(kKinds), std::end(kKinds));
        for (int n = 1; n <= 20; ++n) names.push_back(bossName(n));
        names.insert(names.end(), std::begin(kMinions), std::end(kMinions));
        names.push_back(kRecruit);
        return names;
    }
    static std::vector<engine::Vec2> points(const engine::ValueMap& skill, const char* key) {
        auto it = skill.find(key);
        return it != skill.end() ? Utils::vectorPointFromValue(it->second) : std::vector<engine::Vec2>();
    }

private:
    std::vector<Character*> _kept;  // retained
};

TEST_F(EnemyTableTest, EveryRecordBuildsWithoutComplaint) {
    LogCapture logs(engine::log::Level::Warn);
    for (const std::string& name : everyName()) {
        ASSERT_EQ(EnemyManager::getInstance()->getEnemyData(name).getType(), engine::Value::Type::MAP)
            << name;
        EnemyConfig* config = build(name);
        ASSERT_NE(config, nullptr) << name;
        EXPECT_GT(config->getMaxHp(), 0) << name;
        // The illusion wears its boss's skeleton, the recruit the goblin's.
        const std::string skeleton = name.rfind("boss_16_", 0) == 0 ? "boss_16"
                                     : name == kRecruit             ? "goblin"
                                                                    : name;
        EXPECT_EQ(config->getAnimationInfo().name, skeleton);
        EXPECT_FALSE(config->getAnimationInfo().bounding.empty()) << name;
        EXPECT_EQ(config->getAnimationInfo().bounding.front(), "head") << name;
    }
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
}

TEST_F(EnemyTableTest, DropsAreWhatTheEconomyAssumes) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        EnemyConfig* config = build(kind);
        int low = 0, high = 0;
        // Read from the merged data and not through getGoldDrop, which works the figure over: a
        // range of "20,20" comes out of it as 20 / 6 + 8 = 11.
        ASSERT_TRUE(EnemyConfig::readRange(config->getData().at("gold_drop_range"), low, high));
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(4, 12));
        EXPECT_EQ(config->getData().at("exp").asInt(), 4);
        EXPECT_FALSE(config->isBoss());
    }
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        EnemyConfig* config = build(bossName(n));
        int low = 0, high = 0;
        // Compared as a pair, so a failure shows both ends of the range at once.
        ASSERT_TRUE(EnemyConfig::readRange(config->getData().at("gold_drop_range"), low, high));
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(16, 32));
        EXPECT_EQ(config->getData().at("exp").asInt(), 4);
        EXPECT_TRUE(config->isBoss());
    }
    // The minions pay little or nothing.
    for (const char* minion : kMinions) {
        SCOPED_TRACE(minion);
        EnemyConfig* config = build(minion);
        int low = 0, high = 0;
        ASSERT_TRUE(EnemyConfig::readRange(config->getData().at("gold_drop_range"), low, high));
        // Only the upper end is held down; a minion may pay nothing.
        EXPECT_LE(high, 1);
        EXPECT_LE(config->getExp(), 7);
        EXPECT_FALSE(config->isBoss());
    }
}

TEST_F(EnemyTableTest, TheMiddleOfEveryShotRangeLandsOnThePlayerAcrossTheArena) {
    // Bosses 9 and 12 shoot straight (the fire ball without gravity, the level laser).
    std::vector<std::string> archers(std::begin(kKinds), std::end(kKinds));
    for (int n = 1; n <= 20; ++n) {
        if (n != 9 && n != 12) archers.push_back(bossName(n));
    }
    // Of the minions only the illusion is measured, since it fights from a boss's place with a
    // boss's bow ranges.
    archers.push_back("boss_16_illusion");
    for (const std::string& name : archers) {
        SCOPED_TRACE(name);
        EnemyConfig* config = build(name);
        // Launch speed per point of drag length: at a ratio of 10, a full draw of 150 would leave
        // at 1500 points per second.
        const float ratio = config->getWeapon().speedRatio;
        const engine::Vec2 offset = config->getArrow().bulletOffset;
        // Taken as floats so that the middle of a range is not cut to a whole number: 30 and 45
        // give 37.5.
        const float a0 = static_cast<float>(config->getShotAngleMin());
        const float a1 = static_cast<float>(config->getShotAngleMax());
        const float f0 = static_cast<float>(config->getShotForceMin());
        const float f1 = static_cast<float>(config->getShotForceMax());
        ASSERT_LT(a0, a1);
        ASSERT_LT(f0, f1);
        EXPECT_LE(f1, 150.0f) << "a drag past the full draw shoots no harder";
        // Where a shot from the enemy's launch point comes down to the player's chest height.
        auto landsAt = [&](float degrees, float length) {
            // The same cap as the check above: length beyond 150 adds no speed.
            return landingX(kArenaEnemy, offset, degrees, std::fmin(length, 150.0f) * ratio);
        };
        // Within 60 points of x 260, so between 200 and 320.
        EXPECT_NEAR(landsAt((a0 + a1) / 2, (f0 + f1) / 2), kArenaPlayerChest.x, 60.0f);
        // A fair fight: the weakest shots fall short of the player and the strongest fly past.
        EXPECT_GT(std::max(landsAt(a0, f0), landsAt(a1, f0)), kArenaPlayerChest.x + 60.0f);
        // Shots fly left, so a smaller x is a longer flight: max picks the shorter of the two end
        // angles' flights and min the longer. One end angle is enough on each side, with the
        // weakest force landing right of 320 and the strongest left of 200.
        EXPECT_LT(std::min(landsAt(a0, f1), landsAt(a1, f1)), kArenaPlayerChest.x - 60.0f);
    }
}

TEST_F(EnemyTableTest, AStageOneFightTakesAFewHitsOnEnemiesAndManyMoreOnBossesAndThePlayer) {
    // The player of the character file, as raw figures and at level 1 (one level's stats added).
    const engine::Value character = JSONParser::valueFromFile("configs/character.json");
    const engine::ValueMap& base = character.asValueMap().at("default").asValueMap();
    // What one level adds to each figure, not the totals at that level.
    const engine::ValueMap& step = base.at("level_up_stat").asValueMap();
    struct Player {
        int attack, defence, hp;
    };
    const Player players[] = {
        {base.at("atk").asInt(), base.at("def").asInt(), base.at("hp").asInt()},
        {base.at("atk").asInt() + step.at("atk").asInt(), base.at("def").asInt() + step.at("def").asInt(),
         base.at("hp").asInt() + step.at("hp").asInt()},
    };
    // The same limits must hold for both players, so a change to the character file or to the
    // level step can fail this test without any enemy changing.
    for (const Player& player : players) {
        SCOPED_TRACE(player.attack);
        for (const char* kind : kKinds) {
            EnemyConfig* config = build(kind);
            const int hits = hitsToKill(config->getMaxHp(), player.attack, config->getDefence());
            EXPECT_GE(hits, 2) << kind;
            EXPECT_LE(hits, 4) << kind;
            // The same count with the roles swapped: the enemy's attack against the player's
            // defence and hit points.
            const int taken = hitsToKill(player.hp, config->getAttack(), player.defence);
            EXPECT_GE(taken, 8) << kind;
            EXPECT_LE(taken, 15) << kind;
        }
        for (int n = 1; n <= 20; ++n) {
            EnemyConfig* config = build(bossName(n));
            // Boss 14 is hurt through its head only: its hits count double.
            const int attack = n == 14 ? 2 * player.attack : player.attack;
            // The doubling comes before the defence is taken off: attack 15 against defence 5
            // deals 25 to boss 14, not twice 10.
            const int hits = hitsToKill(config->getMaxHp(), attack, config->getDefence());
            // Boss 14 may fall sooner, in 5 hits, because the count assumes that each one strikes
            // the head.
            EXPECT_GE(hits, n == 14 ? 5 : 8) << n;
            EXPECT_LE(hits, 15) << n;
            const int taken = hitsToKill(player.hp, config->getAttack(), player.defence);
            EXPECT_GE(taken, 8) << n;
            EXPECT_LE(taken, 15) << n;
        }
        EnemyConfig* illusion = build("boss_16_illusion");
        EXPECT_LE(hitsToKill(illusion->getMaxHp(), player.attack, illusion->getDefence()), 2);
    }
}

// The tutorial's recruit falls to a newcomer's first few arrows, and left alone for three minutes
// it cannot bring a newcomer down: it shoots slowly, and each of its arrows takes the least a hit can.
TEST_F(EnemyTableTest, TheTutorialsRecruitFallsFastAndCannotKillANewcomerInThreeMinutes) {
    const engine::Value character = JSONParser::valueFromFile("configs/character.json");
    const engine::ValueMap& base = character.asValueMap().at("default").asValueMap();
    const engine::ValueMap& step = base.at("level_up_stat").asValueMap();
    // A new player is level 1: one level's stats on the character's, no gear counted.
    const int attack = base.at("atk").asInt() + step.at("atk").asInt();
    const int defence = base.at("def").asInt() + step.at("def").asInt();
    const int hp = base.at("hp").asInt() + step.at("hp").asInt();
    EnemyConfig* recruit = build(kRecruit);
    ASSERT_NE(recruit, nullptr);
    EXPECT_FALSE(recruit->isBoss());
    EXPECT_LE(hitsToKill(recruit->getMaxHp(), attack, recruit->getDefence()), 2);
    EXPECT_EQ(std::max(recruit->getAttack() - defence, 1), 1) << "each arrow takes one hit point";
    // Three recruits shoot at the archer in the whole stage, at most two at a time.
    const float shotsInThreeMinutes = 2.0f * 180.0f / recruit->getShotDelay();
    EXPECT_LT(shotsInThreeMinutes, static_cast<float>(hp) * 0.9f);
}

TEST_F(EnemyTableTest, TheTenKindsReallyDiffer) {
    // Records alike in all ten figures collapse into one entry, so a size of 10 means that any two
    // kinds differ in at least one of them.
    std::set<std::tuple<int, int, int, float, int, int, int, int, float, int>> seen;
    std::set<std::string> bows;
    for (const char* kind : kKinds) {
        EnemyConfig* c = build(kind);
        const WeaponInfo& bow = c->getWeapon();
        seen.insert({c->getMaxHp(), c->getAttack(), c->getDefence(), c->getShotDelay(), c->getShotAngleMin(),
                     c->getShotAngleMax(), c->getShotForceMin(), c->getShotForceMax(), bow.speedRatio,
                     bow.multipleShot});
        // Arrow count, then 1 if they spread: "1/0" is a single shot, "2/1" two arrows in a fan,
        // "2/0" two with no spread, loosed in sequence.
        bows.insert(std::to_string(bow.multipleShot) + "/" + std::to_string(bow.splashAngle > 0.0f));
        // The tail is optional. Where there is one, the record gives a bare name, without folder
        // or extension.
        if (!c->getArrow().tailImage.empty()) {
            EXPECT_TRUE(
                engine::FileUtils::getInstance()->isFileExist("images/" + c->getArrow().tailImage + ".png"))
                << kind << " " << c->getArrow().tailImage;
        }
    }
    EXPECT_EQ(seen.size(), 10u);
    // Single shots, fans and sequences.
    EXPECT_TRUE(bows.count("1/0") && bows.count("2/1") && bows.count("2/0")) << bows.size();
}

TEST_F(EnemyTableTest, BossRecordsFitTheirSkeletonsAndArrows) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int n = 1; n <= 20; ++n) {
        const std::string name = bossName(n);
        SCOPED_TRACE(name);
        EnemyConfig* config = build(name);
        const AnimationInfo& animation = config->getAnimationInfo();
        EXPECT_EQ(animation.skin, "default");
        EXPECT_EQ(Utils::pointFromValue(config->getData().at("effect_offset")), engine::Vec2(0.0f, 300.0f));
        const ArrowInfo& arrow = config->getArrow();
        EXPECT_EQ(arrow.id, "arrow_" + name);
        EXPECT_NE(frames->getSpriteFrameByName(arrow.id), nullptr) << "no frame " << arrow.id;
        EXPECT_EQ(arrow.bulletOffset, engine::Vec2(40.0f, 110.0f));
        // These two arrows collide as circles, so a radius is checked in place of an outline.
        if (n == 9 || n == 19) {
            EXPECT_GE(arrow.bulletRadius, 15.0f);
            EXPECT_LE(arrow.bulletRadius, 25.0f);
            EXPECT_FALSE(arrow.allowStick);
        } else {
            // Fewer than three points enclose no area, and the width below means nothing without
            // points.
            ASSERT_GE(arrow.bulletShape.size(), 3u);
            // Started the wrong way round so that the first point replaces both.
            float minX = 1e9f, maxX = -1e9f;
            for (const engine::Vec2& p : arrow.bulletShape) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
            }
            // Only the width of the outline is held to a minimum, not its height.
            EXPECT_GE(maxX - minX, n == 12 ? 150.0f : 55.0f);  // boss 12's laser is a long beam
        }
        const std::string ground = Utils::getString(config->getGroundSettings(), "image");
        EXPECT_NE(frames->getSpriteFrameByName(ground), nullptr) << ground;
    }
    const WeaponInfo second =
        EquipmentManager::loadWeaponFromValue(build("boss_07")->getSkillData().at("second_bow"), "");
    EXPECT_EQ(second.multipleShot, 3);
    EXPECT_GT(second.splashAngle, 0.0f);
    // The order counts too, as vectors are compared element by element.
    EXPECT_EQ(build("boss_19_trooper")->getAnimationInfo().bounding,
              (std::vector<std::string>{"head", "shield", "body"}));
    // The drone's shots leave from its gun's muzzle, below and ahead of its centre.
    EXPECT_EQ(build("boss_17_drone")->getArrow().bulletOffset, engine::Vec2(20.0f, -18.0f));
    EXPECT_FALSE(build("boss_16_illusion")->isBoss());
}

TEST_F(EnemyTableTest, EveryBossHasItsSkillSettingsWithPlacesOnTheArenaScreen) {
    // The keys each boss must have, spelled exactly as in the records. A boss left out of this map
    // must have no skill settings at all, so giving one a skill means adding it here.
    const std::map<int, std::vector<const char*>> keys = {
        {7, {"delay", "second_bow"}},
        {8, {"delay", "back_hole_pos"}},
        {11, {"delay", "duration"}},
        {13, {"hp_percent_active", "heal_to_percent"}},
        {14, {"object_pos", "object_durability", "delay"}},
        {15, {"teleport_pos", "angle_range_list", "force_range_list", "delay"}},
        {16, {"teleport_pos", "angle_range_list", "force_range_list", "delay"}},
        {17, {"delay", "drone_pos", "angle_range_list", "force_range_list"}},
        {18, {"delay"}},
        {19, {"tropper_pos", "delay"}},
        {20, {"delay", "duration"}},
    };
    // Covers x 650 to 1250 and y 120 to 600, the enemy's side of the arena.
    const engine::Rect screen(650.0f, 120.0f, 600.0f, 480.0f);
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const engine::ValueMap skill = build(bossName(n))->getSkillData();
        auto it = keys.find(n);
        if (it == keys.end()) {
            EXPECT_TRUE(skill.empty());
            continue;
        }
        for (const char* key : it->second) {
            EXPECT_TRUE(skill.count(key)) << key;
            if (std::string(key) == "delay" || std::string(key) == "duration") {
                EXPECT_GT(skill.at(key).asFloat(), 0.0f) << key;  // 0 would switch every frame or never
            }
        }
        // Places relative to the boss node (8, 14) or to its ground node (15, 16, 17, 19).
        const char* placesKey = n == 8    ? "back_hole_pos"
                                : n == 14 ? "object_pos"
                                : n == 17 ? "drone_pos"
                                : n == 19 ? "tropper_pos"
                                          : "teleport_pos";
        // Bosses without places (7, 11, 13, 18 and 20) fall through to "teleport_pos", which they
        // need not have; an empty list then skips the place checks.
        const std::vector<engine::Vec2> places = points(skill, placesKey);
        if (n == 8 || n == 14 || n == 15 || n == 16 || n == 17 || n == 19) {
            // Boss 16 needs at least two places; for the others one will do.
            EXPECT_GE(places.size(), n == 16 ? 2u : 1u);
        }
        for (const engine::Vec2& p : places) {
            // The same offset lands 7 points apart on the two bases: (-100, 200) is (840, 380)
            // from the boss node and (840, 373) from its ground.
            const engine::Vec2 at = (n == 8 || n == 14 ? kArenaEnemy : kArenaGround) + p;
            EXPECT_TRUE(screen.containsPoint(at)) << placesKey << " " << at.x << ", " << at.y;
            // A boss standing there keeps its head on the screen.
            if (n == 15 || n == 16) {
                // Adds the 7 points from the plank back up to the feet, then 300 for the body,
                // under a top edge of 720. That allows a y of at most 413, tighter than the
                // rectangle's 600.
                EXPECT_LE(at.y + 7.0f + 300.0f, 720.0f);
            }
        }
        // One range entry per place, each read as the record's ranges are.
        for (const char* list : {"angle_range_list", "force_range_list"}) {
            if (!skill.count(list)) continue;
            const engine::ValueVector& entries = skill.at(list).asValueVector();
            EXPECT_EQ(entries.size(), places.size()) << list;
            for (const engine::Value& entry : entries) {
                int low = 0, high = 0;
                EXPECT_TRUE(EnemyConfig::readRange(entry, low, high));
                // A range of a single value is allowed here, unlike the bow ranges of the records,
                // which must have some width.
                EXPECT_LE(low, high);
            }
        }
    }
}

}  // namespace
