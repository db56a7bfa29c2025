// Decoders of a stage map's tile data: Base64 text, zlib or gzip streams, little-endian ids and CSV
// text. Each one is bounded by the tile count the layer declares, so a file cannot make the reader
// allocate more than its own size calls for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace TileData {

// Standard-alphabet Base64 with optional padding; whitespace between characters is skipped (the
// editor wraps and indents it). False on any other character or a length that cannot be Base64.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& bytes);

enum class Compression { ZLIB, GZIP };

// Inflates a whole stream into `bytes`. False when the stream is damaged, truncated, or would give
// more than `maxBytes` (the layer's tile count x 4): nothing past that is ever produced.
bool inflate(const std::vector<uint8_t>& compressed, Compression compression, size_t maxBytes,
             std::vector<uint8_t>& bytes);

// Reads consecutive little-endian 32-bit ids. False when the byte count is not 4 x `count`.
bool idsFromBytes(const std::vector<uint8_t>& bytes, size_t count, std::vector<uint32_t>& ids);

// Comma-separated ids, rows on their own lines. A field is read as an unsigned decimal number (text
// after the digits is ignored, a number past 32 bits reads as the largest id); blank lines and the
// empty piece after a row's last comma are not fields. Stops after `maxFields` + 1 fields, so a
// caller comparing the count with its tile count sees the excess without storing all of it.
void parseCsv(std::string_view text, size_t maxFields, std::vector<uint32_t>& ids);

}  // namespace TileData
