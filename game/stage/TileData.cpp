/*
 * Turns the text of a map layer's tile data into 32-bit tile ids. Base64 text goes through
 * decodeBase64, then inflate if it is compressed, then idsFromBytes; CSV text needs parseCsv
 * alone. Each decoder empties its output first, so nothing of an earlier call survives. The first
 * three report bad input by returning false, while parseCsv leaves its caller to compare the
 * number of ids.
 */
#include "game/stage/TileData.h"

#include <zlib.h>

#include <array>
#include <limits>

namespace TileData {

namespace {

// Indexed by a whole unsigned byte, so a lookup needs no range check; -1 marks characters outside
// the alphabet.
constexpr std::array<int8_t, 256> makeBase64Table() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kBase64 = makeBase64Table();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

// Gathers six bits per symbol and emits a byte once eight are waiting. In "QUJD" the first two
// values are 16 and 20: 12 bits are held, 1044 >> 4 gives 65, and 4 bits wait for the next symbol.
// Empty text succeeds with no bytes; after a false return the output may hold a partial result.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    uint32_t buffer = 0;
    int bits = 0;
    size_t symbols = 0;
    size_t padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            // Padding counts as a symbol so that the group check below sees full groups: "QQ=="
            // has 4.
            ++symbols;
            continue;
        }
        if (padding > 0) return false;  // data after padding
        const int8_t v = kBase64[static_cast<unsigned char>(c)];
        if (v < 0) return false;
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        ++symbols;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    if (padding > 2) return false;
    // Unpadded text may stop after 2 or 3 symbols of a group; padded text fills the group.
    if (padding > 0 && symbols % 4 != 0) return false;
    // A lone leftover symbol carries 6 bits, too few for a byte.
    if (padding == 0 && symbols % 4 == 1) return false;
    return true;
}

// `bytes` must be a different vector from `compressed`, because it is emptied before the input is
// read.
bool inflate(const std::vector<uint8_t>& compressed, Compression compression, size_t maxBytes,
             std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (compressed.empty()) return false;
    z_stream stream{};
    // 15 window bits; +16 asks zlib for the gzip wrapper instead of the zlib one.
    const int windowBits = compression == Compression::GZIP ? 15 + 16 : 15;
    if (inflateInit2(&stream, windowBits) != Z_OK) return false;
    // One byte of room past the limit shows a stream that would give too much.
    bytes.resize(maxBytes + 1);
    stream.next_in = const_cast<Bytef*>(compressed.data());  // zlib's API is not const-correct
    stream.avail_in =
        static_cast<uInt>(std::min<size_t>(compressed.size(), std::numeric_limits<uInt>::max()));
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(std::min<size_t>(bytes.size(), std::numeric_limits<uInt>::max()));
    // With Z_FINISH, one call must reach the end of the stream; any other status means damaged,
    // cut off or too long.
    const int status = ::inflate(&stream, Z_FINISH);
    const size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced > maxBytes) {
        bytes.clear();
        return false;
    }
    bytes.resize(produced);
    return true;
}

bool idsFromBytes(const std::vector<uint8_t>& bytes, size_t count, std::vector<uint32_t>& ids) {
    ids.clear();
    // Dividing the size instead of multiplying `count` leaves no product to overflow.
    if (bytes.size() / 4 != count || bytes.size() % 4 != 0) return false;
    ids.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* b = bytes.data() + i * 4;
        // Each byte is widened before its shift, so the top one cannot run into a sign bit: 01 00
        // 00 80 gives 0x80000001.
        ids[i] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                 static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    }
    return true;
}

// "1,,2," gives 1, 0 and 2: an empty field between commas counts as 0.
void parseCsv(std::string_view text, size_t maxFields, std::vector<uint32_t>& ids) {
    ids.clear();
    size_t lineStart = 0;
    while (lineStart <= text.size() && ids.size() <= maxFields) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        bool blank = true;
        for (char c : line) blank = blank && isSpace(c);
        if (blank) continue;

        size_t fieldStart = 0;
        while (fieldStart < line.size() && ids.size() <= maxFields) {
            size_t fieldEnd = line.find(',', fieldStart);
            if (fieldEnd == std::string_view::npos) fieldEnd = line.size();
            std::string_view field = line.substr(fieldStart, fieldEnd - fieldStart);
            fieldStart = fieldEnd + 1;

            size_t i = 0;
            while (i < field.size() && isSpace(field[i])) ++i;
            uint64_t value = 0;
            for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
                value = value * 10 + static_cast<uint64_t>(field[i] - '0');
                // Capping after each digit keeps the 64-bit value from overflowing, however long
                // the number is.
                if (value > std::numeric_limits<uint32_t>::max())
                    value = std::numeric_limits<uint32_t>::max();
            }
            ids.push_back(static_cast<uint32_t>(value));
        }
    }
}

}  // namespace TileData
