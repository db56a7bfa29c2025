// The enemy maker: the table and its loading, how an enemy's configuration is merged, and boss
// builders taking the place of the plain body.
#include "EnemyModelTest.h"

namespace enemy_test {
namespace {

// A stand-in boss class: what a registered builder adds.
class TestBossBody : public EnemyAI {
public:
    static TestBossBody* create() { return engine::createInitialised(new TestBossBody()); }
};

class EnemyManagerTest : public EnemyModelTest {};

TEST_F(EnemyManagerTest, TheTableIsReadOnceUntilDropped) {
    EnemyManager* enemies = EnemyManager::getInstance();
    EXPECT_EQ(enemies->getEnemyData("chief").getType(), engine::Value::Type::MAP);
    EXPECT_TRUE(enemies->getEnemyData("nobody").isNull());
    EXPECT_TRUE(enemies->getEnemyData("goblin").isNull());  // not in the fixture table
    // The game's table behind the fixture's: not read while the fixture's is held.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({});
    files->purgeCachedEntries();
    EXPECT_EQ(enemies->getEnemyData("chief").getType(), engine::Value::Type::MAP);
    enemies->clearEnemyData();
    EXPECT_TRUE(enemies->getEnemyData("chief").isNull());
    EXPECT_EQ(enemies->getEnemyData("goblin").getType(), engine::Value::Type::MAP);
}

TEST_F(EnemyManagerTest, AMissingTableLogsOnceAndBuildsFromTheEntryAlone) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(folder() + "/");
    files->setSearchPaths({});
    files->purgeCachedEntries();
    LogCapture logs(engine::log::Level::Warn);
    EnemyManager* enemies = EnemyManager::getInstance();
    EXPECT_TRUE(enemies->getEnemyData("default").isNull());
    EXPECT_TRUE(enemies->getEnemyData("grunt").isNull());
    engine::ValueMap e = entry("grunt");
    e["hp"] = engine::Value(9);
    Character* node = enemies->newEnemy(e);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getComponent<EnemyConfig>()->getHp(), 9 + 3);
    EXPECT_NE(node->getComponent<EnemyAI>(), nullptr);
    size_t tableLines = 0;
    for (const std::string& line : logs.lines) {
        tableLines +=
            line.rfind("ENEMY: ", 0) == 0 && line.find("enemies.json is missing") != std::string::npos;
    }
    EXPECT_EQ(tableLines, 1u);
}

TEST_F(EnemyManagerTest, AnEnemyIsTheDefaultThenItsRecordThenItsEntry) {
    engine::ValueMap e = entry("chief", 900.0f, 150.0f);
    e["hp"] = engine::Value(99);
    e["gold_drop_range"] = engine::Value("20,20");
    Character* node = EnemyManager::getInstance()->newEnemy(e);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "chief");
    auto* config = node->getComponent<EnemyConfig>();
    ASSERT_NE(config, nullptr);
    ASSERT_NE(node->getComponent<EnemyAnimation>(), nullptr);
    ASSERT_NE(node->getComponent<EnemyState>(), nullptr);
    ASSERT_NE(node->getComponent<SoundComponent>(), nullptr);
    ASSERT_NE(node->getComponent<EnemyAI>(), nullptr);
    const engine::ValueMap& data = config->getData();
    EXPECT_EQ(data.at("hp").asInt(), 99);                       // the entry
    EXPECT_EQ(data.at("gold_drop_range").asString(), "20,20");  // the entry over the record
    EXPECT_TRUE(data.at("isBoss").asBool());                    // the record
    EXPECT_EQ(data.at("atk").asInt(), 10);                      // the default
    const engine::ValueMap& animation = data.at("animation").asValueMap();
    EXPECT_EQ(animation.at("skin").asString(), "default");  // the record's, merged into the default's
    EXPECT_EQ(animation.at("name").asString(), "grunt");
    // Initialised at once: stats before any frame, the position from the entry.
    EXPECT_EQ(config->getHp(), 99 + 33);
    EXPECT_EQ(config->getGoldDrop(), 20 / 6 + 8);
    EXPECT_EQ(config->getPosition(), engine::Vec2(900.0f, 150.0f));
    // The defaults stay the default record's.
    EXPECT_EQ(config->getDefaults().at("hp").asInt(), 30);
}

TEST_F(EnemyManagerTest, ANameWithoutARecordTakesTheDefaultAndAnEntryWithoutANameMakesNothing) {
    LogCapture logs(engine::log::Level::Warn);
    Character* node = EnemyManager::getInstance()->newEnemy(entry("nobody"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getComponent<EnemyConfig>()->getHp(), 40);
    EXPECT_EQ(logs.count("ENEMY"), 1u);
    EXPECT_EQ(EnemyManager::getInstance()->newEnemy(at(1.0f, 2.0f)), nullptr);
    engine::ValueMap numbered = at(1.0f, 2.0f);
    numbered["name"] = engine::Value(5);
    EXPECT_EQ(EnemyManager::getInstance()->newEnemy(numbered), nullptr);
    EXPECT_EQ(logs.count("ENEMY"), 3u);
}

TEST_F(EnemyManagerTest, ARegisteredBuilderTakesThePlaceOfThePlainBodyAndTheFirstStays) {
    EnemyManager* enemies = EnemyManager::getInstance();
    int firstCalls = 0;
    int secondCalls = 0;
    enemies->addNewEnemyHandler("grunt_builder_test", [&firstCalls](Character* node) {
        ++firstCalls;
        // The configuration is ready when the builder runs.
        EXPECT_GT(node->getComponent<EnemyConfig>()->getHp(), 0);
        node->addComponent<TestBossBody>();
    });
    enemies->addNewEnemyHandler("grunt_builder_test", [&secondCalls](Character*) { ++secondCalls; });
    EXPECT_TRUE(enemies->hasEnemyHandler("grunt_builder_test"));
    Enemy e = place("grunt_builder_test");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_NE(dynamic_cast<TestBossBody*>(e.ai), nullptr);
    // Set up like any enemy.
    EXPECT_EQ(e.ai->getEnemyConfig(), e.config);
    EXPECT_FLOAT_EQ(e.ai->getAttackTimer(), 2.0f - kFrame);
    // Builders outlive a dropped table.
    enemies->clearEnemyData();
    EXPECT_TRUE(enemies->hasEnemyHandler("grunt_builder_test"));
    // Without a builder the plain body.
    Enemy plain = place("grunt", 700.0f);
    EXPECT_EQ(dynamic_cast<TestBossBody*>(plain.ai), nullptr);
    EXPECT_NE(plain.ai, nullptr);
}

}  // namespace
}  // namespace enemy_test
