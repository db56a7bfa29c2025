/*
 * Compares two RGBA8 pictures through one shared walk, comparePixels, which passes a verdict on
 * each pixel to a visitor. between sums the verdicts into counts, while map paints them as a
 * picture, so the two agree on which pixels fail. The costlier neighbourhood search runs only for
 * pixels that already differ by more than the tolerance.
 */
#include "platform/engine/backend/software/PictureDifference.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

struct Pixel {
    int most = 0;         // the largest channel difference at the pixel
    bool inRange = true;  // within the tolerance of the other's neighbourhood, both ways round
};

// Whether each channel of `of`'s pixel (x, y) lies within `tolerance` of the range that the pixels
// of `in` up to `reach` away from (x, y) span.
bool withinNeighbourhood(const uint8_t* of, const uint8_t* in, int width, int height, int x, int y,
                         int tolerance, int reach) {
    const uint8_t* p =
        of + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    for (int c = 0; c < 4; ++c) {
        // Starts inverted so the first neighbour sets both ends. The window is cut off at the
        // picture's edges.
        int low = 255, high = 0;
        for (int ny = std::max(0, y - reach); ny <= std::min(height - 1, y + reach); ++ny)
            for (int nx = std::max(0, x - reach); nx <= std::min(width - 1, x + reach); ++nx) {
                const int v =
                    in[(static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx)) * 4 +
                       static_cast<size_t>(c)];
                low = std::min(low, v);
                high = std::max(high, v);
            }
        // With a tolerance of 8 and neighbours spanning 40 to 200, a value of 33 passes and 31
        // fails.
        if (p[c] < low - tolerance || p[c] > high + tolerance) return false;
    }
    return true;
}

template <class Visit>
bool comparePixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height,
                   int tolerance, int reach, Visit visit) {
    // Negative sizes count as zero, since converting them to size_t directly would give huge
    // numbers.
    const size_t expected =
        static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4;
    if (a.size() != expected || b.size() != expected) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            Pixel pixel;
            for (int c = 0; c < 4; ++c) pixel.most = std::max(pixel.most, std::abs(a[at + c] - b[at + c]));
            // Both directions are needed: where b alone has a white dot on black, a's black pixel
            // lies within b's range of 0 to 255, but b's 255 lies outside a's range of 0 to 0.
            // Smaller differences keep the default inRange.
            if (pixel.most > tolerance)
                pixel.inRange =
                    withinNeighbourhood(a.data(), b.data(), width, height, x, y, tolerance, reach) &&
                    withinNeighbourhood(b.data(), a.data(), width, height, x, y, tolerance, reach);
            visit(at, pixel);
        }
    return true;
}

}  // namespace

PictureDifference PictureDifference::between(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                             int width, int height, int tolerance, int reach) {
    PictureDifference d;
    d.pixels = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
    const bool compared =
        comparePixels(a, b, width, height, tolerance, reach, [&d, tolerance](size_t, const Pixel& p) {
            d.largest = std::max(d.largest, p.most);
            d.overTolerance += p.most > tolerance ? 1 : 0;
            d.outsideRange += p.inRange ? 0 : 1;
        });
    // The visitor never ran, so the counts are filled in by hand: a mismatched 2 x 2 comparison
    // reports 4 pixels in both.
    if (!compared) {
        d.overTolerance = d.outsideRange = d.pixels;
        d.largest = 255;
    }
    return d;
}

std::vector<uint8_t> PictureDifference::map(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                            int width, int height, int tolerance, int reach) {
    std::vector<uint8_t> out(
        static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4, 0);
    // On a size mismatch nothing is visited and the picture stays zeroed, alpha included.
    comparePixels(a, b, width, height, tolerance, reach, [&out, tolerance](size_t at, const Pixel& p) {
        if (!p.inRange) {
            // The base of 96 keeps slight failures visible: a difference of 20 gives 116, and from
            // 159 up the red is full.
            out[at] = static_cast<uint8_t>(std::min(255, 96 + p.most));
        } else if (p.most > tolerance) {
            out[at] = out[at + 1] = out[at + 2] = 64;
        }
        // Set for agreeing pixels too, so they show as opaque black.
        out[at + 3] = 255;
    });
    return out;
}

}  // namespace engine
