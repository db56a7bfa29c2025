// Every bounding box of every shipped skeleton is one Box2D can take as a hit box as it stands (3 to
// 8 points spanning an area: a box it refuses is silently no hit box at all), and every enemy record
// of the enemy table names a skeleton that has each of its hit boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerPhysics.h"

namespace {

namespace fs = std::filesystem;

// Built from a compile-time source directory, so the shipped files are read wherever the test is
// started from.
const fs::path kAssets = fs::path(QUIVERLINE_SOURCE_DIR) / "assets";

// False for a missing or empty file as well as for bad JSON, because empty text is a parse error;
// a root that is not an object fails too, so callers may look members up by name at once.
bool readJson(const fs::path& file, rapidjson::Document& doc) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    doc.Parse(text.str().c_str());
    return !doc.HasParseError() && doc.IsObject();
}

// "skeleton/skin/slot/attachment" of every box whose points Box2D would refuse.
std::vector<std::string> refusedBoxes(const std::string& name, const rapidjson::Document& skeleton) {
    std::vector<std::string> refused;
    // A skeleton without a "skins" object has no boxes to refuse, so it yields an empty list.
    if (!skeleton.HasMember("skins") || !skeleton["skins"].IsObject()) return refused;
    for (const auto& skin : skeleton["skins"].GetObject()) {
        for (const auto& slot : skin.value.GetObject()) {
            for (const auto& attachment : slot.value.GetObject()) {
                const auto& a = attachment.value;
                if (!a.HasMember("type") || std::string(a["type"].GetString()) != "box") continue;
                std::vector<b2Vec2> points;
                // Points go from the skeleton's units to metres before the check because Box2D's
                // tolerances are fixed lengths: a box must be judged at its size in the physics
                // world.
                for (const auto& p : a["points"].GetArray()) {
                    points.emplace_back(p[0].GetFloat() / GamePhysicsWorld::kPointsPerMetre,
                                        p[1].GetFloat() / GamePhysicsWorld::kPointsPerMetre);
                }
                b2PolygonShape shape;
                // The shape is scratch here; only the verdict is used.
                if (!PlayerPhysics::makePolygon(points.data(), static_cast<int>(points.size()), shape)) {
                    // The point count helps tell the causes apart: "(9 points)" is over the limit
                    // of 8, while "(4 points)" directs attention to the outline itself.
                    refused.push_back(name + "/" + skin.name.GetString() + "/" + slot.name.GetString() + "/" +
                                      attachment.name.GetString() + " (" + std::to_string(points.size()) +
                                      " points)");
                }
            }
        }
    }
    return refused;
}

// The slot names that hold a box attachment in any skin of the skeleton.
std::vector<std::string> boxSlots(const rapidjson::Document& skeleton) {
    // A slot is listed once for each box it holds, so one with a box in two skins appears twice;
    // that does no harm to a search by name. The skeleton must have a "skins" object.
    std::vector<std::string> slots;
    for (const auto& skin : skeleton["skins"].GetObject()) {
        for (const auto& slot : skin.value.GetObject()) {
            for (const auto& attachment : slot.value.GetObject()) {
                const auto& a = attachment.value;
                if (a.HasMember("type") && std::string(a["type"].GetString()) == "box") {
                    slots.push_back(slot.name.GetString());
                }
            }
        }
    }
    return slots;
}

}  // namespace

// Refusals are gathered across all skeletons and reported together, whereas an unreadable file
// ends the test at once.
TEST(HitBoxContent, EveryBoundingBoxIsAPolygonBox2DTakes) {
    std::vector<std::string> refused;
    int skeletons = 0;
    for (const auto& entry : fs::directory_iterator(kAssets / "anims")) {
        if (entry.path().extension() != ".json") continue;
        rapidjson::Document doc;
        ASSERT_TRUE(readJson(entry.path(), doc)) << entry.path();
        ++skeletons;
        for (const std::string& r : refusedBoxes(entry.path().stem().string(), doc)) refused.push_back(r);
    }
    // Without this, a folder with few or no skeletons would pass with hardly anything checked.
    EXPECT_GT(skeletons, 30);
    std::string list;
    for (const std::string& r : refused) list += "\n  " + r;
    EXPECT_TRUE(refused.empty()) << "boxes with more than 8 points or no area:" << list;
}

TEST(HitBoxContent, EveryEnemyRecordNamesASkeletonWithItsHitBoxes) {
    rapidjson::Document table;
    ASSERT_TRUE(readJson(kAssets / "configs/enemies.json", table));
    const auto& fallback = table["default"];
    for (const auto& record : table.GetObject()) {
        const std::string name = record.name.GetString();
        // "default" only supplies missing values, so its skeleton and boxes are checked just
        // through the records that fall back on them.
        if (name == "default") continue;
        const auto& own = record.value;
        // Fallback works at two levels: a record without "animation" takes the default's whole,
        // and one that has it can still lack "name" or "bounding", each filled in separately. A
        // record giving only a name is thus checked for the default's boxes on its own skeleton.
        const auto* animation = own.HasMember("animation") ? &own["animation"] : &fallback["animation"];
        ASSERT_TRUE(animation->IsObject()) << name;
        const std::string skeletonName = animation->HasMember("name")
                                             ? (*animation)["name"].GetString()
                                             : fallback["animation"]["name"].GetString();
        rapidjson::Document skeleton;
        ASSERT_TRUE(readJson(kAssets / "anims" / (skeletonName + ".json"), skeleton))
            << name << " -> " << skeletonName;
        const auto* bounding =
            animation->HasMember("bounding") ? &(*animation)["bounding"] : &fallback["animation"]["bounding"];
        const std::vector<std::string> slots = boxSlots(skeleton);
        for (const auto& box : bounding->GetArray()) {
            // Entries are matched against slot names, not attachment names, and a miss does not
            // stop the loop, so every missing box of the record is reported.
            EXPECT_NE(std::find(slots.begin(), slots.end(), box.GetString()), slots.end())
                << name << ": skeleton " << skeletonName << " has no box slot " << box.GetString();
        }
    }
}
