// The stage-map reader against raw expat on the same bytes: 200 stage-sized maps (fixture maps made
// here until the real stage maps exist), a quarter each with CSV, Base64, zlib and gzip tile data.
// Prints RATIO tmx_read_vs_raw_expat, the median time to read all 200 into records over the median
// time expat takes to parse the same bytes with empty handlers.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "game/stage/TiledMapInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

// A multiple of 4, because tileData picks the encoding by map % 4: 200 maps give 50 of each.
constexpr int kMaps = 200;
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

// The texts are made on the first call and kept for the rest of the run, so both readers get the
// very same bytes.
const std::vector<std::string>& maps() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kMaps; ++i) made.push_back(makeMap(i));
        return made;
    }();
    return all;
}

// Returns the number of objects found, which gives main something to check and the timer a result
// to keep. One map that fails to read turns the whole result into 0.
size_t readAll() {
    size_t objects = 0;
    for (size_t i = 0; i < maps().size(); ++i) {
        TiledMapInfo* map = TiledMapInfo::createWithXML(maps()[i], "bench.tmx");
        if (map == nullptr) return 0;
        for (const TiledObjectGroup* group : map->objectGroups) objects += group->objects.size();
    }
    // Emptying the pool here counts its clean-up in the measured time and keeps objects from
    // piling up from one pass to the next.
    engine::AutoreleasePool::getInstance().clear();
    return objects;
}

// The baseline: a new parser for each map, with handlers that do nothing but are still called, so
// expat's cost of reporting elements and text is included. Returns how many maps parsed.
size_t parseAllRaw() {
    size_t parsed = 0;
    for (const std::string& xml : maps()) {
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
    for (auto _ : state) benchmark::DoNotOptimize(readAll());
}
void BM_RawExpat(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(parseAllRaw());
}
BENCHMARK(BM_TiledMapInfo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawExpat)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::log::setMinLevel(engine::log::Level::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Expects 9600 objects and 200 parsed maps, so that a reader which stops early can't pass for
    // a fast one. This also makes sure the maps are built before the samples below are timed.
    if (readAll() != static_cast<size_t>(kMaps) * 48 || parseAllRaw() != static_cast<size_t>(kMaps)) {
        std::fprintf(stderr, "tmx_bench: a fixture map did not read whole\n");
        return 1;
    }
    size_t bytes = 0;
    for (const std::string& xml : maps()) bytes += xml.size();
    std::vector<double> ours, raw;
    // An odd count gives a true middle sample, the eleventh of 21 in order.
    for (int i = 0; i < 21; ++i) {  // interleaved, so both see the same machine
        ours.push_back(bench::secondsOf(readAll));
        raw.push_back(bench::secondsOf(parseAllRaw));
    }
    std::printf("%d maps, %zu bytes: median records %.2f ms, raw expat %.2f ms\n", kMaps, bytes,
                bench::medianOf(ours) * 1e3, bench::medianOf(raw) * 1e3);
    // The limit is only printed beside the value; going over it does not change the exit code.
    bench::printRatio("tmx_read_vs_raw_expat", bench::medianOf(ours) / bench::medianOf(raw), 2.0);
    return 0;
}
