// The stage-map reader against raw expat on the same bytes, for two sets of 200 maps: maps made here
// with tile layers (a quarter each with CSV, Base64, zlib and gzip tile data) and six object groups
// each, and the game's own stage maps (objects, properties and points, no tile layers). Prints
// RATIO tmx_read_vs_raw_expat (the made maps) and RATIO tmx_stage_maps_vs_raw_expat (the game's):
// the median processor time to read all 200 into records and let them go over the median time
// expat takes to parse the same bytes with empty handlers, interleaved. The allocator's merge of
// the freed records is paid on the reading's side (it used to fall on the raw parse timed next).
// A line for each set splits what the reading adds to the raw parse into decoding the tile data
// (timed alone), building the records and letting them go.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/support/Ratio.h"
#include "game/stage/TileData.h"
#include "game/stage/TiledMapInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

constexpr int kMaps = 200;
// Both sets are held to the same bound: reading a map into records may take at most 1.3 times
// what expat takes to parse it. What the reading adds is building the records (a value map per
// object with its texts, properties and points), letting them go, and decoding the tile data; the
// report line splits building from letting go.
constexpr double kLimit = 1.3;
constexpr int kWidth = 40;  // tiles: a 1280 x 736 field of 32-pixel tiles
constexpr int kHeight = 23;

// Packs three bytes at a time into a 24-bit number and writes it as four 6-bit letters. A last
// group of one or two bytes is filled with zero bits and marked with '='. The single byte 0x01
// gives n = 65536, so the indices are 0 and 16 and the text is "AQ==". Empty input gives empty
// text.
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += alphabet[(n >> 18) & 63];
        text += alphabet[(n >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return text;
}

// Compresses the whole buffer in one call. It shares its name with zlib's own function: the inner
// call with a z_stream pointer still reaches zlib, because the argument's type brings the global
// namespace into the lookup.
std::vector<uint8_t> deflate(const std::vector<uint8_t>& raw, bool gzip) {
    z_stream stream{};
    // Window bits of 15 ask zlib for its own header and trailer; adding 16 asks for a gzip wrapper
    // instead.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // Z_FINISH is called just once, so the output has to fit at the first attempt: the buffer
    // takes zlib's upper bound and 32 bytes more.
    std::vector<uint8_t> out(deflateBound(&stream, raw.size()) + 32);
    stream.next_in = const_cast<Bytef*>(raw.data());
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case; total_out is the length really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Makes the data element of one layer. The map number shifts the ground's outline and selects the
// encoding, and the layer number shifts the tile ids, so the inputs differ while the tile count
// stays at 920.
std::string tileData(int map, int layer) {
    std::vector<uint32_t> ids;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The ground is three to six rows deep: with map 0, column 0 starts at row 20 and
            // column 3 at row 17. Ids run from 1 to 47, inside the tileset's 48 tiles, and 0 is an
            // empty cell. Column 2, row 20, layer 1 gives 1 + 75 % 47 = 29.
            const bool ground = y >= kHeight - 3 - (x + map) % 4;
            ids.push_back(ground ? static_cast<uint32_t>(1 + (x * 7 + y * 3 + layer) % 47) : 0u);
        }
    }
    const int encoding = map % 4;
    if (encoding == 0) {
        std::string csv = "<data encoding=\"csv\">\n";
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                csv += std::to_string(ids[static_cast<size_t>(y * kWidth + x)]);
                // Each number but the very last is followed by a comma, also at the end of a row,
                // so the list has no empty last entry.
                if (y < kHeight - 1 || x < kWidth - 1) csv += ",";
            }
            csv += "\n";
        }
        return csv + "</data>";
    }
    std::vector<uint8_t> raw;
    for (uint32_t id : ids) {
        // TMX binary data holds each id as four bytes, lowest first, whatever the machine's own
        // order: 29 becomes 1D 00 00 00. A layer is 3680 bytes before compression.
        for (int b = 0; b < 4; ++b) raw.push_back(static_cast<uint8_t>(id >> (8 * b)));
    }
    if (encoding == 1) return "<data encoding=\"base64\">\n   " + base64(raw) + "\n  </data>";
    const bool gzip = encoding == 3;
    return std::string("<data encoding=\"base64\" compression=\"") + (gzip ? "gzip" : "zlib") + "\">\n   " +
           base64(deflate(raw, gzip)) + "\n  </data>";
}

// Builds one map of two tile layers and six object groups of eight objects. Those 48 objects are
// the number main multiplies by kMaps in its check, so the two must change together.
std::string makeMap(int map) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
        "width=\"" +
        std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
        "\" tilewidth=\"32\" tileheight=\"32\">\n <properties><property name=\"music\" "
        "value=\"meadow\"/></properties>\n"
        " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"48\" "
        "columns=\"8\">\n"
        "  <image source=\"ground.png\" width=\"256\" height=\"192\"/>\n </tileset>\n";
    for (int layer = 0; layer < 2; ++layer) {
        xml += " <layer name=\"ground" + std::to_string(layer) + "\" width=\"" + std::to_string(kWidth) +
               "\" height=\"" + std::to_string(kHeight) + "\">\n  " + tileData(map, layer) + "\n </layer>\n";
    }
    // The stage group (player and platforms) and five waves.
    for (int group = 0; group < 6; ++group) {
        xml += " <objectgroup name=\"" +
               (group == 0 ? std::string("stage") : "wave" + std::to_string(group)) + "\">\n";
        for (int i = 0; i < 8; ++i) {
            // With at most eight objects to a group, steps of ten keep the ids unique in the map:
            // group 2 has 20 to 27.
            const int id = group * 10 + i;
            const std::string name =
                group == 0 ? (i == 0 ? "player" : "ground") : "enemy_0" + std::to_string(1 + i % 8);
            xml += "  <object id=\"" + std::to_string(id) + "\" name=\"" + name + "\" x=\"" +
                   std::to_string(100 + i * 130) + ".5\" y=\"" + std::to_string(300 + (i % 3) * 40) +
                   "\" width=\"64\" height=\"96\">\n   <properties><property name=\"hp_bonus\" type=\"int\" "
                   "value=\"" +
                   std::to_string(i) + "\"/></properties>\n";
            // Only the seven platforms have an outline; the player and the wave objects are plain
            // rectangles.
            if (group == 0 && i > 0) xml += "   <polygon points=\"0,0 120,0 120,-24 0,-24\"/>\n";
            xml += "  </object>\n";
        }
        xml += " </objectgroup>\n";
    }
    return xml + "</map>\n";
}

const std::vector<std::string>& madeMaps() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kMaps; ++i) made.push_back(makeMap(i));
        return made;
    }();
    return all;
}

// The game's stage maps, 1.tmx to 200.tmx; empty when one is missing.
const std::vector<std::string>& stageMaps() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> read;
        for (int i = 1; i <= kMaps; ++i) {
            const std::string path =
                std::string(QUIVERLINE_SOURCE_DIR) + "/assets/configs/stage/" + std::to_string(i) + ".tmx";
            std::ifstream file(path, std::ios::binary);
            if (!file) return std::vector<std::string>();
            read.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return read;
    }();
    return all;
}

// The records' thousands of small blocks, just freed, are merged by the allocator at its next
// large request; one is made here, so the merge is paid by the reading and not by the raw parse
// timed after it.
void settleHeap() {
    void* block = std::malloc(64 * 1024);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

// Kept out of line, so an instruction count tells the two apart. Objects of all groups read.
[[gnu::noinline]] size_t readAll(const std::vector<std::string>& maps) {
    size_t objects = 0;
    for (const std::string& xml : maps) {
        TiledMapInfo* map = TiledMapInfo::createWithXML(xml, "bench.tmx");
        if (map == nullptr) return 0;
        for (const TiledObjectGroup* group : map->objectGroups) objects += group->objects.size();
    }
    engine::AutoreleasePool::getInstance().clear();
    settleHeap();
    return objects;
}

// Maps that expat parsed whole.
[[gnu::noinline]] size_t parseAllRaw(const std::vector<std::string>& maps) {
    size_t parsed = 0;
    for (const std::string& xml : maps) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(
            parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        if (XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK) ++parsed;
        XML_ParserFree(parser);
    }
    return parsed;
}

void BM_TiledMapInfo(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(readAll(madeMaps()));
}
void BM_RawExpat(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(parseAllRaw(madeMaps()));
}
void BM_StageMaps(benchmark::State& state) {
    if (stageMaps().empty()) return state.SkipWithError("the stage maps are missing");
    for (auto _ : state) benchmark::DoNotOptimize(readAll(stageMaps()));
}
void BM_StageMapsRawExpat(benchmark::State& state) {
    if (stageMaps().empty()) return state.SkipWithError("the stage maps are missing");
    for (auto _ : state) benchmark::DoNotOptimize(parseAllRaw(stageMaps()));
}
// The tile data of every layer of `maps` decoded as the reader decodes it, alone: the texts carry
// no entities, so the bytes between a data element's tags are the text the reader is handed.
// Returns the tiles read.
[[gnu::noinline]] size_t decodeAll(const std::vector<std::string>& maps) {
    constexpr size_t kTiles = static_cast<size_t>(kWidth) * kHeight;
    std::vector<uint8_t> bytes, inflated;
    std::vector<uint32_t> ids;
    size_t tiles = 0;
    for (const std::string& xml : maps) {
        for (size_t at = xml.find("<data "); at != std::string::npos; at = xml.find("<data ", at + 1)) {
            const size_t open = xml.find('>', at);
            const size_t close = xml.find("</data>", open);
            if (open == std::string::npos || close == std::string::npos) return 0;
            const std::string_view tag(xml.data() + at, open - at);
            const std::string_view text(xml.data() + open + 1, close - open - 1);
            ids.clear();
            if (tag.find("\"csv\"") != std::string_view::npos) {
                TileData::parseCsv(text, kTiles, ids);
            } else if (TileData::decodeBase64(text, bytes)) {
                const std::vector<uint8_t>* source = &bytes;
                if (tag.find("compression") != std::string_view::npos) {
                    const auto kind = tag.find("gzip") != std::string_view::npos
                                          ? TileData::Compression::GZIP
                                          : TileData::Compression::ZLIB;
                    if (!TileData::inflate(bytes, kind, kTiles * 4, inflated)) return 0;
                    source = &inflated;
                }
                if (!TileData::idsFromBytes(*source, kTiles, ids)) return 0;
            }
            tiles += ids.size();
        }
    }
    return tiles;
}

BENCHMARK(BM_TiledMapInfo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageMaps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageMapsRawExpat)->Unit(benchmark::kMillisecond);

struct Medians {
    double read = 0;    // processor seconds: the records built and let go
    double built = 0;   // of which building them (parsing, decoding, filling the records)
    double letGo = 0;   // and letting them go
    double raw = 0;     // expat's parse alone
    double decode = 0;  // the tile data decoded alone, outside any parse (0 for maps without any)
};

// Medians over rounds of building, letting go and the raw parse, taken in turn so all three see
// the same machine; processor time, so waits for a core on a shared machine are left out.
Medians medians(const std::vector<std::string>& maps) {
    std::vector<double> read, built, letGo, raw, decode;
    // Maps without tile layers have nothing to decode: the search for data elements is not timed.
    const bool tileLayers = decodeAll(maps) > 0;
    for (int i = 0; i < 21; ++i) {
        size_t objects = 0;
        built.push_back(bench::processorSecondsOf([&maps, &objects] {
            for (const std::string& xml : maps) {
                TiledMapInfo* map = TiledMapInfo::createWithXML(xml, "bench.tmx");
                for (const TiledObjectGroup* group : map->objectGroups) objects += group->objects.size();
            }
            return objects;
        }));
        letGo.push_back(bench::processorSecondsOf([] {
            engine::AutoreleasePool::getInstance().clear();
            settleHeap();
            return 0;
        }));
        read.push_back(built.back() + letGo.back());
        raw.push_back(bench::processorSecondsOf([&maps] { return parseAllRaw(maps); }));
        if (tileLayers) decode.push_back(bench::processorSecondsOf([&maps] { return decodeAll(maps); }));
    }
    return {bench::medianOf(read), bench::medianOf(built), bench::medianOf(letGo), bench::medianOf(raw),
            bench::medianOf(decode)};
}

size_t bytesOf(const std::vector<std::string>& maps) {
    size_t bytes = 0;
    for (const std::string& xml : maps) bytes += xml.size();
    return bytes;
}

void report(const char* what, const std::vector<std::string>& maps, const Medians& m) {
    std::printf(
        "%d %s, %zu bytes: median %.2f ms to read into records (%.2f ms building, %.2f ms letting go), "
        "raw expat %.2f ms\n",
        kMaps, what, bytesOf(maps), m.read * 1e3, m.built * 1e3, m.letGo * 1e3, m.raw * 1e3);
    // A profile puts expat's own share of the reading at about the raw parse's time: the rest of
    // the building is the records and the reader's own work around them.
    const double records = std::max(0.0, m.built - m.raw - m.decode);
    std::printf(
        "  above the raw parse, in parts of it: decoding the tile data %.2f, building the records %.2f, "
        "letting them go %.2f\n",
        m.decode / m.raw, records / m.raw, m.letGo / m.raw);
}

}  // namespace

int main(int argc, char** argv) {
    engine::log::setMinLevel(engine::log::Level::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (readAll(madeMaps()) != static_cast<size_t>(kMaps) * 48 ||
        parseAllRaw(madeMaps()) != static_cast<size_t>(kMaps) ||
        decodeAll(madeMaps()) != static_cast<size_t>(kMaps) * 2 * kWidth * kHeight) {
        std::fprintf(stderr, "tmx_bench: a made map did not read whole\n");
        return 1;
    }
    if (stageMaps().size() != static_cast<size_t>(kMaps) || readAll(stageMaps()) == 0 ||
        parseAllRaw(stageMaps()) != static_cast<size_t>(kMaps)) {
        std::fprintf(stderr, "tmx_bench: the game's stage maps did not read whole\n");
        return 1;
    }
    const Medians made = medians(madeMaps());
    const Medians stage = medians(stageMaps());
    report("made maps", madeMaps(), made);
    report("stage maps", stageMaps(), stage);
    bench::printRatio("tmx_read_vs_raw_expat", made.read / made.raw, kLimit);
    bench::printRatio("tmx_stage_maps_vs_raw_expat", stage.read / stage.raw, kLimit);
    return 0;
}
