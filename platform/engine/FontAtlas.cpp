/*
 * Opens font faces through SDL_ttf and turns glyphs into blocks of white pixels with coverage in
 * alpha, placed on shared texture pages. A plain atlas comes from a font file, and an outlined one
 * borrows its face, pages and line metrics but fills its own glyph table. A glyph is drawn,
 * trimmed to its ink, uploaded and stored on first request, and later requests are answered from
 * the table. Because the outline width is a setting of the shared face, twin atlases must not
 * rasterise at the same time.
 */
#include "platform/engine/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <mutex>

#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace engine {

namespace {

void initFontLibrary() {
    static std::once_flag once;
    // The call runs once even if it fails. There is no retry, and later opens then return null.
    std::call_once(once, [] {
        if (TTF_Init() != 0) LOG_ERROR("FONT", "font library did not start: %s", SDL_GetError());
    });
}

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::open(const std::string& fullPath, int sizePixels, bool bold,
                                           GlyphPages& pages) {
    initFontLibrary();
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), sizePixels);
    if (!font) {
        LOG_WARN("FONT", "cannot open font '%s' at %d: %s", fullPath.c_str(), sizePixels, SDL_GetError());
        return nullptr;
    }
    // The style stays on the face, so outlined twins are bold without setting it themselves.
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    // The face closes when the last atlas holding it goes, so an outlined twin may outlive its
    // plain one.
    atlas->_font = std::shared_ptr<TTF_Font>(font, &TTF_CloseFont);
    atlas->_pages = &pages;
    // Metrics come from the plain face; the outline only grows each glyph's ink.
    atlas->_ascent = static_cast<float>(TTF_FontAscent(font));
    atlas->_descent = static_cast<float>(TTF_FontDescent(font));
    atlas->_lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::outlineOf(const FontAtlas& plain, int outlinePixels) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->_font = plain._font;
    atlas->_pages = plain._pages;
    atlas->_ascent = plain._ascent;
    atlas->_descent = plain._descent;
    atlas->_lineSkip = plain._lineSkip;
    // A negative width counts as no outline.
    atlas->_outline = outlinePixels > 0 ? outlinePixels : 0;
    return atlas;
}

FontAtlas::~FontAtlas() = default;

float FontAtlas::kerning(uint32_t previous, uint32_t next) const {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(_font.get(), previous, next));
}

const FontAtlas::Glyph& FontAtlas::glyph(uint32_t codepoint) {
    auto found = _glyphs.find(codepoint);
    if (found != _glyphs.end()) return found->second;
    // The entry goes in before any step that can fail, so a failed glyph stays in the table as a
    // blank and is not tried again. References into the map survive later insertions.
    Glyph& made = _glyphs[codepoint];
    ++_rasterised;
    TTF_Font* font = _font.get();
    // The shared face wears this atlas's outline while it measures and draws, and none otherwise.
    struct Outline {
        TTF_Font* font;
        int width;
        Outline(TTF_Font* f, int w) : font(f), width(w) {
            if (width > 0) TTF_SetFontOutline(font, width);
        }
        // Runs on the early returns too, so the twin finds the face without an outline.
        ~Outline() {
            if (width > 0) TTF_SetFontOutline(font, 0);
        }
    } wearing(font, _outline);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return made;
    // Set before drawing, so a glyph that yields no pixels still moves the pen.
    made.advance = static_cast<float>(advance);
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!drawn) return made;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return made;
    // The surface is a whole line high with the pen at x = -min(0, minX); keep only the ink.
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // The bounds start inside out, and inkRight stays -1 when no pixel has coverage.
    int inkLeft = rgba->w, inkRight = -1, inkTop = rgba->h, inkBottom = -1;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may exceed w * 4 bytes.
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            if (x < inkLeft) inkLeft = x;
            if (x > inkRight) inkRight = x;
            if (y < inkTop) inkTop = y;
            if (y > inkBottom) inkBottom = y;
        }
    }
    if (inkRight >= 0) {
        // Both bounds are inclusive: ink from column 3 to 10 is 8 wide.
        int w = inkRight - inkLeft + 1, h = inkBottom - inkTop + 1;
        int page = 0, px = 0, py = 0;
        if (_pages->place(w, h, page, px, py)) {
            // Packed without row padding, unlike the surface.
            std::vector<uint8_t> block(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            for (int y = 0; y < h; ++y) {
                const uint8_t* row =
                    pixels + static_cast<size_t>(inkTop + y) * static_cast<size_t>(rgba->pitch);
                for (int x = 0; x < w; ++x) {
                    uint8_t* out =
                        &block[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                               4];
                    out[0] = out[1] = out[2] = 255;
                    out[3] = row[(inkLeft + x) * 4 + 3];
                }
            }
            _pages->page(page)->updatePixels(px, py, w, h, block.data());
            made.page = page;
            made.pixels = Rect(static_cast<float>(px), static_cast<float>(py), static_cast<float>(w),
                               static_cast<float>(h));
            // With minX = -2, no outline and ink from column 0, the pen is at column 2 and left
            // becomes -2.
            int penX = minX < 0 ? -minX : 0;
            made.left = static_cast<float>(inkLeft - penX - _outline);
            // Row 0 of the surface is the ascent line of the plain face (outlined faces shift
            // it; their ink is placed around the plain glyph by the label instead).
            made.top = _ascent - static_cast<float>(inkTop);
        } else {
            LOG_WARN("FONT", "glyph U+%04X of %dx%d pixels does not fit an atlas page", codepoint, w, h);
        }
    }
    SDL_FreeSurface(rgba);
    return made;
}

}  // namespace engine
