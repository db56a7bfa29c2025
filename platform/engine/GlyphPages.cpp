#include "platform/engine/GlyphPages.h"

#include <cstdint>

#include "platform/engine/Texture2D.h"

namespace engine {

GlyphPages::~GlyphPages() {
    for (Page& page : _pages) page.texture->release();
}

GlyphPages::Shelf* GlyphPages::findShelf(Page& page, int w, int h, bool tight) {
    // The lowest shelf that fits, so a small glyph does not take a row of a tall one. A tight fit
    // leaves a shelf much taller than the glyph (a quarter more, at least two rows) to taller ones.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height < h || shelf.used + w > kPageSize) continue;
        if (tight && shelf.height > h + h / 4 + 2) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    return best;
}

bool GlyphPages::place(int w, int h, int& page, int& x, int& y) {
    const int paddedW = w + 2 * kPadding, paddedH = h + 2 * kPadding;
    if (w <= 0 || h <= 0 || paddedW > kPageSize || paddedH > kPageSize) return false;
    // In order of waste: a shelf of about the glyph's height, a new shelf, any shelf tall enough,
    // and only then a new page.
    Shelf* shelf = nullptr;
    for (int pass = 0; pass < 3 && !shelf; ++pass) {
        for (size_t i = 0; i < _pages.size() && !shelf; ++i) {
            Page& candidate = _pages[i];
            if (pass == 1) {
                if (candidate.bottom + paddedH > kPageSize) continue;
                candidate.shelves.push_back({candidate.bottom, paddedH, 0});
                candidate.bottom += paddedH;
                shelf = &candidate.shelves.back();
            } else {
                shelf = findShelf(candidate, paddedW, paddedH, pass == 0);
            }
            if (shelf) page = static_cast<int>(i);
        }
    }
    if (!shelf) {
        Texture2D* fresh = Texture2D::createWithData(
            std::vector<uint8_t>(static_cast<size_t>(kPageSize) * kPageSize * 4, 0), kPageSize, kPageSize);
        if (!fresh) return false;
        fresh->setPath(kPagePath);
        fresh->retain();
        _pages.push_back({fresh, {{0, paddedH, 0}}, paddedH});
        page = static_cast<int>(_pages.size()) - 1;
        shelf = &_pages.back().shelves.back();
    }
    x = shelf->used + kPadding;
    y = shelf->y + kPadding;
    shelf->used += paddedW;
    return true;
}

size_t GlyphPages::bytes() const {
    size_t total = 0;
    for (const Page& page : _pages) total += page.texture->getPixelBytes();
    return total;
}

}  // namespace engine
