// The glyphs of one font face at one size, boldness and outline width, rasterised once through
// SDL2_ttf into texture pages shared with the other faces (white, alpha = coverage), with the
// face's line metrics. An outlined atlas draws through the open face of its plain twin.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/GlyphPages.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture2D;

class FontAtlas {
public:
    // A glyph's inked pixels: where they sit in a page and where they go relative to the pen.
    struct Glyph {
        int page = -1;      // -1: nothing to draw (spaces, glyphs with no ink)
        Rect pixels;        // in the page, pixels, origin top left
        float left = 0.0f;  // ink's left edge from the pen, points
        float top = 0.0f;   // ink's top edge above the baseline, points
        float advance = 0.0f;
    };

    // The plain face (no outline). Null, with one log line, when the font does not open.
    // `fullPath` is a real file path; the glyphs go into `pages`, which must outlive the atlas.
    static std::unique_ptr<FontAtlas> open(const std::string& fullPath, int sizePixels, bool bold,
                                           GlyphPages& pages);
    // The same face, size and boldness as `plain` with an outline of `outlinePixels`, sharing its
    // open face and pages: each open face keeps a few hundred kilobytes of its own, once is enough.
    static std::unique_ptr<FontAtlas> outlineOf(const FontAtlas& plain, int outlinePixels);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Rasterises on first ask, then answers from the table.
    const Glyph& glyph(uint32_t codepoint);
    // Extra advance between two glyphs, points (usually 0 or negative).
    float kerning(uint32_t previous, uint32_t next) const;

    // Points: above and below (negative) the baseline, and baseline to baseline.
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }
    float lineSkip() const { return _lineSkip; }
    int outline() const { return _outline; }
    // The shared page a glyph's `page` names.
    Texture2D* page(int index) const { return _pages->page(index); }
    // How many glyphs were rasterised so far (a steady frame adds none).
    uint64_t rasterisedCount() const { return _rasterised; }

    static constexpr int kPageSize = GlyphPages::kPageSize;

private:
    FontAtlas() = default;

    std::shared_ptr<TTF_Font> _font;  // shared with the outlined twins; set to no outline between uses
    int _outline = 0;
    float _ascent = 0, _descent = 0, _lineSkip = 0;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    GlyphPages* _pages = nullptr;  // the cache's, shared
    uint64_t _rasterised = 0;
};

}  // namespace engine
