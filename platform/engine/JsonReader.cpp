/*
 * Turns JSON text into a RapidJSON document through a handler that stands between the reader and
 * the document. Each event of the reader goes to the handler, which counts open arrays and objects
 * and passes the event on, or stops the parse when the count goes over the limit. parse drives
 * this and leaves either a whole document or a null one with the reason.
 */
#include "platform/engine/JsonReader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine::json {
namespace {

// Builds the document as RapidJSON's own parse does, counting how deep it is.
class DepthLimit : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthLimit> {
public:
    explicit DepthLimit(rapidjson::Document& document) : _document(document) {}

    // Scalars do not change the depth, so they go straight through; a false from any handler call
    // makes the reader stop with an error.
    bool Null() { return _document.Null(); }
    bool Bool(bool b) { return _document.Bool(b); }
    bool Int(int i) { return _document.Int(i); }
    bool Uint(unsigned u) { return _document.Uint(u); }
    bool Int64(int64_t i) { return _document.Int64(i); }
    bool Uint64(uint64_t u) { return _document.Uint64(u); }
    bool Double(double d) { return _document.Double(d); }
    bool String(const char* s, rapidjson::SizeType length, bool copy) {
        return _document.String(s, length, copy);
    }
    // The depth is checked first, so a refused level never reaches the document.
    bool StartObject() { return enter() && _document.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType length, bool copy) { return _document.Key(s, length, copy); }
    bool EndObject(rapidjson::SizeType count) { return leave() && _document.EndObject(count); }
    bool StartArray() { return enter() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return leave() && _document.EndArray(count); }

    bool tooDeep() const { return _tooDeep; }

private:
    // Readers walk what they read level by level; a bounded depth keeps every later walk bounded too.
    bool enter() {
        // Level 256 still passes; opening level 257 sets the flag and ends the parse.
        if (++_depth <= kMaxDepth) return true;
        _tooDeep = true;
        return false;
    }
    bool leave() {
        --_depth;
        return true;
    }

    rapidjson::Document& _document;
    int _depth = 0;
    bool _tooDeep = false;
};

}  // namespace

std::string ParseFailure::describe() const {
    const std::string at = " at byte " + std::to_string(offset);
    // Tested before the code, which for a refused level says only that the handler terminated the
    // parse.
    if (tooDeep) return "nested deeper than " + std::to_string(kMaxDepth) + " levels" + at;
    return std::string(rapidjson::GetParseError_En(code)) + at;
}

bool parse(std::string_view text, rapidjson::Document& document, ParseFailure* failure) {
    rapidjson::Reader reader;
    // Bounded by the size, so the text needs no terminating zero.
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generator = [&](rapidjson::Document& handler) {
        DepthLimit limit(handler);
        // The iterative flag keeps the parser's state on a heap stack, so nesting does not use up
        // the call stack.
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, limit);
        tooDeep = limit.tooDeep();
        return !result.IsError();
    };
    document.Populate(generator);
    if (!result.IsError()) return true;
    // Populate leaves the old value in place when the generator returns false, so it is cleared
    // here.
    document.SetNull();
    if (failure != nullptr) {
        failure->code = result.Code();
        failure->offset = result.Offset();
        failure->tooDeep = tooDeep;
    }
    return false;
}

}  // namespace engine::json
