#include "platform/engine/FontAtlasCache.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/FontAtlas.h"
#include "platform/engine/Log.h"

namespace engine {

FontAtlasCache* FontAtlasCache::getInstance() {
    // Never destroyed: atlases hold textures that renderers may still free at exit.
    static FontAtlasCache* cache = new FontAtlasCache();
    return cache;
}

// Defined here, where FontAtlas is a complete type, because destroying the map's unique_ptrs needs
// it.
FontAtlasCache::FontAtlasCache() = default;
FontAtlasCache::~FontAtlasCache() = default;

FontAtlas* FontAtlasCache::getAtlas(const std::string& fontFile, int sizePixels, bool bold,
                                    int outlinePixels) {
    const auto probe = std::forward_as_tuple(fontFile, sizePixels, bold, outlinePixels);
    auto found = _atlases.find(probe);
    if (found != _atlases.end()) return found->second.get();
    // A face that failed is tried again only when its name now leads elsewhere (the search paths
    // have changed since), and each failure is said once.
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    auto failed = _failed.find(probe);
    if (failed != _failed.end() && failed->second == fullPath) return nullptr;
    std::unique_ptr<FontAtlas> atlas;
    if (fullPath.empty()) {
        LOG_WARN("FONT", "no font file '%s'", fontFile.c_str());
    } else if (sizePixels <= 0) {
        LOG_WARN("FONT", "font size %d of '%s' is not positive", sizePixels, fontFile.c_str());
    } else if (outlinePixels > 0) {
        // The outline draws through the plain face's open font.
        FontAtlas* plain = getAtlas(fontFile, sizePixels, bold, 0);
        if (plain) atlas = FontAtlas::outlineOf(*plain, outlinePixels);
    } else {
        atlas = FontAtlas::open(fullPath, sizePixels, bold, _pages);
    }
    Key key(fontFile, sizePixels, bold, outlinePixels);
    if (!atlas) {
        _failed[key] = fullPath;
        return nullptr;
    }
    if (failed != _failed.end()) _failed.erase(failed);
    FontAtlas* raw = atlas.get();
    _atlases.emplace(std::move(key), std::move(atlas));
    return raw;
}

}  // namespace engine
