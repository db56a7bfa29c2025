/*
 * Checks the decoders for a layer's tile data, calling each directly on input held in memory.
 * Base64 and CSV text run through tables of cases, while the inflate test packs its own input with
 * zlib. Base64 and inflate report bad input by returning false; the CSV parser is judged only by
 * the ids it leaves.
 */
#include "game/stage/TileData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

namespace {

TEST(TileDataTest, Base64) {
    struct Case {
        const char* text;
        bool ok;
        // Compared only when ok is true, so a refused text leaves the output's content open.
        std::string bytes;
    };
    const Case cases[] = {
        {"QUJD", true, "ABC"},
        {"QUI=", true, "AB"},
        {"QUI", true, "AB"},  // unpadded
        {"\n  QU\n  JD\n ", true, "ABC"},
        {"", true, ""},
        {"Q", false, ""},
        {"QU*D", false, ""},
        {"QQ==QUJD", false, ""},  // data after padding
        {"QQ===", false, ""},
        {"QUJ=D", false, ""},
        // Whole groups are read four symbols at a time: a group split by a line break, padding or a
        // bad symbol after whole groups read as they do alone.
        {"QU\nJDQUJD", true, "ABCABC"},
        {"QUJDQUI=", true, "ABCAB"},
        {"QUJDQUJDQ", false, ""},
        {"QUJDQU*D", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(TileData::decodeBase64(c.text, bytes), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
        }
    }
}

TEST(TileDataTest, InflateStopsAtTheLayersSize) {
    const std::vector<uint8_t> raw(64, 7);
    std::vector<uint8_t> packed(compressBound(raw.size()));
    uLongf packedSize = packed.size();
    ASSERT_EQ(compress(packed.data(), &packedSize, raw.data(), raw.size()), Z_OK);
    // compressBound gives a worst-case size; without this trim, unused bytes would follow the
    // stream.
    packed.resize(packedSize);

    std::vector<uint8_t> out;
    EXPECT_TRUE(TileData::inflate(packed, TileData::Compression::ZLIB, 64, out));
    EXPECT_EQ(out, raw);
    EXPECT_FALSE(TileData::inflate(packed, TileData::Compression::ZLIB, 63, out));  // would give too much
    // The earlier success left 64 bytes here, so this shows that a failed call empties the output.
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(TileData::inflate(packed, TileData::Compression::GZIP, 64, out));  // wrong wrapper
    // A zlib stream ends in a four-byte checksum, so this cut leaves the packed data whole but the
    // stream unfinished.
    std::vector<uint8_t> cut(packed.begin(), packed.end() - 3);
    EXPECT_FALSE(TileData::inflate(cut, TileData::Compression::ZLIB, 64, out));
}

TEST(TileDataTest, Csv) {
    struct Case {
        const char* text;
        std::vector<uint32_t> ids;
    };
    // A comma ending a line adds no id, but an empty field between commas reads as 0; too large a
    // number clamps to 4294967295.
    const Case cases[] = {
        {"\n1,2,3,\n4,5,6\n", {1, 2, 3, 4, 5, 6}},
        {"1,2\r\n3,4\r\n", {1, 2, 3, 4}},
        {"  \n7, 8x,,9\n   \n", {7, 8, 0, 9}},
        {"4294967295,4294967296,99999999999999999999", {4294967295u, 4294967295u, 4294967295u}},
        {"-1", {0}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint32_t> ids;
        TileData::parseCsv(c.text, 100, ids);
        EXPECT_EQ(ids, c.ids);
    }
    std::vector<uint32_t> ids;
    TileData::parseCsv("1,2,3,4,5,6", 2, ids);
    EXPECT_EQ(ids.size(), 3u);  // one past the limit shows the excess
}

}  // namespace
