/*
 * Feeds XML text to expat and forwards its events to the delegator. The parse methods end in the
 * pointer-and-size overload, which creates a new expat parser for each document and passes this
 * object as user data, so that the static callbacks can find the delegator. A delegator must be
 * set first. Events are delivered as the text is read, so a delegate may have received part of a
 * document before parse returns false.
 */
#include "platform/engine/SAXParser.h"

#include <expat.h>

#include <algorithm>
#include <cassert>
#include <memory>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// A document may expand its entities to at most this many times its own size, checked once the
// expansion passes the threshold: real content never comes near, a "billion laughs" file does.
constexpr float kMaxAmplification = 100.0f;
constexpr unsigned long long kAmplificationThresholdBytes = 1024 * 1024;
// Big inputs go to expat in pieces so a length never overflows its int.
constexpr size_t kChunkBytes = 1 << 20;

// The error status makes expat fail the whole parse, so a document that refers to an external
// general entity is rejected rather than read with a gap.
int refuseExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    return XML_STATUS_ERROR;  // never read another file or URL named by the document
}

// Lets unique_ptr free the expat parser on every way out of parse.
struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

}  // namespace

// A linear search; an attribute that is present but empty gives its empty value, not the fallback.
std::string_view SAXParser::attribute(const SAXAttributes& attributes, std::string_view name,
                                      std::string_view fallback) {
    for (const auto& [key, value] : attributes) {
        if (key == name) return value;
    }
    return fallback;
}

// expat passes names and values in turn, ended by a null name, hence the step of two. The views
// point into expat's memory, which is why they must not be kept.
void SAXParser::onStart(void* self, const char* name, const char** atts) {
    auto* parser = static_cast<SAXParser*>(self);
    parser->_attributes.clear();
    for (const char** a = atts; a[0] != nullptr; a += 2) parser->_attributes.emplace_back(a[0], a[1]);
    parser->_delegator->startElement(name, parser->_attributes);
}

void SAXParser::onEnd(void* self, const char* name) {
    static_cast<SAXParser*>(self)->_delegator->endElement(name);
}

void SAXParser::onText(void* self, const char* text, int length) {
    static_cast<SAXParser*>(self)->_delegator->textHandler(text, length);
}

bool SAXParser::parse(const std::string& xmlText, const char* nameForLog) {
    return parse(xmlText.data(), xmlText.size(), nameForLog);
}

bool SAXParser::parse(const char* data, size_t size, const char* nameForLog) {
    assert(_delegator != nullptr && "set a delegator before parsing");
    _errorLine = 0;
    _errorMessage.clear();

    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        _errorMessage = "out of memory";
        LOG_ERROR("XML", "%s: cannot create a parser", nameForLog);
        return false;
    }
    XML_Parser p = parser.get();
    XML_SetUserData(p, this);
    XML_SetElementHandler(p, &SAXParser::onStart, &SAXParser::onEnd);
    XML_SetCharacterDataHandler(p, &SAXParser::onText);
    // External parameter entities and an external DTD subset are skipped without reaching the
    // handler set below.
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(p, &refuseExternalEntity);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(p, kMaxAmplification);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(p, kAmplificationThresholdBytes);

    bool ok = true;
    size_t offset = 0;
    // The body runs at least once, so empty input still gets a final call and expat reports the
    // missing root element. An input of 2.5 MiB goes in as pieces of 1, 1 and 0.5 MiB, with only
    // the third marked last.
    do {
        size_t piece = std::min(kChunkBytes, size - offset);
        bool last = offset + piece == size;
        if (XML_Parse(p, data + offset, static_cast<int>(piece), last ? 1 : 0) != XML_STATUS_OK) {
            ok = false;
            break;
        }
        offset += piece;
    } while (offset < size);

    if (!ok) {
        // Line and reason are read while the parser still exists; the message is copied into a
        // string.
        _errorLine = static_cast<int>(XML_GetCurrentLineNumber(p));
        _errorMessage = XML_ErrorString(XML_GetErrorCode(p));
        LOG_WARN("XML", "%s:%d: %s", nameForLog, _errorLine, _errorMessage.c_str());
    }
    return ok;
}

bool SAXParser::parseFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    // Tested up front so that a missing file gets its own message instead of expat's complaint
    // about empty text.
    if (!files->isFileExist(filename)) {
        _errorLine = 0;
        _errorMessage = "no such file";
        LOG_WARN("XML", "%s:0: no such file", filename.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(filename);
    return parse(text, filename.c_str());
}

}  // namespace engine
