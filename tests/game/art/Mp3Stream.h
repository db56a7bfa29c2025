// Walks an MPEG audio layer III file by its frame headers (no decoder, no audio device): whether it
// is whole, its frames, length, sample rate and bit rates. Also reads a file's bytes for the walk
// and compares a freshly made sound with the committed one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Mp3Stream {

struct Stream {
    bool whole = false;  // every byte after the tags belongs to a frame
    int frames = 0;
    double seconds = 0;
    int sampleRate = 0;                   // Hz
    int lowestKbps = 0, highestKbps = 0;  // kbit/s
    std::string problem;
};

// Bit rates (kbit/s) of layer III by index, MPEG-1 and MPEG-2/2.5.
inline const int kRates1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
inline const int kRates2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
inline const int kSampleRates1[3] = {44100, 48000, 32000};

// An ID3v2 tag, then frame after frame to the end (an ID3v1 tag may close).
inline Stream walk(const std::vector<uint8_t>& bytes) {
    Stream s;
    size_t at = 0;
    // An ID3v2 tag first: "ID3", version, flags, then a 28-bit size in four 7-bit bytes.
    if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        at = 10 +
             ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 | (bytes[9] & 0x7F));
    }
    size_t end = bytes.size();
    if (end >= 128 && bytes[end - 128] == 'T' && bytes[end - 127] == 'A' && bytes[end - 126] == 'G')
        end -= 128;
    while (at + 4 <= end) {
        const uint8_t* h = &bytes[at];
        if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) {
            s.problem = "no frame header at byte " + std::to_string(at);
            return s;
        }
        const int version = (h[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const int layer = (h[1] >> 1) & 3;    // 1 is layer III
        const int rateIndex = h[2] >> 4, sampleIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
        if (version == 1 || layer != 1 || sampleIndex == 3 || kRates1[rateIndex] == 0) {
            s.problem = "bad frame header at byte " + std::to_string(at);
            return s;
        }
        const bool mpeg1 = version == 3;
        const int sampleRate = kSampleRates1[sampleIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
        const int kbps = mpeg1 ? kRates1[rateIndex] : kRates2[rateIndex];
        const int samples = mpeg1 ? 1152 : 576;
        const size_t length = static_cast<size_t>(samples / 8 * kbps * 1000 / sampleRate + padding);
        if (s.sampleRate != 0 && sampleRate != s.sampleRate) {
            s.problem = "the sample rate changes at byte " + std::to_string(at);
            return s;
        }
        s.sampleRate = sampleRate;
        if (at + length > end) {
            s.problem = "the last frame is cut off";
            return s;
        }
        s.lowestKbps = s.frames == 0 ? kbps : std::min(s.lowestKbps, kbps);
        s.highestKbps = std::max(s.highestKbps, kbps);
        ++s.frames;
        s.seconds += static_cast<double>(samples) / sampleRate;
        at += length;
    }
    s.whole = at == end;
    if (!s.whole) s.problem = "stray bytes at the end";
    return s;
}

// The file's bytes; none when it cannot be read.
inline std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The encoder's bytes may differ between versions, so a fresh file is compared with the committed
// one by its stream: the same frames and nearly the same size mean the same sound was made.
// Callers looping over sounds wrap this in ASSERT_NO_FATAL_FAILURE to stop when one was not made.
inline void expectMadeAsCommitted(const std::vector<uint8_t>& made, const std::vector<uint8_t>& committed) {
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(walk(made).frames, walk(committed).frames);
    EXPECT_NEAR(static_cast<double>(made.size()), static_cast<double>(committed.size()),
                0.15 * static_cast<double>(committed.size()));
}

}  // namespace Mp3Stream
