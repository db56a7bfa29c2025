/*
 * Feeds XML to the parser and compares what its delegate hears with a list of expected strings.
 * The fixture attaches a Recorder, which turns callbacks into one string per tag or run of text,
 * in document order. Tests of bad input look at the return value, the error line and the log
 * instead. A LogCapture has to exist before the parse whose messages it is to collect.
 */
#include "platform/engine/SAXParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/support/LogCapture.h"

using engine::SAXAttributes;
using engine::SAXParser;

namespace {

// Writes the events as lines, joining each run of text from its pieces the way a real reader must.
class Recorder : public engine::SAXDelegator {
public:
    // Text gathered so far belongs before this tag, so it is flushed first; otherwise the events
    // would lose document order.
    void startElement(std::string_view name, const SAXAttributes& attributes) override {
        flushText();
        std::string line = "<" + std::string(name);
        for (const auto& [key, value] : attributes) line += " " + std::string(key) + "=" + std::string(value);
        events.push_back(line + ">");
    }
    void endElement(std::string_view name) override {
        flushText();
        events.push_back("</" + std::string(name) + ">");
    }
    // Takes exactly length bytes and does not look for a terminating null. Nothing is recorded
    // until the next tag, since more of the same run may follow.
    void textHandler(const char* text, int length) override {
        text_.append(text, static_cast<size_t>(length));
        ++pieces;
    }

    std::vector<std::string> events;
    int pieces = 0;

private:
    void flushText() {
        // Runs made only of spaces and newlines, such as indentation, are dropped. Any other run
        // keeps its outer blanks, as in "' & ice <x> '".
        if (text_.find_first_not_of(" \n") != std::string::npos) events.push_back("'" + text_ + "'");
        text_.clear();
    }
    std::string text_;
};

class SAXParserTest : public ::testing::Test {
protected:
    // The parser is given a pointer to recorder, which is declared first and so is destroyed after
    // it.
    SAXParserTest() { parser.setDelegator(&recorder); }
    Recorder recorder;
    SAXParser parser;
};

}  // namespace

TEST_F(SAXParserTest, ElementsAttributesAndTextInDocumentOrder) {
    ASSERT_TRUE(
        parser.parse(R"(<font size="24" color="#ff0000"><b>Fire</b> &amp; ice<![CDATA[ <x> ]]></font>)"));
    std::vector<std::string> expected = {
        "<font size=24 color=#ff0000>", "<b>", "'Fire'", "</b>", "' & ice <x> '", "</font>"};
    EXPECT_EQ(recorder.events, expected);
    // The document has two runs of text, so more than two pieces means at least one run was split.
    EXPECT_GT(recorder.pieces, 2) << "text around an entity comes in pieces";
}

TEST_F(SAXParserTest, TextSplitAcrossLinesIsReassembledByTheDelegate) {
    ASSERT_TRUE(parser.parse("<data>1,2,3,\n4,5,6,\n7,8,9</data>"));
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[1], "'1,2,3,\n4,5,6,\n7,8,9'");
}

TEST_F(SAXParserTest, AttributeLookupFallsBack) {
    // Copies the attribute values into its own strings, so the checks after the parse do not
    // depend on views handed out during the callback.
    struct Grab : engine::SAXDelegator {
        void startElement(std::string_view, const SAXAttributes& a) override {
            name = std::string(SAXParser::attribute(a, "name"));
            missing = std::string(SAXParser::attribute(a, "gid", "0"));
        }
        void endElement(std::string_view) override {}
        void textHandler(const char*, int) override {}
        std::string name, missing;
    } grab;
    parser.setDelegator(&grab);
    ASSERT_TRUE(parser.parse(R"(<object name="spawn"/>)"));
    EXPECT_EQ(grab.name, "spawn");
    EXPECT_EQ(grab.missing, "0");
}

TEST_F(SAXParserTest, BadXmlFailsWithItsLineNumber) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"<a>\n<b>\n</a>", 3},       // mismatched tag
        {"<a>\n\n<b x=1/></a>", 3},  // unquoted attribute
        {"", 1},                     // no element at all
        {"<a></a><b/>", 1},          // junk after the document
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line covers this parse alone.
        LogCapture log;
        EXPECT_FALSE(parser.parse(c.text, "stage.tmx")) << c.text;
        EXPECT_EQ(parser.errorLine(), c.line) << c.text;
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix and leaves the parser's own wording free.
        EXPECT_EQ(log.lines[0].rfind("XML: stage.tmx:" + std::to_string(c.line) + ": ", 0), 0u)
            << log.lines[0];
    }
}

TEST_F(SAXParserTest, EntityExpansionBombIsRefused) {
    std::string bomb =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 \"lollollollollollollollol\">\n";
    // Each entity refers ten times to the one below it, so &lol9; would expand to 10^9 copies of
    // lol0 from a document of a few hundred bytes.
    for (int i = 1; i <= 9; ++i) {
        bomb += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) bomb += "&lol" + std::to_string(i - 1) + ";";
        bomb += "\">\n";
    }
    bomb += "]>\n<lolz>&lol9;</lolz>";
    LogCapture log;
    EXPECT_FALSE(parser.parse(bomb));
    ASSERT_EQ(log.count("XML"), 1u);
    EXPECT_NE(log.lines[0].find("amplification"), std::string::npos) << log.lines[0];
}

TEST_F(SAXParserTest, ExternalEntitiesAreNeverRead) {
    const std::string file = std::string(QUIVERLINE_FIXTURES_DIR) + "/engine/markup.xml";
    std::string doc = "<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + file + "\">]><a>&e;</a>";
    LogCapture log;
    EXPECT_FALSE(parser.parse(doc));
    ASSERT_EQ(log.count("XML"), 1u);
    EXPECT_NE(log.lines[0].find("external entity"), std::string::npos) << log.lines[0];
    // A failed parse may already have delivered events, so those are searched as well.
    for (const std::string& event : recorder.events) EXPECT_EQ(event.find("ground"), std::string::npos);
}

TEST_F(SAXParserTest, FilesAreReadThroughFileUtils) {
    ASSERT_TRUE(parser.parseFile(std::string(QUIVERLINE_FIXTURES_DIR) + "/engine/markup.xml"));
    ASSERT_GE(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0], "<map width=3 height=2>");
    EXPECT_EQ(recorder.events[2], "'1,2,3,\n4,5,6'");

    // Created after the good parse, so the count concerns the absent file only.
    LogCapture log;
    EXPECT_FALSE(parser.parseFile("/no/such/map.tmx"));
    EXPECT_EQ(log.count("XML"), 1u);
}

TEST_F(SAXParserTest, ADocumentLargerThanOneChunkParsesWhole) {
    std::string big = "<map>";
    for (int i = 0; i < 60000; ++i) big += "<tile gid=\"" + std::to_string(i) + "\"/>";
    big += "</map>";
    // Keeps the test meaningful if the loop is edited: the text must exceed 1 MiB (1,048,576
    // bytes), and now has about 1.13 million.
    ASSERT_GT(big.size(), size_t{1} << 20);
    ASSERT_TRUE(parser.parse(big));
    // A self-closing tag reports both a start and an end, giving 120,000 events for the tiles and
    // 2 for the map.
    EXPECT_EQ(recorder.events.size(), 2u * 60000 + 2);
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "</tile>");
}
