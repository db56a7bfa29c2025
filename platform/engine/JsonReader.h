// The one way JSON text from outside (configuration, settings, UI packages, atlases, skeletons, save
// slots, store details) becomes a RapidJSON document: parsed without recursion and refused when it
// nests deeper than any of our formats needs, so a hostile file cannot exhaust the stack.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/error/error.h>

namespace engine::json {

// Arrays and objects inside each other at most this deep (the deepest file we write has 6).
constexpr int kMaxDepth = 256;

// Why a text did not read.
struct ParseFailure {
    rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
    size_t offset = 0;     // bytes from the start of the text
    bool tooDeep = false;  // nested deeper than kMaxDepth
    // "nested deeper than 256 levels at byte 300", "missing a comma ... at byte 12".
    std::string describe() const;
};

// Parses `text` into `document` iteratively. False (the document null, the reason in `failure`)
// when the text is not JSON or nests deeper than kMaxDepth.
bool parse(std::string_view text, rapidjson::Document& document, ParseFailure* failure = nullptr);

}  // namespace engine::json
