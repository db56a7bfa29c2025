// What the run's memory holds, read from the counters the engine and the game keep: resident
// memory (now and at its highest), textures by owner (UI packages, skeleton pages, glyph pages,
// images), skeleton data, decoded sounds and the caches. The autoplay logs it at its end, with the
// resident memory after the stages that close a band (20, 50, 100, 150, 200).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct MemoryBreakdown {
    struct Owner {
        std::string name;  // "UI package MainScreen", "skeleton pages", "glyph pages", ...
        size_t bytes = 0;  // pixels of its textures
        size_t count = 0;  // textures
    };

    size_t residentBytes = 0;      // the process's resident memory now
    size_t peakResidentBytes = 0;  // and the most it had
    size_t textureBytes = 0;       // pixels of every live texture
    size_t texturePeakBytes = 0;   // the most there were at any moment
    size_t textureCount = 0;
    std::vector<Owner> textureOwners;         // biggest first
    std::vector<Owner> largestSkeletonPages;  // by skeleton page image, the five biggest
    size_t textureCacheBytes = 0;
    size_t textureCacheCount = 0;
    size_t skeletonBytes = 0;
    size_t skeletonCount = 0;
    size_t atlasCount = 0;
    size_t soundBytes = 0;
    size_t soundCount = 0;
    size_t spriteFrameCount = 0;
    size_t fontFaceCount = 0;
    size_t glyphPageCount = 0;
    size_t glyphPageBytes = 0;

    // Reads every counter now (main thread).
    static MemoryBreakdown collect();
    // The owner a texture's path names: "UI package <name>" for "UI/<name>/...", "skeleton pages"
    // for "anims/...", "glyph pages", "grayscale copies" ("...#gray"), "images" for the rest of the
    // assets, "made in code" for a texture without a path.
    static std::string ownerOf(const std::string& path);
    // The lines the autoplay logs, without a tag.
    std::vector<std::string> lines() const;
};

// The process's resident memory now and at its highest (bytes; 0 where the system does not say).
size_t residentBytesNow();
size_t peakResidentBytes();
