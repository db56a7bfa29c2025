// A picture ready to draw: RGBA8 pixels kept in memory (1 pixel = 1 point), a unique id for
// batching, a desaturated copy for grayed drawing, the slot a renderer keeps its upload in, and the
// run's count of the pixel bytes every live texture holds (now and at its highest).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    // What a renderer keeps for a texture: its uploaded copy, freed through `release(owner, handle)`
    // when the texture goes. `owner` tells renderers apart (a window and an off-screen one).
    struct RendererCopy {
        const void* owner = nullptr;
        void* handle = nullptr;
        uint64_t uploadedVersion = 0;
        void (*release)(const void* owner, void* handle) = nullptr;
    };

    // Autoreleased; null when the image is empty.
    static Texture2D* createWithImage(Image& image);
    // `rgba` is width * height * 4 bytes, rows top first. Autoreleased; null on a size mismatch.
    static Texture2D* createWithData(std::vector<uint8_t> rgba, int width, int height);
    ~Texture2D() override;

    bool initWithImage(Image& image);
    bool initWithData(std::vector<uint8_t> rgba, int width, int height);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // Points; the same numbers as the pixels.
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    // R, G, B, A per pixel, rows top first.
    const uint8_t* getPixels() const { return _pixels.data(); }
    // Unique across the run, never reused, for sorting and batching draws.
    uint64_t getId() const { return _id; }
    // Where the texture came from (its full path), empty for made-up ones.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Overwrites a block of pixels (glyph atlases grow this way); `rgba` is w * h * 4 bytes.
    // Renderers upload again when they see the version change.
    void updatePixels(int x, int y, int w, int h, const uint8_t* rgba);
    // Bumped by every change of the pixels.
    uint64_t getVersion() const { return _version; }

    // A desaturated copy (same size, same alpha), made on first request and owned by this texture.
    Texture2D* getGrayscale();

    // The renderer's slot (a cache beside the pixels, so renderers may fill it through a const
    // texture); setRendererCopy frees what was there first.
    const RendererCopy& getRendererCopy() const { return _rendererCopy; }
    void setRendererCopy(const RendererCopy& copy) const;
    // Frees the renderer's copy (if `owner` holds it) and empties the slot.
    void releaseRendererCopy(const void* owner) const;

    // Bytes of pixels this texture holds (width * height * 4), its grayscale copy not included.
    size_t getPixelBytes() const { return _pixels.size(); }

    // The pixel bytes of every texture alive in the process (grayscale copies and glyph pages
    // included), now and the most there was since the start or the last resetPeakBytes.
    static size_t getLiveBytes();
    static size_t getPeakBytes();
    static size_t getLiveCount();
    // Starts the peak again from the bytes alive now.
    static void resetPeakBytes();
    // Calls `visit` with every live texture, in no particular order (main thread: nothing may make
    // or drop a texture meanwhile).
    static void forEachLive(const std::function<void(const Texture2D&)>& visit);

private:
    Texture2D();
    // Moves the live count from the bytes held so far to `bytes`.
    void accountPixels(size_t bytes);

    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    uint64_t _id;
    uint64_t _version = 1;
    std::string _path;
    Texture2D* _grayscale = nullptr;  // owned
    mutable RendererCopy _rendererCopy;
    size_t _accountedBytes = 0;  // what this texture adds to the live count
};

}  // namespace engine
