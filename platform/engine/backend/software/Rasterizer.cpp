#include "platform/engine/backend/software/Rasterizer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/engine/backend/software/BandWorkers.h"
#include "platform/engine/backend/software/RasterTexture.h"

namespace engine {

namespace {

constexpr int kSubBits = 8;  // vertex positions snap to 1/256 pixel
constexpr int64_t kSub = 1 << kSubBits;
constexpr float kMaxCoordinate = 1 << 20;  // pixels; beyond that a triangle is dropped, not overflowed

// Pixels are bytes R, G, B, A; read as little-endian words, alpha is the top byte.
inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}

// round(a * b / 255), exact for bytes.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// The two byte lanes 0 and 2 (or 1 and 3) of a pixel move together through these.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {  // f 0..255 of the way to b
    uint32_t rb = (((a & 0xFF00FFu) * (256 - f) + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    uint32_t ga = (((a >> 8) & 0xFF00FFu) * (256 - f) + ((b >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ga;
}

// Premultiplied source over the destination: d * (255 - sa) / 255 + s, rounded per channel.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t inv = 255 - (s >> 24);
    uint32_t rb = (d & 0xFF00FFu) * inv + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t ga = ((d >> 8) & 0xFF00FFu) * inv + 0x800080u;
    ga = (ga + ((ga >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return s + (rb | ga);
}

// Premultiplied source added to the colour, saturating; the destination keeps its alpha.
inline uint32_t add(uint32_t s, uint32_t d) {
    uint32_t rb = (d & 0xFF00FFu) + (s & 0xFF00FFu);
    uint32_t carry = rb & 0x01000100u;
    rb = (rb | (carry - (carry >> 8))) & 0xFF00FFu;
    uint32_t ga = ((d >> 8) & 0xFF00FFu) + ((s >> 8) & 0xFFu);
    carry = ga & 0x01000100u;
    ga = (ga | (carry - (carry >> 8))) & 0xFF00FFu;
    return rb | ga << 8;
}

// Per channel round(s * m / 255).
inline uint32_t modulate(uint32_t s, uint32_t m) {
    return pack(mul255(s & 0xFF, m & 0xFF), mul255((s >> 8) & 0xFF, (m >> 8) & 0xFF),
                mul255((s >> 16) & 0xFF, (m >> 16) & 0xFF), mul255(s >> 24, m >> 24));
}

// A straight-alpha vertex colour as premultiplied factors.
inline uint32_t premultiply(const Color4B& c) {
    return pack(mul255(c.r, c.a), mul255(c.g, c.a), mul255(c.b, c.a), c.a);
}

// Stores pixel pairs: the compiler leaves a plain loop of single stores.
inline void fill(uint32_t* out, int count, uint32_t color) {
    if (count <= 0) return;
    if ((reinterpret_cast<uintptr_t>(out) & 7) != 0) *out++ = color, --count;
    const uint64_t pair = static_cast<uint64_t>(color) << 32 | color;
    uint64_t* wide = reinterpret_cast<uint64_t*>(out);
    for (int i = 0; i < count / 2; ++i) wide[i] = pair;
    if (count & 1) out[count - 1] = color;
}

inline int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// std::llround without the library call: the fraction x - trunc(x) is exact in doubles, so the
// result matches for every |x| < 2^62.
inline int64_t roundHalfAway(double x) {
    const int64_t i = static_cast<int64_t>(x);
    const double f = x - static_cast<double>(i);
    // Without branches: the fraction is as likely above a half as below, so a branch would miss.
    return i + static_cast<int64_t>(f >= 0.5) - static_cast<int64_t>(f <= -0.5);
}

// attribute(px, py) = c + gx * px + gy * py at pixel centres; `step` is gx rounded, the per-pixel
// step of a span.
struct Plane {
    double c = 0, gx = 0, gy = 0;
    int64_t step = 0;
    int64_t at(int x, int y) const { return roundHalfAway(c + gx * x + gy * y); }
};

}  // namespace

struct Rasterizer::Triangle {
    // Edge e covers pixel x of row y when alpha[e] * x + beta(e, y) >= 0, with
    // beta = dx[e] * (y * 256 + 128) + k[e] (the top-left rule and the edge's start folded into k).
    int64_t alpha[3], dx[3], k[3];
    double invAlpha[3];                  // 1 / alpha, 0 for a level edge
    int rowMin, rowMax, colMin, colMax;  // pixels, inclusive, inside the clip and the target
    const RasterTexture* texture;
    BlendMode blend;
    bool flat;           // one colour at all corners
    uint32_t flatColor;  // premultiplied
    Plane u, v;          // texels in 16.16, half a texel back, so texel centres land on integers
    Plane color[4];      // r, g, b, a in 8.16

    bool span(int y, int& x0, int& x1) const {
        int64_t lo = colMin, hi = colMax;
        const int64_t py = static_cast<int64_t>(y) * kSub + kSub / 2;
        for (int e = 0; e < 3; ++e) {
            const int64_t a = alpha[e], beta = dx[e] * py + k[e];
            if (a == 0) {
                if (beta < 0) return false;
                continue;
            }
            // A first guess from a multiplication in doubles, made exact by the integer test around
            // it: the walk ends on the same pixel from any nearby start.
            double crossing = -static_cast<double>(beta) * invAlpha[e];
            crossing = std::clamp(crossing, static_cast<double>(colMin - 1), static_cast<double>(colMax + 1));
            int64_t x = static_cast<int64_t>(crossing);
            if (a > 0) {  // covered from the first x with a * x + beta >= 0
                while (x > colMin - 1 && a * (x - 1) + beta >= 0) --x;
                while (x <= colMax && a * x + beta < 0) ++x;
                lo = std::max(lo, x);
            } else {  // covered up to the last such x
                while (x < colMax + 1 && a * (x + 1) + beta >= 0) ++x;
                while (x >= colMin && a * x + beta < 0) --x;
                hi = std::min(hi, x);
            }
            if (lo > hi) return false;
        }
        x0 = static_cast<int>(lo);
        x1 = static_cast<int>(hi);
        return true;
    }
};

namespace {

using Triangle = Rasterizer::Triangle;

// Bilinear filter of four neighbouring texels; flat areas (all four alike) skip the arithmetic.
inline uint32_t filter(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t fu, uint32_t fv) {
    if (a == b && a == c && a == d) return a;
    return lerp(lerp(a, b, fu), lerp(c, d, fu), fv);
}

// Eight 16-bit lanes: two pixels' channels side by side, for the filter below. The compiler
// turns these into the processor's vector instructions (SSE2 on x86-64, NEON on ARM).
using Lanes16 = uint16_t __attribute__((vector_size(16)));
using Lanes8 = uint8_t __attribute__((vector_size(8)));
using Half16 = uint16_t __attribute__((vector_size(8)));
using Half8 = uint8_t __attribute__((vector_size(4)));

// The arithmetic of filter() for a footprint that is not flat, with the same roundings: the two
// rows' horizontal lerps at once (left texels against right ones), then the vertical lerp. Each
// pair holds texel x in its low word and texel x + 1 in its high word.
inline uint32_t filterMixed(uint64_t top, uint64_t bottom, uint32_t fu, uint32_t fv) {
    const uint64_t left = (top & 0xFFFFFFFFu) | bottom << 32;
    const uint64_t right = top >> 32 | (bottom & 0xFFFFFFFF00000000u);
    Lanes8 l8, r8;
    std::memcpy(&l8, &left, sizeof l8);
    std::memcpy(&r8, &right, sizeof r8);
    const Lanes16 l = __builtin_convertvector(l8, Lanes16), r = __builtin_convertvector(r8, Lanes16);
    // Per channel at most 255 * 256: the sums stay within 16 bits.
    const Lanes16 rows = (l * static_cast<uint16_t>(256 - fu) + r * static_cast<uint16_t>(fu)) >> 8;
    const Half16 upper = __builtin_shufflevector(rows, rows, 0, 1, 2, 3);
    const Half16 lower = __builtin_shufflevector(rows, rows, 4, 5, 6, 7);
    const Half16 mixed = (upper * static_cast<uint16_t>(256 - fv) + lower * static_cast<uint16_t>(fv)) >> 8;
    const Half8 bytes = __builtin_convertvector(mixed, Half8);
    uint32_t out;
    std::memcpy(&out, &bytes, sizeof out);
    return out;
}

// Texels x and x + 1 in one read (little-endian, as the pixel words are read).
inline uint64_t texelPair(const uint32_t* p) {
    uint64_t pair;
    std::memcpy(&pair, p, sizeof pair);
    return pair;
}

// The filtered texel of the footprint at `p` (texel x, y; x + 1 and y + 1 beside and below): one
// texel when the fractions are zero, one colour when all four are alike.
inline uint32_t filtered(const uint32_t* p, ptrdiff_t stride, uint32_t fu, uint32_t fv) {
    if ((fu | fv) == 0) return p[0];
    const uint64_t top = texelPair(p), bottom = texelPair(p + stride);
    const uint32_t s = static_cast<uint32_t>(top);
    if (top == bottom && s == static_cast<uint32_t>(top >> 32)) return s;
    return filterMixed(top, bottom, fu, fv);
}

inline uint32_t sample(const RasterTexture& tex, int64_t u, int64_t v) {
    int iu = static_cast<int>(std::clamp<int64_t>(u >> 16, -1, tex.width - 1));
    int iv = static_cast<int>(std::clamp<int64_t>(v >> 16, -1, tex.height - 1));
    uint32_t fu = static_cast<uint32_t>(u >> 8) & 0xFF, fv = static_cast<uint32_t>(v >> 8) & 0xFF;
    const uint32_t* p = tex.at(iu, iv);
    return filter(p[0], p[1], p[tex.stride], p[tex.stride + 1], fu, fv);
}

// The pixels of a texel span: the filtered texel, times the colour unless White, over the target.
// Level spans (no turn, so one texel row all along) keep their row and vertical fraction.
template <bool White, bool Level>
inline void texelLoop(const uint32_t* texels, ptrdiff_t w, uint32_t* out, uint32_t* end, int32_t uu,
                      int32_t vv, int32_t duu, int32_t dvv, [[maybe_unused]] uint32_t flat) {
    [[maybe_unused]] uint32_t lastIn = 0, lastOut = 0;
    const uint32_t* levelRow = texels + static_cast<ptrdiff_t>(vv >> 16) * w;
    const uint32_t levelFv = (static_cast<uint32_t>(vv) >> 8) & 0xFF;
    for (; out != end; ++out, uu += duu) {
        uint32_t s;
        if constexpr (Level) {
            s = filtered(levelRow + (uu >> 16), w, (static_cast<uint32_t>(uu) >> 8) & 0xFF, levelFv);
        } else {
            const uint32_t* p = texels + static_cast<ptrdiff_t>(vv >> 16) * w + (uu >> 16);
            s = filtered(p, w, (static_cast<uint32_t>(uu) >> 8) & 0xFF,
                         (static_cast<uint32_t>(vv) >> 8) & 0xFF);
            vv += dvv;
        }
        if constexpr (!White) {
            if (s == 0) continue;
            // Labels repeat a few texel values (inside and edge); one remembered product saves most.
            if (s != lastIn) lastIn = s, lastOut = modulate(s, flat);
            s = lastOut;
        }
        if (s >= 0xFF000000u) {
            *out = s;
        } else if (s != 0) {
            *out = over(s, *out);
        }
    }
}

// A texel span of one colour with alpha blending (sprites and labels) whose filter footprint stays
// inside the texture needs no clamping: the common case, kept short and out of line so its loop
// keeps its values in registers. White skips the colour product.
template <bool White>
[[gnu::noinline]] bool drawTexelSpan(const Triangle& t, uint32_t* row, int x0, int x1, int y) {
    const RasterTexture& tex = *t.texture;
    int64_t u = t.u.at(x0, y), v = t.v.at(x0, y);
    int64_t du = t.u.step, dv = t.v.step;
    int64_t n = x1 - x0;
    int64_t uEnd = u + du * n, vEnd = v + dv * n;
    // Texels -1..width (height) are there, so the footprint's first texel may run from -1 to width - 1.
    const int64_t one = 1 << 16, maxU = static_cast<int64_t>(tex.width) << 16,
                  maxV = static_cast<int64_t>(tex.height) << 16;
    if (tex.width >= (1 << 14) || tex.height >= (1 << 14) || std::min(u, uEnd) < -one ||
        std::max(u, uEnd) >= maxU || std::min(v, vEnd) < -one || std::max(v, vEnd) >= maxV)
        return false;
    const uint32_t* texels = tex.at(0, 0);
    const int32_t uu = static_cast<int32_t>(u), vv = static_cast<int32_t>(v);
    const int32_t duu = static_cast<int32_t>(du), dvv = static_cast<int32_t>(dv);
    if (dvv == 0) {
        texelLoop<White, true>(texels, tex.stride, row + x0, row + x1 + 1, uu, vv, duu, dvv, t.flatColor);
    } else {
        texelLoop<White, false>(texels, tex.stride, row + x0, row + x1 + 1, uu, vv, duu, dvv, t.flatColor);
    }
    return true;
}

inline uint32_t blend(uint32_t s, uint32_t d, bool additive) {
    return additive ? add(s, d) : over(s, d);
}

template <bool Textured, bool Flat, bool Additive>
void drawSpan(const Triangle& t, uint32_t* row, int x0, int x1, int y) {
    int64_t u = 0, v = 0, du = 0, dv = 0;
    if (Textured) {
        u = t.u.at(x0, y), v = t.v.at(x0, y);
        du = t.u.step, dv = t.v.step;
    }
    int64_t c[4] = {0, 0, 0, 0}, dc[4] = {0, 0, 0, 0};
    if (!Flat) {
        for (int i = 0; i < 4; ++i) c[i] = t.color[i].at(x0, y), dc[i] = t.color[i].step;
    }
    const uint32_t flat = t.flatColor;
    const bool white = flat == 0xFFFFFFFFu;
    for (int x = x0; x <= x1; ++x) {
        uint32_t m = flat;
        if (!Flat) {
            uint32_t ch[4];
            for (int i = 0; i < 4; ++i) {
                ch[i] = static_cast<uint32_t>(std::clamp<int64_t>((c[i] + 0x8000) >> 16, 0, 255));
                c[i] += dc[i];
            }
            m = pack(mul255(ch[0], ch[3]), mul255(ch[1], ch[3]), mul255(ch[2], ch[3]), ch[3]);
        }
        uint32_t s = m;
        if (Textured) {
            s = sample(*t.texture, u, v);
            u += du, v += dv;
            if (s == 0) continue;
            if (!(Flat && white)) s = modulate(s, m);
        }
        if (s == 0) continue;
        row[x] = !Additive && s >= 0xFF000000u ? s : blend(s, row[x], Additive);
    }
}

template <bool Textured, bool Flat>
void drawSpanBlend(const Triangle& t, uint32_t* row, int x0, int x1, int y) {
    if (t.blend == BlendMode::ADDITIVE) {
        drawSpan<Textured, Flat, true>(t, row, x0, x1, y);
    } else {
        drawSpan<Textured, Flat, false>(t, row, x0, x1, y);
    }
}

}  // namespace

Rasterizer::Rasterizer(int threadCount) {
    _triangles.reserve(4096);
    setThreadCount(threadCount);
}

Rasterizer::~Rasterizer() = default;

size_t Rasterizer::getRecordedTriangleCount() const {
    return _triangles.size();
}

void Rasterizer::setTarget(uint8_t* pixels, int width, int height, int pitch) {
    assert(width >= 0 && height >= 0 && pitch >= width);
    _pixels = pixels;
    _width = width;
    _height = height;
    _pitch = pitch;
}

void Rasterizer::setThreadCount(int threadCount) {
    if (threadCount <= 0) threadCount = std::min(16, BandWorkers::usableCores());
    if (_workers && _workers->getThreadCount() == threadCount) return;
    _workers.reset();
    _workers = std::make_unique<BandWorkers>(threadCount);
}

int Rasterizer::getThreadCount() const {
    return _workers->getThreadCount();
}

void Rasterizer::setBandHeight(int rows) {
    _bandHeight = std::max(1, rows);
}

void Rasterizer::clear(const Color4B& color) {
    _triangles.clear();  // nothing drawn before a clear shows
    _clearPending = true;
    _clearColor = pack(color.r, color.g, color.b, color.a);
}

void Rasterizer::addTriangles(const RasterTexture* texture, const PixelVertex* vertices, size_t vertexCount,
                              const int* indices, size_t indexCount, BlendMode blend, const PixelRect& clip) {
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        assert(a >= 0 && b >= 0 && c >= 0);
        assert(static_cast<size_t>(std::max({a, b, c})) < vertexCount);
        (void)vertexCount;
        setupTriangle(texture, vertices[a], vertices[b], vertices[c], blend, clip);
    }
}

void Rasterizer::setupTriangle(const RasterTexture* texture, const PixelVertex& a, const PixelVertex& b,
                               const PixelVertex& c, BlendMode blend, const PixelRect& clip) {
    const PixelVertex* v[3] = {&a, &b, &c};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        // Written so that NaN fails too.
        if (!(std::fabs(v[i]->x) < kMaxCoordinate && std::fabs(v[i]->y) < kMaxCoordinate)) return;
        X[i] = std::llround(static_cast<double>(v[i]->x) * kSub);
        Y[i] = std::llround(static_cast<double>(v[i]->y) * kSub);
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {  // one winding for all, so inside is where every edge function is >= 0
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    Triangle t;
    // Pixel x is covered when its centre x * 256 + 128 lies within the bounds.
    int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    int64_t colMin = std::max<int64_t>({-floorDiv(-(minX - kSub / 2), kSub), clip.x, 0});
    int64_t colMax = std::min<int64_t>({floorDiv(maxX - kSub / 2, kSub), clip.x + clip.w - 1, _width - 1});
    int64_t rowMin = std::max<int64_t>({-floorDiv(-(minY - kSub / 2), kSub), clip.y, 0});
    int64_t rowMax = std::min<int64_t>({floorDiv(maxY - kSub / 2, kSub), clip.y + clip.h - 1, _height - 1});
    if (colMin > colMax || rowMin > rowMax) return;
    t.colMin = static_cast<int>(colMin);
    t.colMax = static_cast<int>(colMax);
    t.rowMin = static_cast<int>(rowMin);
    t.rowMax = static_cast<int>(rowMax);
    for (int e = 0; e < 3; ++e) {
        int from = e, to = (e + 1) % 3;
        int64_t dx = X[to] - X[from], dy = Y[to] - Y[from];
        // Pixels exactly on an edge belong to the triangle whose top or left edge it is, so the two
        // triangles of a quad neither leave a crack nor blend their seam twice.
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        t.alpha[e] = -dy * kSub;
        t.dx[e] = dx;
        t.k[e] = -dy * (kSub / 2 - X[from]) - (topLeft ? 0 : 1) - dx * Y[from];
        t.invAlpha[e] = t.alpha[e] != 0 ? 1.0 / static_cast<double>(t.alpha[e]) : 0.0;
    }
    t.texture = texture;
    t.blend = blend;
    const Color4B& c0 = v[0]->color;
    t.flat = c0 == v[1]->color && c0 == v[2]->color;
    t.flatColor = premultiply(c0);

    // Attribute planes from the snapped corners.
    double x0 = static_cast<double>(X[0]) / kSub, y0 = static_cast<double>(Y[0]) / kSub;
    double ex1 = static_cast<double>(X[1] - X[0]) / kSub, ey1 = static_cast<double>(Y[1] - Y[0]) / kSub;
    double ex2 = static_cast<double>(X[2] - X[0]) / kSub, ey2 = static_cast<double>(Y[2] - Y[0]) / kSub;
    double det = ex1 * ey2 - ex2 * ey1;
    auto plane = [&](double a0, double a1, double a2) {
        Plane p;
        p.gx = ((a1 - a0) * ey2 - (a2 - a0) * ey1) / det;
        p.gy = ((a2 - a0) * ex1 - (a1 - a0) * ex2) / det;
        p.c = a0 + p.gx * (0.5 - x0) + p.gy * (0.5 - y0);
        p.step = std::llround(p.gx);
        return p;
    };
    if (texture) {
        double w = texture->width * 65536.0, h = texture->height * 65536.0;
        t.u = plane(v[0]->u * w - 32768, v[1]->u * w - 32768, v[2]->u * w - 32768);
        t.v = plane(v[0]->v * h - 32768, v[1]->v * h - 32768, v[2]->v * h - 32768);
    }
    if (!t.flat) {
        for (int i = 0; i < 4; ++i) {
            auto channel = [i](const PixelVertex* p) {
                const uint8_t ch[4] = {p->color.r, p->color.g, p->color.b, p->color.a};
                return ch[i] * 65536.0;
            };
            t.color[i] = plane(channel(v[0]), channel(v[1]), channel(v[2]));
        }
    } else if (!texture && t.flatColor == 0 && blend == BlendMode::ALPHA) {
        return;  // fully transparent colour: draws nothing
    }
    _triangles.push_back(t);
}

void Rasterizer::bandJob(void* self, int band) {
    static_cast<const Rasterizer*>(self)->drawBand(band);
}

// A row that the band's first triangles paint edge to edge in opaque flat colour shows none of the
// clear (a full-screen colour layer over the cleared frame), so its clear is skipped.
bool Rasterizer::coveredOpaque(uint32_t binBegin, uint32_t binEnd, int y) const {
    constexpr int kMost = 4;
    int from[kMost], to[kMost], count = 0;
    for (uint32_t i = binBegin; i < binEnd && count < kMost; ++i) {
        const Triangle& t = _triangles[_binItems[i]];
        if (t.texture || !t.flat || t.blend != BlendMode::ALPHA || (t.flatColor >> 24) != 255) break;
        if (y >= t.rowMin && y <= t.rowMax && t.span(y, from[count], to[count])) ++count;
    }
    // Columns [0, covered) are painted; the spans come in any order.
    int covered = 0;
    for (bool grew = true; grew && covered < _width;) {
        grew = false;
        for (int i = 0; i < count; ++i)
            if (from[i] <= covered && to[i] + 1 > covered) covered = to[i] + 1, grew = true;
    }
    return covered >= _width;
}

void Rasterizer::drawBand(int band) const {
    const int top = band * _bandHeight, bottom = std::min(_height, top + _bandHeight) - 1;
    auto rowAt = [this](int y) {
        return reinterpret_cast<uint32_t*>(_pixels +
                                           static_cast<size_t>(y) * static_cast<size_t>(_pitch) * 4);
    };
    const uint32_t binBegin = _binStart[static_cast<size_t>(band)],
                   binEnd = _binStart[static_cast<size_t>(band) + 1];
    if (_clearPending) {
        for (int y = top; y <= bottom; ++y)
            if (!coveredOpaque(binBegin, binEnd, y)) fill(rowAt(y), _width, _clearColor);
    }
    for (uint32_t i = binBegin; i < binEnd; ++i) {
        const Triangle& t = _triangles[_binItems[i]];
        int first = std::max(top, t.rowMin), last = std::min(bottom, t.rowMax);
        for (int y = first; y <= last; ++y) {
            int x0, x1;
            if (!t.span(y, x0, x1)) continue;
            uint32_t* row = rowAt(y);
            if (t.texture) {
                if (t.flat && t.blend == BlendMode::ALPHA &&
                    (t.flatColor == 0xFFFFFFFFu ? drawTexelSpan<true>(t, row, x0, x1, y)
                                                : drawTexelSpan<false>(t, row, x0, x1, y))) {
                    continue;
                }
                if (t.flat) {
                    drawSpanBlend<true, true>(t, row, x0, x1, y);
                } else {
                    drawSpanBlend<true, false>(t, row, x0, x1, y);
                }
            } else if (t.flat) {
                if (t.blend == BlendMode::ALPHA && (t.flatColor >> 24) == 255) {
                    fill(row + x0, x1 - x0 + 1, t.flatColor);  // the opaque fast path
                } else {
                    drawSpanBlend<false, true>(t, row, x0, x1, y);
                }
            } else {
                drawSpanBlend<false, false>(t, row, x0, x1, y);
            }
        }
    }
}

// Each band gets the triangles that touch it, in recorded order, so no band walks the others'.
void Rasterizer::binTriangles(int bands) {
    _binStart.assign(static_cast<size_t>(bands) + 1, 0);
    for (const Triangle& t : _triangles)
        for (int b = t.rowMin / _bandHeight, last = t.rowMax / _bandHeight; b <= last; ++b)
            ++_binStart[static_cast<size_t>(b) + 1];
    for (size_t b = 1; b < _binStart.size(); ++b) _binStart[b] += _binStart[b - 1];
    _binItems.resize(_binStart.back());
    _binFill.assign(_binStart.begin(), _binStart.end() - 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(_triangles.size()); ++i) {
        const Triangle& t = _triangles[i];
        for (int b = t.rowMin / _bandHeight, last = t.rowMax / _bandHeight; b <= last; ++b)
            _binItems[_binFill[static_cast<size_t>(b)]++] = i;
    }
}

void Rasterizer::finish() {
    if (_pixels && _width > 0 && _height > 0 && (_clearPending || !_triangles.empty())) {
        int bands = (_height + _bandHeight - 1) / _bandHeight;
        binTriangles(bands);
        _workers->run(bands, &Rasterizer::bandJob, this);
    }
    _triangles.clear();
    _clearPending = false;
}

}  // namespace engine
