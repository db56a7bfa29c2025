// The glyph atlases of the run, one per (font file, size, bold, outline width), so labels that
// share a look share their glyphs and a steady frame rasterises nothing; all of them draw their
// glyphs into the cache's one set of shared pages.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/engine/GlyphPages.h"

namespace engine {

class FontAtlas;

class FontAtlasCache {
public:
    // The one cache of the process. Main thread only.
    static FontAtlasCache* getInstance();

    // `fontFile` goes through FileUtils. Null when the file is missing or does not open, logged
    // once per file and size; it is tried again once the name leads to another file.
    FontAtlas* getAtlas(const std::string& fontFile, int sizePixels, bool bold, int outlinePixels);

    size_t getAtlasCount() const { return _atlases.size(); }
    // The pages every atlas's glyphs are on.
    const GlyphPages& getPages() const { return _pages; }

    FontAtlasCache(const FontAtlasCache&) = delete;
    FontAtlasCache& operator=(const FontAtlasCache&) = delete;

private:
    FontAtlasCache();
    ~FontAtlasCache();
    using Key = std::tuple<std::string, int, bool, int>;
    GlyphPages _pages;  // before the atlases, which draw into it
    // Transparent, so a look-up compares the caller's name in place: a label's relayout (a damage
    // number's new text) allocates nothing.
    std::map<Key, std::unique_ptr<FontAtlas>, std::less<>> _atlases;
    std::map<Key, std::string, std::less<>> _failed;  // the full path it failed at ("" for none)
};

}  // namespace engine
