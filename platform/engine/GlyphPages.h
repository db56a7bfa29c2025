// The texture pages every font face of the run rasterises its glyphs into: 512 x 512 pixel pages
// packed in shelves, a face's glyphs beside those of other faces and sizes, so the dozens of faces
// a screen uses fill a few pages between them instead of one page each.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Texture2D;

class GlyphPages {
public:
    // Pixels on a side of every page.
    static constexpr int kPageSize = 512;
    // Empty pixels kept around each block, so filtering never reads a neighbour.
    static constexpr int kPadding = 1;
    // The path the pages' textures carry, so a count of textures by owner can name them.
    static constexpr const char* kPagePath = "fonts#glyphs";

    GlyphPages() = default;
    ~GlyphPages();
    GlyphPages(const GlyphPages&) = delete;
    GlyphPages& operator=(const GlyphPages&) = delete;

    // Finds room for a block of `w` x `h` pixels (padding not included): its page index and the
    // top-left pixel inside that page. A new page is made when none has room. False when the block
    // is larger than a page.
    bool place(int w, int h, int& page, int& x, int& y);

    Texture2D* page(int index) const { return _pages[static_cast<size_t>(index)].texture; }
    size_t pageCount() const { return _pages.size(); }
    // Bytes of pixels the pages hold.
    size_t bytes() const;

private:
    struct Shelf {
        int y = 0;       // top row
        int height = 0;  // rows, padding included
        int used = 0;    // columns taken from the left
    };
    struct Page {
        Texture2D* texture = nullptr;  // retained
        std::vector<Shelf> shelves;    // top to bottom
        int bottom = 0;                // rows taken by the shelves
    };
    static Shelf* findShelf(Page& page, int w, int h, bool tight);

    std::vector<Page> _pages;
};

}  // namespace engine
