/*
 * Holds RGBA8 pixels in memory and keeps a process-wide tally of the live textures and their
 * bytes. Both factories end in initWithData, which checks the size, takes over the buffer and
 * books its bytes; the destructor takes them off again. Setting or updating the pixels raises the
 * version, so a renderer can tell that its upload is out of date. The tally is shared by all
 * instances and has its own lock, while the fields of a single texture have none.
 */
#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/engine/Image.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// Starts at 1, so no texture gets id 0; the atomic add keeps ids distinct even when threads create
// textures at the same moment.
std::atomic<uint64_t> nextTextureId{1};

// Every live texture and the bytes they hold. Textures are made on the main thread, but a test or
// a tool may make them anywhere: the book keeps its own lock.
struct LiveTextures {
    std::mutex mutex;
    std::unordered_set<const Texture2D*> textures;
    size_t bytes = 0;
    size_t peakBytes = 0;
};

LiveTextures& liveTextures() {
    static LiveTextures* live = new LiveTextures();  // outlives textures released at exit
    return *live;
}

}  // namespace

Texture2D::Texture2D() : _id(nextTextureId.fetch_add(1)) {
    LiveTextures& live = liveTextures();
    std::lock_guard<std::mutex> lock(live.mutex);
    // Registered before it has pixels: a texture whose init fails still counts as live, with 0
    // bytes, until it is destroyed.
    live.textures.insert(this);
}

Texture2D::~Texture2D() {
    releaseRendererCopy(_rendererCopy.owner);
    // Must come before the lock below: if this drops the last reference, the copy's own destructor
    // locks the same non-recursive mutex.
    if (_grayscale) _grayscale->release();
    LiveTextures& live = liveTextures();
    std::lock_guard<std::mutex> lock(live.mutex);
    live.bytes -= _accountedBytes;
    live.textures.erase(this);
}

// Replaces this texture's share instead of adding to it, so a second init is not counted twice.
// With 1000 bytes live, 400 of them from here, a call with 600 gives 1000 - 400 + 600 = 1200.
void Texture2D::accountPixels(size_t bytes) {
    LiveTextures& live = liveTextures();
    std::lock_guard<std::mutex> lock(live.mutex);
    live.bytes = live.bytes - _accountedBytes + bytes;
    _accountedBytes = bytes;
    live.peakBytes = std::max(live.peakBytes, live.bytes);
}

size_t Texture2D::getLiveBytes() {
    LiveTextures& live = liveTextures();
    std::lock_guard<std::mutex> lock(live.mutex);
    return live.bytes;
}

size_t Texture2D::getPeakBytes() {
    LiveTextures& live = liveTextures();
    std::lock_guard<std::mutex> lock(live.mutex);
    return live.peakBytes;
}

size_t Texture2D::getLiveCount() {
    LiveTextures& live = liveTextures();
    std::lock_guard<std::mutex> lock(live.mutex);
    return live.textures.size();
}

void Texture2D::resetPeakBytes() {
    LiveTextures& live = liveTextures();
    std::lock_guard<std::mutex> lock(live.mutex);
    live.peakBytes = live.bytes;
}

void Texture2D::forEachLive(const std::function<void(const Texture2D&)>& visit) {
    LiveTextures& live = liveTextures();
    std::vector<const Texture2D*> textures;
    {
        std::lock_guard<std::mutex> lock(live.mutex);
        textures.assign(live.textures.begin(), live.textures.end());
    }
    // Visited after the lock is gone, so `visit` may call getLiveBytes and the other counters
    // without deadlock.
    for (const Texture2D* texture : textures) visit(*texture);
}

Texture2D* Texture2D::createWithImage(Image& image) {
    return createInitialised(new Texture2D(), [&](Texture2D& t) { return t.initWithImage(image); });
}

Texture2D* Texture2D::createWithData(std::vector<uint8_t> rgba, int width, int height) {
    return createInitialised(new Texture2D(),
                             [&](Texture2D& t) { return t.initWithData(std::move(rgba), width, height); });
}

bool Texture2D::initWithImage(Image& image) {
    int width = image.getWidth(), height = image.getHeight();
    return initWithData(image.takeData(), width, height);
}

// On a mismatch nothing changes: pixels, size, version and tally stay as they were. A 2x3 picture
// must bring exactly 24 bytes.
bool Texture2D::initWithData(std::vector<uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        LOG_WARN("TEXTURE", "pixels of %dx%d do not match %zu bytes", width, height, rgba.size());
        return false;
    }
    _pixels = std::move(rgba);
    _width = width;
    _height = height;
    ++_version;
    accountPixels(_pixels.size());
    return true;
}

void Texture2D::updatePixels(int x, int y, int w, int h, const uint8_t* rgba) {
    assert(x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= _width && y + h <= _height);
    // Source rows lie w * 4 bytes apart but target rows _width * 4, hence one copy per row. In a
    // texture 8 wide, x = 2, y = 1 starts at byte (1 * 8 + 2) * 4 = 40.
    size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int row = 0; row < h; ++row) {
        uint8_t* target =
            _pixels.data() +
            (static_cast<size_t>(y + row) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
        std::memcpy(target, rgba + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    ++_version;
}

Texture2D* Texture2D::getGrayscale() {
    if (_grayscale) return _grayscale;
    std::vector<uint8_t> gray(_pixels.size());
    for (size_t i = 0; i + 3 < _pixels.size(); i += 4) {
        // Luma weights of the usual video standard, in integers (they sum to 256).
        unsigned luma = (77u * _pixels[i] + 150u * _pixels[i + 1] + 29u * _pixels[i + 2]) >> 8;
        // Always fits a byte: white gives 255 * 256 >> 8 = 255, pure red 77 * 255 >> 8 = 76.
        gray[i] = gray[i + 1] = gray[i + 2] = static_cast<uint8_t>(luma);
        gray[i + 3] = _pixels[i + 3];
    }
    _grayscale = new Texture2D();
    // Fails when this texture never got pixels (0x0); clearing the pointer lets a later call try
    // again.
    if (!_grayscale->initWithData(std::move(gray), _width, _height)) {
        _grayscale->release();
        _grayscale = nullptr;
        return nullptr;
    }
    if (!_path.empty()) _grayscale->setPath(_path + "#gray");
    return _grayscale;
}

void Texture2D::setRendererCopy(const RendererCopy& copy) const {
    // Storing the same handle again only updates the record, such as its uploadedVersion, and must
    // not free the upload still in use.
    if (_rendererCopy.handle && _rendererCopy.handle != copy.handle) releaseRendererCopy(_rendererCopy.owner);
    _rendererCopy = copy;
}

void Texture2D::releaseRendererCopy(const void* owner) const {
    if (_rendererCopy.owner != owner || !_rendererCopy.handle) return;
    RendererCopy copy = _rendererCopy;
    // Emptied before the callback runs, so a callback that gets back here finds no handle to free
    // a second time.
    _rendererCopy = RendererCopy();
    if (copy.release) copy.release(copy.owner, copy.handle);
}

}  // namespace engine
