// The game's 200 stage maps: each loads through the stage manager into a field with a player, a
// floor and waves of known enemies and stage objects; the tutorial and the boss cycle; every enemy
// in reach of the starting bow and its shots landing on the player; the maps match their
// generator and open in the tile editor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "game/app/JSONParser.h"
#include "game/app/Utils.h"
#include "game/battle/object/StageObjectSettings.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/meta/EquipmentManager.h"
#include "game/stage/ObjectManager.h"
#include "tests/game/enemies/arena/ArenaHarness.h"

namespace {

namespace fs = std::filesystem;
constexpr int kStages = StageManager::kStageFileCount;

const fs::path& repoRoot() {
    static const fs::path root = fs::path(QUIVERLINE_SOURCE_DIR);
    return root;
}

// One wave entry or stage object as a map gives it.
struct Placed {
    std::string name;
    engine::Vec2 at;  // points: feet of an actor, bottom left of a box, centre of a point object
    engine::ValueMap values;
};

struct StageLayout {
    int number = 0;
    engine::Size field;
    std::vector<Placed> players;
    std::vector<Placed> objects;
    std::vector<std::vector<Placed>> waves;
};

Placed placed(const engine::Value& object) {
    const engine::ValueMap& map = object.asValueMap();
    return Placed{Utils::getString(map, "name"),
                  engine::Vec2(Utils::getFloat(map, "x"), Utils::getFloat(map, "y")), map};
}

// "a,b" text or a [a, b] list; false for anything else.
bool readRange(const engine::Value& value, float& low, float& high) {
    if (value.getType() == engine::Value::Type::STRING) {
        std::istringstream in(value.asString());
        char comma = 0;
        return static_cast<bool>(in >> low >> comma >> high) && comma == ',';
    }
    if (value.getType() == engine::Value::Type::VECTOR && value.asValueVector().size() == 2) {
        low = value.asValueVector()[0].asFloat();
        high = value.asValueVector()[1].asFloat();
        return true;
    }
    return false;
}

// The entry's value of `key`, else its record's, else the default record's.
engine::Value entryValue(const Placed& entry, const std::string& key) {
    auto it = entry.values.find(key);
    if (it != entry.values.end()) return it->second;
    for (const std::string& record : {entry.name, std::string("default")}) {
        const engine::Value& data = EnemyManager::getInstance()->getEnemyData(record);
        if (data.getType() != engine::Value::Type::MAP) continue;
        auto found = data.asValueMap().find(key);
        if (found != data.asValueMap().end()) return found->second;
    }
    return engine::Value();
}

bool isBoss(const std::string& name) {
    const engine::Value& data = EnemyManager::getInstance()->getEnemyData(name);
    return data.getType() == engine::Value::Type::MAP && Utils::getBool(data.asValueMap(), "isBoss", false);
}

// Where a moving plank takes its enemy: the entry's place and the end of each leg of its path.
std::vector<engine::Vec2> stands(const Placed& entry) {
    std::vector<engine::Vec2> places{entry.at};
    auto movement = entry.values.find("movement");
    if (movement == entry.values.end()) return places;
    const engine::Value parsed = JSONParser::valueFromString(movement->second.asString());
    EXPECT_EQ(parsed.getType(), engine::Value::Type::MAP) << entry.name << ": movement is not a JSON object";
    if (parsed.getType() != engine::Value::Type::MAP) return places;
    const engine::ValueMap& map = parsed.asValueMap();
    EXPECT_GT(Utils::getFloat(map, "speed"), 0.0f) << entry.name;
    auto path = map.find("path");
    if (path == map.end()) return places;
    for (const engine::Vec2& step : Utils::vectorPointFromValue(path->second))
        places.push_back(places.back() + step);
    return places;
}

// Half the player's height (points) about its body's centre, 80 points above its feet.
constexpr float kBodyHalf = 90.0f;
constexpr float kBodyCentre = 80.0f;

// How an enemy of a wave entry throws: its ranges (the entry's, else its record's), bow and arrow.
struct EnemyShot {
    bool readable = false;
    float angleLow = 0, angleHigh = 0, forceLow = 0, forceHigh = 0;
    float speedRatio = 0;
    engine::Vec2 offset{20, 70};  // where its arrow starts, from the feet (points; facing right)

    // How far above the centre of the player's body (standing at `player`) the shot at the middle
    // angle with `force` passes the player; very negative when it comes down before.
    float miss(const engine::Vec2& feet, const engine::Vec2& player, float force) const {
        const float g = -GamePhysicsWorld::kGravityY * GamePhysicsWorld::kPointsPerMetre;
        const float a = (angleLow + angleHigh) * 0.5f * 3.14159265f / 180.0f;
        const float v = force * speedRatio;
        const float t = ((feet.x - offset.x) - player.x) / (v * std::cos(a));
        return feet.y + offset.y + v * std::sin(a) * t - 0.5f * g * t * t - (player.y + kBodyCentre);
    }
};

EnemyShot shotOf(const Placed& entry) {
    EnemyShot shot;
    shot.readable = readRange(entryValue(entry, "angle_range"), shot.angleLow, shot.angleHigh) &&
                    readRange(entryValue(entry, "force_range"), shot.forceLow, shot.forceHigh);
    EXPECT_TRUE(shot.readable) << entry.name << ": unreadable ranges";
    shot.speedRatio = EquipmentManager::loadWeaponFromValue(entryValue(entry, "bow"), "").speedRatio;
    const engine::Value arrow = entryValue(entry, "arrow");
    if (arrow.getType() == engine::Value::Type::MAP && arrow.asValueMap().count("bullet_offset") != 0)
        shot.offset = Utils::pointFromValue(arrow.asValueMap().at("bullet_offset"));
    return shot;
}

bool onField(const engine::Vec2& point) {
    return point.x >= 0.0f && point.x <= 1280.0f && point.y >= 0.0f && point.y <= 720.0f;
}

// The places of an enemy record's skill, by key ("teleport_pos", "drone_pos", ...), points
// relative to the enemy's feet.
std::map<std::string, std::vector<engine::Vec2>> skillPlaces(const std::string& name) {
    std::map<std::string, std::vector<engine::Vec2>> places;
    const engine::Value& data = EnemyManager::getInstance()->getEnemyData(name);
    if (data.getType() != engine::Value::Type::MAP) return places;
    auto skill = data.asValueMap().find("skill");
    if (skill == data.asValueMap().end() || skill->second.getType() != engine::Value::Type::MAP)
        return places;
    for (const auto& [key, value] : skill->second.asValueMap()) {
        const bool isPlaceList = key.size() > 4 && key.compare(key.size() - 4, 4, "_pos") == 0;
        if (isPlaceList) places[key] = Utils::vectorPointFromValue(value);
    }
    return places;
}

class StageMapsTest : public arena::ArenaTest {
protected:
    void SetUp() override {
        arena::ArenaTest::SetUp();
        StageManager& stages = *StageManager::_singleton;
        stages.mapFile.clear();
        engine::assignRetained(stages.mapInfo, static_cast<TiledMapInfo*>(nullptr));
        stages.latestStage = kStages - 1;
    }
    void TearDown() override {
        StageManager& stages = *StageManager::_singleton;
        stages.mapFile.clear();
        engine::assignRetained(stages.mapInfo, static_cast<TiledMapInfo*>(nullptr));
        stages.latestStage = 0;
        stages.currentStage = 0;
        arena::ArenaTest::TearDown();
    }

    // Stage n (from 1) as the stage manager loads it for the battle.
    static StageLayout load(int n) {
        StageLayout layout;
        layout.number = n;
        StageManager& stages = *StageManager::_singleton;
        stages.setCurrentStageIndex(n - 1);
        const TiledMapInfo* map = stages.mapInfo;
        EXPECT_NE(map, nullptr) << "stage " << n << " does not load";
        if (map == nullptr) return layout;
        layout.field = engine::Size(map->mapSize.width * map->tileSize.width,
                                    map->mapSize.height * map->tileSize.height);
        for (size_t g = 0; g < map->objectGroups.size(); ++g) {
            std::vector<Placed> group;
            for (const engine::Value& object : map->objectGroups.at(g)->objects)
                group.push_back(placed(object));
            if (g == 0) {
                for (Placed& p : group) (p.name == "player" ? layout.players : layout.objects).push_back(p);
            } else {
                layout.waves.push_back(group);
            }
        }
        return layout;
    }

    static std::vector<StageLayout> loadAll() {
        std::vector<StageLayout> all;
        for (int n = 1; n <= kStages; ++n) all.push_back(load(n));
        return all;
    }
};

TEST_F(StageMapsTest, EveryStageHasAPlayerAFloorAndWavesOfKnownEnemiesAndObjects) {
    const engine::Value stageObjects = JSONParser::valueFromFile("configs/stage_objects.json");
    ASSERT_EQ(stageObjects.getType(), engine::Value::Type::MAP);
    std::vector<std::string> bossOrder;
    for (const StageLayout& stage : loadAll()) {
        SCOPED_TRACE("stage " + std::to_string(stage.number));
        EXPECT_EQ(stage.field, engine::Size(1280, 720));
        ASSERT_EQ(stage.players.size(), 1u);
        bool floor = false;
        for (const Placed& object : stage.objects) {
            EXPECT_EQ(stageObjects.asValueMap().count(object.name), 1u)
                << "unknown stage object " << object.name;
            const engine::Size size =
                Utils::sizeFromValue(StageObjectSettings::parsed(object.values, "size"));
            floor =
                floor || (object.name == "ground" && object.at.y <= 0.0f && size.width >= stage.field.width);
        }
        EXPECT_TRUE(floor) << "no floor across the field";
        ASSERT_FALSE(stage.waves.empty());
        for (size_t w = 0; w < stage.waves.size(); ++w) {
            EXPECT_FALSE(stage.waves[w].empty()) << "wave " << w + 1 << " is empty";
            for (const Placed& entry : stage.waves[w]) {
                EXPECT_NE(entry.name, "default");
                EXPECT_FALSE(EnemyManager::getInstance()->getEnemyData(entry.name).isNull())
                    << "wave " << w + 1 << ": no enemy record " << entry.name;
                // Only the last wave comes after the boss warning, so only it holds a boss.
                if (w + 1 < stage.waves.size()) {
                    EXPECT_FALSE(isBoss(entry.name)) << entry.name;
                }
            }
        }
        if (stage.number == 1) {
            // The tutorial: a first wave of one ordinary enemy, close and at the player's height, to
            // learn on while the hint shows; the boss warning comes only before the last wave, which
            // holds ordinary enemies too, more of them.
            ASSERT_EQ(stage.waves.size(), 2u);
            ASSERT_EQ(stage.waves[0].size(), 1u);
            const Placed& enemy = stage.waves[0][0];
            EXPECT_FALSE(isBoss(enemy.name));
            EXPECT_LE(enemy.at.x - stage.players[0].at.x, 600.0f);
            EXPECT_FLOAT_EQ(enemy.at.y, stage.players[0].at.y);
            EXPECT_GT(stage.waves[1].size(), 1u);
            for (const Placed& last : stage.waves[1]) EXPECT_FALSE(isBoss(last.name)) << last.name;
            continue;
        }
        std::vector<std::string> bosses;
        for (const Placed& entry : stage.waves.back())
            if (isBoss(entry.name)) bosses.push_back(entry.name);
        ASSERT_EQ(bosses.size(), 1u) << "the last wave holds one boss";
        bossOrder.push_back(bosses[0]);
    }
    // The twenty bosses come round in turn: any twenty stages in a row meet each of them once.
    ASSERT_EQ(bossOrder.size(), static_cast<size_t>(kStages - 1));
    for (size_t i = 0; i + 20 <= bossOrder.size(); i += 20) {
        EXPECT_EQ(std::set<std::string>(bossOrder.begin() + i, bossOrder.begin() + i + 20).size(), 20u) << i;
    }
    for (size_t i = 20; i < bossOrder.size(); ++i) EXPECT_EQ(bossOrder[i], bossOrder[i - 20]) << i;
}

TEST_F(StageMapsTest, StagesGrowHarderTowardTheEnd) {
    // Averages over the first and the last twenty stages: more waves, more enemies a wave.
    auto measure = [this](int from, int to, float& waves, float& perWave) {
        int waveCount = 0, enemies = 0;
        for (int n = from; n <= to; ++n) {
            const StageLayout stage = load(n);
            waveCount += static_cast<int>(stage.waves.size());
            for (const auto& wave : stage.waves) enemies += static_cast<int>(wave.size());
        }
        waves = static_cast<float>(waveCount) / static_cast<float>(to - from + 1);
        perWave = static_cast<float>(enemies) / static_cast<float>(waveCount);
    };
    float earlyWaves = 0, earlyPerWave = 0, lateWaves = 0, latePerWave = 0;
    measure(2, 21, earlyWaves, earlyPerWave);
    measure(181, 200, lateWaves, latePerWave);
    EXPECT_LE(earlyWaves, 3.0f);
    EXPECT_GE(lateWaves, 4.5f);
    EXPECT_GT(latePerWave, earlyPerWave + 1.0f);
    EXPECT_GE(latePerWave, 3.5f) << "the last stages' waves hold four to six";
    // No late wave comes out short because its enemies found no place on a crowded field.
    for (int n = 141; n <= 200; ++n) {
        const StageLayout stage = load(n);
        for (size_t w = 0; w + 1 < stage.waves.size(); ++w) {
            EXPECT_GE(stage.waves[w].size(), 4u) << "stage " << n << " wave " << w + 1;
            EXPECT_LE(stage.waves[w].size(), 6u) << "stage " << n << " wave " << w + 1;
        }
    }
}

TEST_F(StageMapsTest, LaterStagesBringMinionsAndStrongerEnemiesAndEachRoundAStrongerBoss) {
    // An entry's own hit points, or its record's when it gives none; and the record's.
    auto hpOf = [](const Placed& entry) { return entryValue(entry, "hp").asInt(); };
    auto recordHp = [](const Placed& entry) { return entryValue(Placed{entry.name, {}, {}}, "hp").asInt(); };
    auto minionsIn = [this](int from, int to) {
        int minions = 0;
        for (int n = from; n <= to; ++n) {
            for (const auto& wave : load(n).waves) {
                for (const Placed& entry : wave) minions += entry.name == "goblin_minion" ? 1 : 0;
            }
        }
        return minions;
    };
    EXPECT_EQ(minionsIn(2, 20), 0) << "the first stages are the ordinary kinds alone";
    EXPECT_GT(minionsIn(181, 200), 20);
    // The first stage after the tutorial's enemies are their records; a late stage's have more hit
    // points and attack.
    const StageLayout early = load(2);
    const StageLayout late = load(195);
    ASSERT_FALSE(early.waves.empty());
    ASSERT_FALSE(late.waves.empty());
    for (const Placed& entry : early.waves[0]) EXPECT_EQ(entry.values.count("atk"), 0u) << entry.name;
    for (const Placed& entry : late.waves[0]) {
        EXPECT_GT(hpOf(entry), recordHp(entry)) << entry.name;
        EXPECT_EQ(entry.values.count("atk"), 1u) << entry.name;
    }
    // Boss 1 closes stages 2, 22, 42, ...: every round of twenty it comes back with more hit points.
    int before = 0;
    for (int n = 2; n <= 200; n += 20) {
        const StageLayout stage = load(n);
        int bossHp = 0;
        for (const Placed& entry : stage.waves.back()) {
            if (entry.name == "boss_01") bossHp = hpOf(entry);
        }
        EXPECT_GT(bossHp, before) << "stage " << n;
        before = bossHp;
    }
}

TEST_F(StageMapsTest, TheStartingBowReachesEveryEnemyAndEveryEnemysShotsReachThePlayer) {
    // Hit boxes of each kind, measured once on a real enemy standing in the arena.
    std::map<std::string, std::vector<engine::Vec2>> boxes;  // from the feet, points
    auto boxesOf = [&](const std::string& name) -> const std::vector<engine::Vec2>& {
        auto it = boxes.find(name);
        if (it != boxes.end()) return it->second;
        std::vector<engine::Vec2>& found = boxes[name];
        arena::Enemy enemy = makeEnemy(name);
        if (enemy.ai != nullptr) {
            for (size_t i = 0; i < enemy.ai->getHitBoxes().size(); ++i)
                found.push_back(boxCentre(enemy.ai, i) - engine::Vec2(kEnemyX, kActorY));
        }
        EXPECT_FALSE(found.empty()) << name << " has no hit box";
        if (enemy.node != nullptr) enemy.node->removeFromParent();
        return found;
    };
    scenes::Actor player = makeArenaPlayer();
    ASSERT_NE(player.physics, nullptr);

    for (const StageLayout& stage : loadAll()) {
        const engine::Vec2 start = stage.players.at(0).at;
        player.node->setPosition(start);
        for (size_t w = 0; w < stage.waves.size(); ++w) {
            for (const Placed& entry : stage.waves[w]) {
                SCOPED_TRACE("stage " + std::to_string(stage.number) + " wave " + std::to_string(w + 1) +
                             " " + entry.name);
                const std::vector<engine::Vec2> places = stands(entry);
                for (const engine::Vec2& feet : places) {
                    // Some hit box of the enemy is in reach of a full draw at some angle.
                    bool reached = false;
                    for (const engine::Vec2& box : boxesOf(entry.name))
                        reached =
                            reached || ShotSolver::bestDragThrough(*player.physics, feet + box, 5, 80, 40);
                    EXPECT_TRUE(reached) << "out of reach at " << feet.x << ", " << feet.y;
                    for (const engine::Vec2& box : boxesOf(entry.name))
                        EXPECT_TRUE(onField(feet + box))
                            << "a hit box off the field at " << feet.x << ", " << feet.y;
                }
                // A boss's skill places (teleports, drones, black holes, troopers, objects) are
                // relative to where it stands: they stay on the field too, a teleported boss's
                // hit boxes with them.
                for (const auto& [key, skillSpots] : skillPlaces(entry.name)) {
                    for (const engine::Vec2& place : skillSpots) {
                        EXPECT_TRUE(onField(entry.at + place)) << key << " off the field";
                        if (key != "teleport_pos") continue;
                        for (const engine::Vec2& box : boxesOf(entry.name))
                            EXPECT_TRUE(onField(entry.at + place + box))
                                << "a teleported hit box off the field";
                    }
                }
                // The enemy's shots come down on the player (flat shooters excepted: their shots
                // fly straight, as in the arena): the middle shot from the middle of its path within
                // a body's height, and from either end of the path the range's weakest and
                // strongest shots fall either side of the player.
                const EnemyShot shot = shotOf(entry);
                if (!shot.readable || shot.angleHigh < 20.0f) continue;
                EXPECT_LE(shot.forceHigh, PlayerPhysics::kMaxDragLength) << "a range past a full draw";
                const engine::Vec2 middle = (places.front() + places.back()) * 0.5f;
                EXPECT_NEAR(shot.miss(middle, start, (shot.forceLow + shot.forceHigh) * 0.5f), 0.0f,
                            kBodyHalf)
                    << "the middle shot misses the player";
                for (const engine::Vec2& feet : places) {
                    EXPECT_LE(shot.miss(feet, start, shot.forceLow), kBodyHalf) << "every shot flies over";
                    EXPECT_GE(shot.miss(feet, start, shot.forceHigh), -kBodyHalf) << "every shot falls short";
                }
            }
        }
    }
}

// Runs a shell command; its exit status.
int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StageMapFiles, MatchTheirGenerator) {
    if (run("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path generator = repoRoot() / "tools/stages/make_stages.py";
    EXPECT_EQ(run("python3 '" + generator.string() + "' --check"), 0)
        << "assets/configs/stage differs from tools/stages/make_stages.py: run it and commit the maps";

    // The check notices a changed map.
    const fs::path copy = fs::temp_directory_path() / ("stage_maps_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(repoRoot() / "assets/configs/stage", copy);
    std::ofstream(copy / "7.tmx", std::ios::app) << "<!-- edited -->\n";
    EXPECT_EQ(run("python3 '" + generator.string() + "' --check --out '" + copy.string() + "' 2>/dev/null"),
              1);

    // And a map whose player has no open arc at an enemy's head: a log wall, higher than any
    // flight, between the player and the first wave.
    {
        std::ifstream in(copy / "9.tmx");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t end = text.find(" </objectgroup>");
        ASSERT_NE(end, std::string::npos);
        text.insert(
            end,
            "  <object id=\"900\" name=\"wood_log\" x=\"450\" y=\"-1280\" width=\"60\" height=\"2000\"/>\n");
        std::ofstream(copy / "9.tmx") << text;
    }
    EXPECT_EQ(run("python3 '" + generator.string() + "' --check --out '" + copy.string() +
                  "' 2>&1 | grep -q \"no open arc at an enemy's head: 9.tmx wave 1\""),
              0);
    fs::remove_all(copy);
}

TEST(StageMapFiles, OpenInTheTileEditor) {
    if (run("command -v tiled >/dev/null 2>&1") != 0)
        GTEST_SKIP()
            << "the tile editor 'tiled' is not installed (scripts/setup.sh installs the package 'tiled')";
    const fs::path out = fs::temp_directory_path() / ("stage_export_" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    // One editor process per map, eight at a time; a map the editor cannot read leaves no file.
    const fs::path maps = repoRoot() / "assets/configs/stage";
    const std::string command = "cd '" + maps.string() +
                                "' && ls *.tmx | QT_QPA_PLATFORM=offscreen xargs -P 8 -I{} " +
                                "tiled --export-map tmx {} '" + out.string() + "/{}' >/dev/null 2>&1";
    EXPECT_EQ(run(command), 0) << "the editor failed on a map";
    for (int n = 1; n <= kStages; ++n) {
        const fs::path exported = out / (std::to_string(n) + ".tmx");
        EXPECT_TRUE(fs::is_regular_file(exported) && fs::file_size(exported) > 0) << n << ".tmx";
    }
    fs::remove_all(out);
}

}  // namespace
