#include "game/stage/TiledMapInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "StageFixtures.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/support/FileUtilsScope.h"

namespace {

const engine::ValueMap& objectAt(const TiledMapInfo& map, size_t group, size_t index) {
    return map.objectGroups.at(group)->objects.at(index).asValueMap();
}

TEST(TiledMapInfoTest, ReadsTheWholeRecordOfAStageMap) {
    CapturedLog log;
    TiledMapInfo* map = TiledMapInfo::create(stageFixture("map_csv.tmx"));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    EXPECT_EQ(map->mapSize, engine::Size(10, 8));
    EXPECT_EQ(map->tileSize, engine::Size(64, 64));
    EXPECT_EQ(map->orientation, TiledMapInfo::ORTHOGONAL);
    EXPECT_EQ(map->properties.at("music").asString(), "meadow");  // the first of a name wins

    // The embedded tileset and the external one, whose first id comes from the referring element
    // and whose file is found beside the map.
    ASSERT_EQ(map->tilesets.size(), 2u);
    EXPECT_EQ(map->tilesets.at(0)->firstGid, 1);
    EXPECT_EQ(map->tilesets.at(0)->imageSizes.at(0), engine::Size(512, 384));
    const TilesetInfo& props = *map->tilesets.at(1);
    EXPECT_EQ(props.name, "props");
    EXPECT_EQ(props.firstGid, 49);
    EXPECT_EQ(props.spacing, 1);
    EXPECT_EQ(props.margin, 2);
    EXPECT_EQ(props.imageSources.at(0), "props.png");
    EXPECT_EQ(map->tileProperties.at(3).asValueMap().at("edge").asString(), "right");
    EXPECT_EQ(map->tileProperties.at(49).asValueMap().at("breakable").asString(), "true");

    ASSERT_EQ(map->layers.size(), 1u);
    const TiledLayerInfo& layer = *map->layers.at(0);
    EXPECT_EQ(layer.opacity, 127);
    EXPECT_TRUE(layer.visible);
    EXPECT_EQ(layer.properties.at("solid").asString(), "true");
    ASSERT_EQ(layer.tiles.size(), 80u);
    EXPECT_EQ(layer.tiles[5 * 10 + 2], 49u);
    EXPECT_EQ(layer.tiles[5 * 10 + 7], 0x80000002u);  // the flip bit is kept
    EXPECT_EQ(layer.tiles[7 * 10 + 9], 1u);

    // Three groups in document order, the last one empty.
    ASSERT_EQ(map->objectGroups.size(), 3u);
    EXPECT_EQ(map->objectGroups.at(0)->properties.at("kind").asString(), "stage");
    EXPECT_TRUE(map->objectGroups.at(2)->objects.empty());

    // x 10.9 reads as 10; y is the bottom edge measured up: 8 x 64 - 20 - 40.
    const engine::ValueMap& player = objectAt(*map, 0, 0);
    EXPECT_EQ(player.at("name").asString(), "player");
    EXPECT_EQ(player.at("id").getType(), engine::Value::Type::STRING);
    EXPECT_EQ(player.at("x"), engine::Value(10.0f));
    EXPECT_EQ(player.at("x").getType(), engine::Value::Type::FLOAT);
    EXPECT_EQ(player.at("y"), engine::Value(452.0f));
    EXPECT_EQ(player.at("width"), engine::Value(30.0f));
    EXPECT_EQ(player.at("height"), engine::Value(40.0f));

    // A property named like an attribute replaces it.
    const engine::ValueMap& ground = objectAt(*map, 0, 1);
    EXPECT_EQ(ground.at("name").asString(), "reflect_ground");
    EXPECT_EQ(ground.at("type").asString(), "platform");
    EXPECT_EQ(ground.at("bounce").asString(), "0.5");

    // Points keep the editor's orientation and are integers.
    const engine::ValueVector& points = objectAt(*map, 0, 2).at("points").asValueVector();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].asValueMap().at("x"), engine::Value(32));
    EXPECT_EQ(points[2].asValueMap().at("y"), engine::Value(-16));
    EXPECT_EQ(points[2].asValueMap().at("y").getType(), engine::Value::Type::INTEGER);
    EXPECT_EQ(objectAt(*map, 0, 3).at("polylinePoints").asValueVector().size(), 2u);
    EXPECT_EQ(objectAt(*map, 0, 2).at("width"), engine::Value(0.0f));  // a shape without a size

    // The wave group's x of 1 tile moves its objects by 64 pixels; rotation stays text.
    EXPECT_EQ(objectAt(*map, 1, 0).at("x"), engine::Value(564.0f));
    EXPECT_EQ(objectAt(*map, 1, 1).at("rotation").asString(), "15");
}

TEST(TiledMapInfoTest, EveryEncodingOfTheSameMapGivesTheSameRecord) {
    CapturedLog log;
    TiledMapInfo* reference = TiledMapInfo::create(stageFixture("map_csv.tmx"));
    ASSERT_NE(reference, nullptr);
    for (const char* file : {"map_base64.tmx", "map_zlib.tmx", "map_gzip.tmx", "map_xml.tmx"}) {
        SCOPED_TRACE(file);
        TiledMapInfo* map = TiledMapInfo::create(stageFixture(file));
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->layers.size(), 1u);
        EXPECT_EQ(map->layers.at(0)->tiles, reference->layers.at(0)->tiles);
        ASSERT_EQ(map->objectGroups.size(), reference->objectGroups.size());
        for (size_t g = 0; g < map->objectGroups.size(); ++g) {
            EXPECT_EQ(engine::Value(map->objectGroups.at(g)->objects),
                      engine::Value(reference->objectGroups.at(g)->objects));
        }
        EXPECT_EQ(map->tilesets.size(), reference->tilesets.size());
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(TiledMapInfoTest, AMapThatDoesNotLoadGivesNoRecordAndOneLogLine) {
    for (const char* file : {"no_such_map.tmx", "truncated.tmx", "malformed.tmx"}) {
        SCOPED_TRACE(file);
        CapturedLog log;
        EXPECT_EQ(TiledMapInfo::create(stageFixture(file)), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    CapturedLog log;
    EXPECT_EQ(TiledMapInfo::createWithXML("", "empty.tmx"), nullptr);
    EXPECT_EQ(TiledMapInfo::createWithXML("<map><layer></map>", "bad.tmx"), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

// Tile data that does not match its layer: the map still loads with its objects, the layer keeps no
// tiles (never a partial or overlong array), and the log says which layer.
TEST(TiledMapInfoTest, TileDataThatDoesNotFitItsLayerLeavesTheLayerWithoutTiles) {
    for (const char* file : {"short_csv.tmx", "bad_base64.tmx", "oversized_zlib.tmx", "huge_layer.tmx"}) {
        SCOPED_TRACE(file);
        CapturedLog log;
        TiledMapInfo* map = TiledMapInfo::create(stageFixture(file));
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->layers.at(0)->tiles.empty());
        EXPECT_EQ(map->objectGroups.size(), 3u);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("TMX: "), std::string::npos);
        EXPECT_NE(log.lines[0].find("'ground'"), std::string::npos);
    }
}

TEST(TiledMapInfoTest, StrayElementsAndOddNumbersDoNotBreakTheReader) {
    CapturedLog log;
    // Plain-XML tiles past the layer's size, an object and a polygon outside any group, a property
    // with no owner, an opacity above 1 and a size far past the int range.
    const std::string xml = R"(<map width="2" height="1" tilewidth="32" tileheight="32" hexsidelength="1e30">
      <object name="stray" x="1"/>
      <polygon points="0,0 1,1"/>
      <layer name="l" width="2" height="1" opacity="7" visible="false">
        <data><tile gid="5"/><tile gid="6"/><tile gid="7"/></data>
      </layer>
      <objectgroup name="g">
        <object name="a" x="0" y="0"><polygon points="3  4,6"/><properties><property name="p"/></properties></object>
      </objectgroup>
    </map>)";
    TiledMapInfo* map = TiledMapInfo::createWithXML(xml, "stray.tmx");
    ASSERT_NE(map, nullptr);
    const TiledLayerInfo& layer = *map->layers.at(0);
    EXPECT_EQ(layer.tiles, (std::vector<uint32_t>{5, 6}));
    EXPECT_EQ(layer.opacity, 255);
    EXPECT_FALSE(layer.visible);
    EXPECT_EQ(map->hexSideLength, std::numeric_limits<int>::max());
    const engine::ValueMap& object = objectAt(*map, 0, 0);
    EXPECT_TRUE(object.at("p").isNull());  // a property without a value
    // "3" has no y part; the doubled space is no point.
    const engine::ValueVector& points = object.at("points").asValueVector();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].asValueMap().count("y"), 0u);
    EXPECT_EQ(points[1].asValueMap().at("y"), engine::Value(6));
    EXPECT_TRUE(log.lines.empty());
}

TEST(TiledMapInfoTest, ATilesetThatNamesItselfStopsAfterAFewFiles) {
    CapturedLog log;
    const std::string xml =
        "<map width=\"1\" height=\"1\"><tileset firstgid=\"1\" source=\"loop.tsx\"/></map>";
    TiledMapInfo* map = TiledMapInfo::createWithXML(xml, stageFixture("loop_map.tmx"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->tilesets.size(), static_cast<size_t>(TiledMapInfo::kMaxNestedFiles - 1));
    EXPECT_EQ(log.lines.size(), 1u);

    // A name that is not a plain file (a device here) is not read.
    log.lines.clear();
    map = TiledMapInfo::createWithXML("<map><tileset firstgid=\"1\" source=\"/dev/zero\"/></map>", "dev.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->tilesets.empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

// A map may name only files inside the assets: a tileset or image that leaves them is refused
// with one line naming the map, and the file is never opened (here a well-formed tileset outside,
// which would otherwise load).
TEST(TiledMapInfoTest, FilesOutsideTheAssetsAreRefusedAndNeverOpened) {
    FileUtilsScope scope;
    const char* tileset =
        "<tileset name=\"%s\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"1\" columns=\"1\"/>";
    auto tilesetNamed = [&](const char* name) {
        char text[256];
        std::snprintf(text, sizeof text, tileset, name);
        return std::string(text);
    };
    scope.scratch.put("outside/evil.tsx", tilesetNamed("evil"));
    scope.asset("configs/tiles/good.tsx", tilesetNamed("good"));
    const std::string outside = scope.scratch.path() + "outside/evil.tsx";
    struct Case {
        std::string source;
        const char* loads;  // the tileset's name, or null when refused
    } cases[] = {
        {"../../../outside/evil.tsx", nullptr},
        {"../../../../../../../../../../" + outside.substr(1), nullptr},
        {outside, nullptr},
        {"../tiles/good.tsx", "good"},  // beside the map, inside the assets
    };
    const std::string mapFile = scope.asset("configs/stage/1.tmx", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        CapturedLog log;
        TiledMapInfo* map = TiledMapInfo::createWithXML(
            "<map width=\"1\" height=\"1\"><tileset firstgid=\"1\" source=\"" + c.source + "\"/></map>",
            mapFile);
        ASSERT_NE(map, nullptr);
        if (c.loads != nullptr) {
            ASSERT_EQ(map->tilesets.size(), 1u);
            EXPECT_EQ(map->tilesets.at(0)->name, c.loads);
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_TRUE(map->tilesets.empty());
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0], "TMX: " + mapFile + ": tileset '" + c.source +
                                        "' lies outside the assets folder; refused");
        }
    }

    CapturedLog log;
    TiledMapInfo* map = TiledMapInfo::createWithXML(
        "<map><tileset name=\"t\" columns=\"1\"><image source=\"../../../../etc/passwd\" width=\"8\" "
        "height=\"8\"/><image source=\"../tiles/t.png\" width=\"8\" height=\"8\"/></tileset></map>",
        mapFile);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->tilesets.at(0)->imageSources, std::vector<std::string>{"../tiles/t.png"});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("tileset image '../../../../etc/passwd' lies outside the assets folder"),
              std::string::npos)
        << log.lines[0];
}

}  // namespace
