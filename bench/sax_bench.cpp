// The engine's XML reader against raw expat on the same bytes: a stage-map-sized document (tile
// layers as CSV text, object groups with properties and polygons). Prints RATIO
// sax_parse_vs_raw_expat, the median parse time of ours over raw expat's.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "platform/engine/Log.h"
#include "platform/engine/SAXParser.h"

namespace {

// Builds the document by arithmetic alone, with no random input, so every run and both readers get
// the same bytes.
std::string makeMap() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" width=\"120\" height=\"40\">\n";
    for (int layer = 0; layer < 3; ++layer) {
        xml += "<layer name=\"ground" + std::to_string(layer) +
               "\" width=\"120\" height=\"40\"><data encoding=\"csv\">\n";
        for (int y = 0; y < 40; ++y) {
            // Tile numbers stay within 0 to 47: x = 10, y = 2 in layer 1 gives 77 % 48 = 29. Every
            // row ends in a comma, which is harmless here because the text is counted and not
            // split.
            for (int x = 0; x < 120; ++x) xml += std::to_string((x * 7 + y * 3 + layer) % 48) + ",";
            xml += "\n";
        }
        xml += "</data></layer>\n";
    }
    for (int group = 0; group < 12; ++group) {
        xml += "<objectgroup name=\"wave" + std::to_string(group) + "\">\n";
        for (int i = 0; i < 40; ++i) {
            // Forty objects a group keep the ids unique, such as 305 for object 5 of group 3. Each
            // object adds 5 elements and 11 attributes, so the whole map comes to 2,419 elements
            // and 5,307 attributes.
            xml += "<object id=\"" + std::to_string(group * 100 + i) + "\" name=\"enemy_0" +
                   std::to_string(i % 9) + "\" x=\"" + std::to_string(i * 31) + ".5\" y=\"" +
                   std::to_string(i * 17) +
                   "\"><properties><property name=\"hp\" type=\"int\" value=\"120\"/>"
                   "<property name=\"boss\" type=\"bool\" value=\"false\"/></properties>"
                   "<polygon points=\"0,0 32,0 32,48 0,48\"/></object>\n";
        }
        xml += "</objectgroup>\n";
    }
    xml += "</map>\n";
    return xml;
}

// The same work on both sides: count elements and attributes, sum the text bytes.
struct Tally {
    size_t elements = 0;
    size_t attributes = 0;
    // A sum rather than a count of calls, because expat may hand over one run of text in several
    // pieces.
    size_t textBytes = 0;
};

// Our side's counter: the parser calls it for each element and run of text, and parseOurs copies
// the tally out.
class TallyDelegate : public engine::SAXDelegator {
public:
    Tally tally;
    void startElement(std::string_view, const engine::SAXAttributes& attributes) override {
        ++tally.elements;
        tally.attributes += attributes.size();
    }
    void endElement(std::string_view) override {}
    void textHandler(const char*, int length) override { tally.textBytes += static_cast<size_t>(length); }
};

Tally parseOurs(const std::string& xml) {
    // Declared before the parser, so it is destroyed after the parser that points to it.
    TallyDelegate delegate;
    engine::SAXParser parser;
    parser.setDelegator(&delegate);
    parser.parse(xml, "bench");
    return delegate.tally;
}

Tally parseRaw(const std::string& xml) {
    Tally tally;
    // A new parser is made and freed for every parse, so its setup is part of the time, as the
    // SAXParser object's is in parseOurs.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    // The handlers are lambdas without captures, as expat's C function pointers require, so the
    // tally reaches them as user data.
    XML_SetUserData(parser, &tally);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char*, const XML_Char** atts) {
            auto* t = static_cast<Tally*>(data);
            ++t->elements;
            // The array alternates names and values and ends in a null pointer, so steps of two
            // count attributes: id, 1, x, 0.5, null makes 2.
            for (const XML_Char** a = atts; *a; a += 2) ++t->attributes;
        },
        [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int length) {
        static_cast<Tally*>(data)->textBytes += static_cast<size_t>(length);
    });
    // The whole document goes in as one final buffer.
    XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    XML_ParserFree(parser);
    return tally;
}

// Built on first use and then kept. The comparison in main calls this before its timed rounds, so
// building the text is in none of their samples.
const std::string& mapText() {
    static const std::string text = makeMap();
    return text;
}

void BM_SAXParser(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(parseOurs(mapText()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mapText().size()));
}
void BM_RawExpat(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(parseRaw(mapText()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mapText().size()));
}
BENCHMARK(BM_SAXParser)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawExpat)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before anything is timed, so log messages below Error do not add to our side.
    engine::log::setMinLevel(engine::log::Level::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Tally ours = parseOurs(mapText());
    const Tally raw = parseRaw(mapText());
    // Times are comparable only if both readers saw the same content, so a mismatch ends the run
    // before a ratio is printed.
    if (ours.elements != raw.elements || ours.attributes != raw.attributes ||
        ours.textBytes != raw.textBytes) {
        std::fprintf(stderr, "sax_bench: the two readers disagree on the document\n");
        return 1;
    }
    std::vector<double> oursTimes, rawTimes;
    for (int i = 0; i < 41; ++i) {  // interleaved, so both see the same machine
        oursTimes.push_back(bench::secondsOf([] { return parseOurs(mapText()); }));
        rawTimes.push_back(bench::secondsOf([] { return parseRaw(mapText()); }));
    }
    std::printf("map of %zu bytes, %zu elements: median ours %.1f us, raw %.1f us\n", mapText().size(),
                ours.elements, bench::medianOf(oursTimes) * 1e6, bench::medianOf(rawTimes) * 1e6);
    // Above 1 means ours is slower: 600 us against 500 us gives 1.2.
    bench::printRatio("sax_parse_vs_raw_expat", bench::medianOf(oursTimes) / bench::medianOf(rawTimes), 1.2);
    return 0;
}
