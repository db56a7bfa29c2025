/*
 * Takes a snapshot of the memory counters and turns it into text. collect reads the process's
 * figures, walks the live textures and files each under the name ownerOf gives its path, then asks
 * the caches for their totals. lines formats only what was stored, so a snapshot can be printed
 * later without its figures moving. The largest skeleton pages are a closer look at textures
 * already counted under their owner, not memory on top of it.
 */
#include "desktop/AutoplayMemory.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/FontAtlasCache.h"
#include "platform/engine/GlyphPages.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace {

// A "Vm...:   1234 kB" line of the process's status.
size_t statusKilobytes(const char* field) {
    // Where this file does not exist the stream never opens, the loop does not run and the result
    // is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon makes the whole field name match, so a field that merely begins with the same
    // letters is passed over.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream value(line.substr(prefix.size()));
        size_t kilobytes = 0;
        // Reading skips the padding and stops before the unit: "VmRSS:   1234 kB" gives 1234,
        // returned as 1263616 bytes. A value that is no number leaves 0.
        value >> kilobytes;
        return kilobytes * 1024;
    }
    return 0;
}

std::string megabytes(size_t bytes) {
    char text[32];
    // A megabyte is a million bytes here, while the status file counts in units of 1024: 1263616
    // bytes print as "1.3 MB".
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

// The part of a full path from the assets folder on ("anims/win.png"), or the path as it is.
std::string fromAssets(const std::string& path) {
    // The last "/assets/" counts, in case a folder further up has the same name; 8 is its length.
    // A path that starts with "assets/" has no leading slash and stays whole.
    const size_t at = path.rfind("/assets/");
    return at == std::string::npos ? path : path.substr(at + 8);
}

std::vector<MemoryBreakdown::Owner> biggestFirst(
    const std::map<std::string, MemoryBreakdown::Owner>& owners) {
    std::vector<MemoryBreakdown::Owner> sorted;
    for (const auto& entry : owners) sorted.push_back(entry.second);
    // Equal sizes fall back to the name, which is unique among the map's keys, so the same figures
    // always list in the same order.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.name < b.name;
    });
    return sorted;
}

}  // namespace

size_t residentBytesNow() {
    return statusKilobytes("VmRSS");
}

size_t peakResidentBytes() {
    return statusKilobytes("VmHWM");
}

std::string MemoryBreakdown::ownerOf(const std::string& path) {
    if (path.empty()) return "made in code";
    if (path == engine::GlyphPages::kPagePath) return "glyph pages";
    // Tested before the folders, so a gray copy of a UI image counts as a grayscale copy and not
    // towards its package.
    if (path.size() > 5 && path.compare(path.size() - 5, 5, "#gray") == 0) return "grayscale copies";
    const std::string relative = fromAssets(path);
    if (relative.rfind("UI/", 0) == 0) {
        // The search starts behind "UI/": in "UI/MainScreen/a.png" the slash is at 13, and 13 - 3
        // = 10 letters are the name. Without a second slash the whole rest is taken.
        const size_t end = relative.find('/', 3);
        return "UI package " + relative.substr(3, end == std::string::npos ? std::string::npos : end - 3);
    }
    if (relative.rfind("anims/", 0) == 0) return "skeleton pages";
    return "images";
}

MemoryBreakdown MemoryBreakdown::collect() {
    MemoryBreakdown made;
    made.residentBytes = ::residentBytesNow();
    // The leading colons are needed: inside the struct the plain name is the field of the same
    // name, which cannot be called.
    made.peakResidentBytes = ::peakResidentBytes();
    made.textureBytes = engine::Texture2D::getLiveBytes();
    made.texturePeakBytes = engine::Texture2D::getPeakBytes();
    std::map<std::string, Owner> owners, pages;
    engine::Texture2D::forEachLive([&](const engine::Texture2D& texture) {
        ++made.textureCount;
        const std::string owner = ownerOf(texture.getPath());
        Owner& total = owners[owner];
        total.name = owner;
        total.bytes += texture.getPixelBytes();
        ++total.count;
        // Must stay the very text ownerOf returns. It also guarantees that the path begins with
        // "anims/", so cutting 6 characters below is within range. Textures of the same page add
        // up under one name.
        if (owner == "skeleton pages") {
            const std::string page = fromAssets(texture.getPath()).substr(6);
            Owner& one = pages[page];
            one.name = page;
            one.bytes += texture.getPixelBytes();
            ++one.count;
        }
    });
    made.textureOwners = biggestFirst(owners);
    made.largestSkeletonPages = biggestFirst(pages);
    // Cut only after sorting, so the five left are the biggest; with fewer pages the list stays as
    // it is.
    if (made.largestSkeletonPages.size() > 5) made.largestSkeletonPages.resize(5);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    made.textureCacheBytes = cache->getCachedBytes();
    made.textureCacheCount = cache->getTextureCount();
    made.skeletonBytes = SpineManager::_singleton->getCachedSkeletonBytes();
    made.skeletonCount = SpineManager::_singleton->getCachedSkeletonCount();
    made.atlasCount = SpineManager::_singleton->getCachedAtlasCount();
    made.soundBytes = engine::AudioEngine::getCachedBytes();
    made.soundCount = SoundUtils::getLoadedSounds().size();
    made.spriteFrameCount = engine::SpriteFrameCache::getInstance()->getSpriteFrameCount();
    engine::FontAtlasCache* fonts = engine::FontAtlasCache::getInstance();
    made.fontFaceCount = fonts->getAtlasCount();
    made.glyphPageCount = fonts->getPages().pageCount();
    made.glyphPageBytes = fonts->getPages().bytes();
    return made;
}

std::vector<std::string> MemoryBreakdown::lines() const {
    std::vector<std::string> out;
    out.push_back("resident " + megabytes(residentBytes) + ", at most " + megabytes(peakResidentBytes));
    out.push_back("textures " + megabytes(textureBytes) + " in " + std::to_string(textureCount) +
                  ", at most " + megabytes(texturePeakBytes));
    for (const Owner& owner : textureOwners) {
        out.push_back("  " + owner.name + ": " + megabytes(owner.bytes) + " in " +
                      std::to_string(owner.count));
    }
    if (!largestSkeletonPages.empty()) {
        std::string largest = "  largest skeleton pages:";
        for (const Owner& page : largestSkeletonPages)
            largest += " " + page.name + " " + megabytes(page.bytes) + ",";
        // Drops the comma after the last page. The list is not empty here, so the last character
        // is that comma and not the heading's colon.
        largest.pop_back();
        out.push_back(largest);
    }
    out.push_back("skeleton data " + megabytes(skeletonBytes) + " in " + std::to_string(skeletonCount) +
                  " skeletons on " + std::to_string(atlasCount) + " atlases");
    out.push_back("sounds " + megabytes(soundBytes) + " decoded, " + std::to_string(soundCount) + " loaded");
    out.push_back("caches: texture cache " + megabytes(textureCacheBytes) + " in " +
                  std::to_string(textureCacheCount) + ", " + std::to_string(spriteFrameCount) +
                  " sprite frames, " + std::to_string(fontFaceCount) + " font faces on " +
                  std::to_string(glyphPageCount) + " glyph pages (" + megabytes(glyphPageBytes) + ")");
    return out;
}
