// The engine's XML reader: expat underneath, events handed to a delegate (maps, rich text, sheets).
// Hardened for files from outside: entity amplification is capped and external entities are refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An element's attributes in document order. The views are valid only during startElement.
using SAXAttributes = std::vector<std::pair<std::string_view, std::string_view>>;

// Receives the events of one parse, on the thread that called parse.
class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    virtual void startElement(std::string_view name, const SAXAttributes& attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    // A piece of character data, not NUL-terminated. One run of text may arrive in several pieces
    // (at buffer ends, around entities and line breaks): a delegate that wants the whole text
    // appends the pieces until the next start or end element.
    virtual void textHandler(const char* text, int length) = 0;
};

class SAXParser {
public:
    // The value of an attribute, or `fallback` when the element does not carry it.
    static std::string_view attribute(const SAXAttributes& attributes, std::string_view name,
                                      std::string_view fallback = {});

    void setDelegator(SAXDelegator* delegator) { _delegator = delegator; }

    // Parses a whole document; false on bad XML (logged as "XML: <name>:<line>: <reason>").
    // `nameForLog` names the text in that line.
    bool parse(const std::string& xmlText, const char* nameForLog = "(text)");
    bool parse(const char* data, size_t size, const char* nameForLog);
    // Reads the file through FileUtils and parses it; false when missing or bad.
    bool parseFile(const std::string& filename);

    // Where the last failed parse stopped: its line (1-based, 0 when none) and expat's reason.
    int errorLine() const { return _errorLine; }
    const std::string& errorMessage() const { return _errorMessage; }

private:
    static void onStart(void* self, const char* name, const char** atts);
    static void onEnd(void* self, const char* name);
    static void onText(void* self, const char* text, int length);

    SAXDelegator* _delegator = nullptr;
    SAXAttributes _attributes;  // reused from element to element: no allocation once warm
    int _errorLine = 0;
    std::string _errorMessage;
};

}  // namespace engine
