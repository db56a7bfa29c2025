// The object manager: which component a name gets, how the map's settings and the file's entry merge,
// that the file is read once, and that the game's own entries all build working objects.
#include "game/stage/ObjectManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>

#include "game/app/Utils.h"
#include "game/battle/component/ConfigComponent.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/ObjectTestSupport.h"
#include "game/battle/object/PhysicBlackHole.h"
#include "game/battle/object/PhysicBlockShiled.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/battle/object/PhysicsWoodLog.h"
#include "game/battle/object/ReflectGround.h"

namespace {

class ObjectManagerTest : public StageObjectTest {
protected:
    static const engine::ValueMap& data(engine::Node* node) {
        return node->getComponent<ConfigComponent>()->getData();
    }
};

TEST_F(ObjectManagerTest, TheNameChoosesTheComponent) {
    struct Case {
        const char* name;
        const std::type_info& type;
    };
    const Case cases[] = {
        {"reflect_ground", typeid(ReflectGround)}, {"black_hole", typeid(PhysicBlackHole)},
        {"shield", typeid(PhysicBlockShiled)},     {"crystal", typeid(PhysicsGround)},
        {"wood_log", typeid(PhysicsWoodLog)},      {"break_wood_log", typeid(PhysicsWoodLog)},
        {"crate", typeid(PhysicsGround)},          {"", typeid(PhysicsGround)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = keep(objects()->newObject(engine::ValueMap(), c.name));
        engine::Component* physics = node->getComponent(PhysicsComponent::kName);
        ASSERT_NE(physics, nullptr);
        const engine::Component& made = *physics;
        EXPECT_EQ(typeid(made), c.type);
        EXPECT_NE(node->getComponent<SoundComponent>(), nullptr);
        EXPECT_NE(node->getComponent<ConfigComponent>(), nullptr);
        EXPECT_EQ(node->getLocalZOrder(), 1);
        EXPECT_EQ(node->getParent(), nullptr);
    }
}

TEST_F(ObjectManagerTest, TheFilesEntryIsMergedAfterTheMapsSettings) {
    engine::Node* node = keep(objects()->newObject(
        settings(R"({"x": 30, "size": [10, 10], "movement": {"path": [[5, 0]]}})"), "crate"));
    const engine::ValueMap& merged = data(node);
    EXPECT_EQ(Utils::getFloat(merged, "x"), 30.0f);                   // the map's own key stays
    EXPECT_EQ(Utils::sizeFromValue(merged.at("size")).width, 64.0f);  // the file wins on a shared key
    EXPECT_EQ(Utils::getInt(merged, "durability"), 2);
    // Maps merge deeply: the map's path and the file's speed are both there.
    const engine::ValueMap& movement = merged.at("movement").asValueMap();
    EXPECT_EQ(Utils::getFloat(movement, "speed"), 40.0f);
    EXPECT_EQ(Utils::vectorPointFromValue(movement.at("path")).size(), 1u);

    // A name without an entry, and the empty name, keep only the map's settings.
    for (const char* name : {"no_such_object", ""}) {
        engine::Node* plain = keep(objects()->newObject(settings(R"({"x": 7, "size": [10, 10]})"), name));
        EXPECT_EQ(data(plain).size(), 2u);
        EXPECT_EQ(Utils::sizeFromValue(data(plain).at("size")).width, 10.0f);
    }
    EXPECT_TRUE(objects()->getObjectData("no_such_object").isNull());
}

TEST_F(ObjectManagerTest, TheFileIsReadOnceAndAMissingFileLogsOnce) {
    const std::string copy = folder.write("configs/stage_objects.json", R"({"only": {"durability": 9}})");
    EXPECT_EQ(Utils::getInt(objects()->getObjectData("only").asValueMap(), "durability"), 9);
    std::filesystem::remove(copy);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_FALSE(objects()->getObjectData("only").isNull());

    objects()->clearObjectData();
    TempSettingsFolder::searchIn({folder.dir()});
    EXPECT_TRUE(objects()->getObjectData("only").isNull());
    EXPECT_TRUE(objects()->getObjectData("crate").isNull());
    engine::Node* node = keep(objects()->newObject(settings(R"({"x": 1})"), "crate"));
    EXPECT_EQ(data(node).size(), 1u);
    int fileWarnings = 0;
    for (const std::string& line : warnings)
        if (line.find("stage_objects.json") != std::string::npos) ++fileWarnings;
    EXPECT_EQ(fileWarnings, 1);
}

TEST_F(ObjectManagerTest, AnExistingHandlerIsKeptANewOneIsUsed) {
    int calls = 0;
    objects()->addNewObjectHandler("crystal", [&calls](engine::Node*) { ++calls; });
    engine::Node* crystal = keep(objects()->newObject(engine::ValueMap(), "crystal"));
    EXPECT_EQ(calls, 0);
    EXPECT_NE(crystal->getComponent<PhysicsGround>(), nullptr);

    const std::string name = "test_marker_object";
    objects()->addNewObjectHandler(name, [&calls](engine::Node* node) {
        ++calls;
        node->addComponent<PhysicBlackHole>();
    });
    engine::Node* marked = keep(objects()->newObject(engine::ValueMap(), name));
    EXPECT_EQ(calls, 1);
    EXPECT_NE(marked->getComponent<PhysicBlackHole>(), nullptr);
}

// The game's own entries: every one reads, and every one that is not sized by its map or its maker
// builds a body with a fixture (a shape Box2D cannot build would leave none).
TEST_F(ObjectManagerTest, TheGamesEntriesBuildObjects) {
    TempSettingsFolder::searchIn({std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"});
    objects()->clearObjectData();
    const engine::Value file = JSONParser::valueFromFile(ObjectManager::kObjectFile);
    ASSERT_EQ(file.getType(), engine::Value::Type::MAP);
    for (const char* name :
         {"ground", "crystal", "wood_log", "break_wood_log", "black_hole", "shield", "reflect_ground"})
        EXPECT_TRUE(file.asValueMap().count(name)) << name;
    for (const auto& [name, entry] : file.asValueMap()) {
        SCOPED_TRACE(name);
        ASSERT_EQ(entry.getType(), engine::Value::Type::MAP);
        // Keys a maker sets must not be in the file, or the file would override them: a shield's
        // size and place come from the actor that raises it (a big boss raises a big one).
        if (name == "shield") {
            for (const char* key : {"time", "hp", "radius", "offset"})
                EXPECT_FALSE(entry.asValueMap().count(key)) << key;
        }
        if (name == "break_wood_log") {
            EXPECT_FALSE(entry.asValueMap().count("durability"));
        }
        if (name == "ground" || name == "reflect_ground" || name == "shield") continue;
        engine::Node* node = keep(objects()->newObject(settings(R"({"x": 100, "y": 100})"), name));
        scene->addChild(node, 1);
        frames(1);
        auto* physics = node->getComponent<PhysicsComponent>();
        ASSERT_NE(physics->getBody(), nullptr);
        int fixtures = 0;
        for (b2Fixture* f = physics->getBody()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
        // A log's skeleton must hold the bounding slot its entry names; a black hole has two circles.
        const bool twoParts = entry.asValueMap().count("animation") || name == "black_hole";
        EXPECT_EQ(fixtures, twoParts ? 2 : 1);
    }
}

}  // namespace
