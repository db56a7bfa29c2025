#include "game/stage/TileData.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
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

bool decodeBase64(std::string_view text, std::vector<uint8_t>& bytes) {
    // Written in place: at most three bytes for every four symbols, and one group's worth more.
    bytes.resize(text.size() / 4 * 3 + 3);
    uint8_t* out = bytes.data();
    uint32_t buffer = 0;
    int bits = 0;
    size_t symbols = 0;
    size_t padding = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        // Four plain symbols at a group's start make three bytes at once (anything else, one by one).
        if (bits == 0 && padding == 0 && end - p >= 4) {
            const int8_t a = kBase64[static_cast<unsigned char>(p[0])],
                         b = kBase64[static_cast<unsigned char>(p[1])],
                         c = kBase64[static_cast<unsigned char>(p[2])],
                         d = kBase64[static_cast<unsigned char>(p[3])];
            if ((a | b | c | d) >= 0) {
                const uint32_t group = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
                                       static_cast<uint32_t>(c) << 6 | static_cast<uint32_t>(d);
                out[0] = static_cast<uint8_t>(group >> 16);
                out[1] = static_cast<uint8_t>(group >> 8);
                out[2] = static_cast<uint8_t>(group);
                out += 3;
                p += 4;
                symbols += 4;
                continue;
            }
        }
        const char c = *p++;
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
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
            *out++ = static_cast<uint8_t>((buffer >> bits) & 0xFF);
        }
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
    if (padding > 2) return false;
    // Unpadded text may stop after 2 or 3 symbols of a group; padded text fills the group.
    if (padding > 0 && symbols % 4 != 0) return false;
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

void parseCsv(std::string_view text, size_t maxFields, std::vector<uint32_t>& ids) {
    ids.clear();
    if (text.empty()) return;  // no line, no field (and no pointer to search from)
    // A field takes two characters at least ("0,"): no more room than that, nor than the limit.
    ids.reserve(std::min(maxFields + 1, text.size() / 2 + 1));
    const char* const data = text.data();
    const size_t size = text.size();
    size_t lineStart = 0;
    while (lineStart <= size && ids.size() <= maxFields) {
        const void* newline = std::memchr(data + lineStart, '\n', size - lineStart);
        const size_t lineEnd =
            newline != nullptr ? static_cast<size_t>(static_cast<const char*>(newline) - data) : size;
        size_t at = lineStart;
        lineStart = lineEnd + 1;
        bool blank = true;
        for (size_t i = at; i < lineEnd && blank; ++i) blank = isSpace(data[i]);
        if (blank) continue;

        while (at < lineEnd && ids.size() <= maxFields) {
            const void* comma = std::memchr(data + at, ',', lineEnd - at);
            const size_t fieldEnd =
                comma != nullptr ? static_cast<size_t>(static_cast<const char*>(comma) - data) : lineEnd;
            size_t i = at;
            at = fieldEnd + 1;
            while (i < fieldEnd && isSpace(data[i])) ++i;
            uint64_t value = 0;
            for (; i < fieldEnd && data[i] >= '0' && data[i] <= '9'; ++i) {
                value = value * 10 + static_cast<uint64_t>(data[i] - '0');
                if (value > std::numeric_limits<uint32_t>::max())
                    value = std::numeric_limits<uint32_t>::max();
            }
            ids.push_back(static_cast<uint32_t>(value));
        }
    }
}

}  // namespace TileData
