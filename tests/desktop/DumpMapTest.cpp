/*
 * Runs the map dump in process on small map fixtures and checks its exit code, its JSON and its
 * error text. A helper captures both streams while the log is silenced. The tests then look up
 * fields in the parsed JSON, compare the whole output of one map across its encodings, and tell a
 * map that cannot be read (code 1, nothing printed) from one that loads with a damaged layer (code
 * 0, printed with a message).
 */
#include "desktop/DumpMapCommand.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

std::string fixture(const std::string& name) {
    return std::string(QUIVERLINE_FIXTURES_DIR) + "/stage/" + name;
}

struct DumpRun {
    int code;
    std::string out;
    std::string err;
};

DumpRun dump(const std::string& path) {
    // The reader's own log line goes to the log, not to the command's error stream.
    engine::log::Sink previous =
        engine::log::setSink([](engine::log::Level, std::string_view, std::string_view) {});
    std::ostringstream out, err;
    const int code = runDumpMap(path, out, err);
    engine::log::setSink(previous);
    // No frames run in this test, so autoreleased objects are dropped by hand after each dump.
    engine::AutoreleasePool::getInstance().clear();
    return {code, out.str(), err.str()};
}

TEST(DumpMapTest, PrintsTheRecordAsJson) {
    const DumpRun run = dump(fixture("map_csv.tmx"));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(run.out.c_str()).HasParseError());
    EXPECT_EQ(doc["mapSize"][0].GetDouble(), 10.0);
    EXPECT_EQ(doc["tileSize"][1].GetDouble(), 64.0);
    EXPECT_STREQ(doc["orientation"].GetString(), "orthogonal");
    EXPECT_EQ(doc["tilesets"][1]["firstGid"].GetInt(), 49);
    EXPECT_EQ(doc["layers"][0]["tiles"].Size(), 80u);
    // With 10 columns, index 57 is row 5, column 7. The top bit is TMX's horizontal flip flag on
    // tile 2, so the number must stay unsigned and keep its flag in the output.
    EXPECT_EQ(doc["layers"][0]["tiles"][57].GetUint(), 0x80000002u);
    ASSERT_EQ(doc["objectGroups"].Size(), 3u);
    const rapidjson::Value& player = doc["objectGroups"][0]["objects"][0];
    EXPECT_STREQ(player["name"].GetString(), "player");
    EXPECT_EQ(player["y"].GetDouble(), 452.0);
    EXPECT_TRUE(player["id"].IsString());  // objects exactly as stored
    EXPECT_EQ(doc["objectGroups"][0]["objects"][2]["points"][2]["y"].GetInt(), -16);
}

TEST(DumpMapTest, EveryEncodingPrintsTheSameRecord) {
    const DumpRun reference = dump(fixture("map_csv.tmx"));
    for (const char* file : {"map_base64.tmx", "map_zlib.tmx", "map_gzip.tmx", "map_xml.tmx"}) {
        EXPECT_EQ(dump(fixture(file)).out, reference.out) << file;
    }
}

TEST(DumpMapTest, AMapThatDoesNotLoadPrintsOneErrorLine) {
    for (const std::string& path : {fixture("no_such_map.tmx"), fixture("truncated.tmx"), std::string()}) {
        const DumpRun run = dump(path);
        EXPECT_EQ(run.code, 1) << path;
        EXPECT_TRUE(run.out.empty());
        ASSERT_FALSE(run.err.empty());
        // The first newline being the last character means there is exactly one. The check above
        // keeps size() - 1 from wrapping round on an empty string.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // one line, with the reason
    }
    EXPECT_NE(dump(fixture("truncated.tmx")).err.find("XML: "), std::string::npos);
    // A map that loads with a bad layer still prints, and names the problem.
    const DumpRun shortData = dump(fixture("short_csv.tmx"));
    EXPECT_EQ(shortData.code, 0);
    EXPECT_NE(shortData.err.find("TMX: "), std::string::npos);
    // The short layer is printed with null tiles, not with a partly filled list.
    EXPECT_NE(shortData.out.find("\"tiles\": null"), std::string::npos);
}

}  // namespace
