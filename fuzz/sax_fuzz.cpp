// Fuzzes the engine's XML reader (stage maps, rich text, sheets) with a delegate that reads every
// byte it is handed, so a name, value or text piece pointing outside its buffer is caught.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/SAXParser.h"

namespace {

class TouchEverything : public engine::SAXDelegator {
public:
    void startElement(std::string_view name, const engine::SAXAttributes& attributes) override {
        ++_depth;
        touch(name);
        for (const auto& [key, value] : attributes) {
            touch(key);
            touch(value);
        }
        // The lookups a map loader makes: one that is there, one that is not.
        if (!attributes.empty()) touch(engine::SAXParser::attribute(attributes, attributes.front().first));
        touch(engine::SAXParser::attribute(attributes, "width", "0"));
    }
    void endElement(std::string_view name) override {
        // expat hands out only well-formed nesting: an end without its start is a reader fault.
        if (_depth == 0) std::abort();
        --_depth;
        touch(name);
    }
    void textHandler(const char* text, int length) override {
        if (length < 0) std::abort();
        touch(std::string_view(text, static_cast<size_t>(length)));
    }

    int depth() const { return _depth; }

private:
    void touch(std::string_view bytes) {
        for (char c : bytes) _sum = _sum * 31u + static_cast<unsigned char>(c);
    }

    int _depth = 0;
    volatile unsigned _sum = 0;  // kept so the reads are not optimised away
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TouchEverything delegate;
    engine::SAXParser parser;
    parser.setDelegator(&delegate);
    const bool ok = parser.parse(reinterpret_cast<const char*>(data), size, "fuzz");
    // A document accepted whole has closed every element it opened.
    if (ok && delegate.depth() != 0) std::abort();
    if (!ok && parser.errorMessage().empty()) std::abort();
    return 0;
}
