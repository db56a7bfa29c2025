// How far two RGBA8 pictures of one size are apart, for comparing renderers: the share of pixels
// with a channel further apart than a tolerance, taken pixel by pixel and taken against the other
// picture's neighbourhood. A renderer that filters its texels puts an edge's mix between the two
// sides that a renderer picking the nearest texel shows, and the two may place a magnified edge a
// pixel or two apart; so a pixel agrees when each channel lies within the tolerance of the range
// the other picture spans within `reach` pixels of it, both ways round. Flat areas must agree
// within the tolerance alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PictureDifference {
    size_t pixels = 0;         // compared
    size_t overTolerance = 0;  // some channel further apart than the tolerance, pixel by pixel
    size_t outsideRange = 0;   // outside the tolerance of the neighbourhood's range, either way round
    int largest = 0;           // the largest channel difference, pixel by pixel

    double shareOverTolerance() const { return pixels ? static_cast<double>(overTolerance) / pixels : 0.0; }
    double shareOutsideRange() const { return pixels ? static_cast<double>(outsideRange) / pixels : 0.0; }

    // `a` and `b` are `width` x `height` pictures, rows top first, 4 bytes a pixel; pictures of
    // other sizes give every pixel as different.
    static PictureDifference between(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                                     int height, int tolerance, int reach);
    // Red where the neighbourhood test fails (the brighter the further apart), dark grey where only
    // the pixel-by-pixel one does, black elsewhere: a picture to look at.
    static std::vector<uint8_t> map(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                                    int height, int tolerance, int reach);
};

}  // namespace engine
