/*
 * Keeps one retained texture per full path and hands out pointers without giving the caller a
 * reference. Both ways of loading resolve the path, look it up, and on a miss decode an Image,
 * make a texture of it and store it through insert. The asynchronous way puts only the decoding in
 * the task and leaves the texture and the map to the completion. Removal gives up the cache's
 * reference, so a texture retained elsewhere lives on.
 */
#include "platform/engine/TextureCache.h"

#include <memory>
#include <vector>

#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

std::string TextureCache::keyFor(const std::string& path) const {
    if (path.empty()) return {};
    return FileUtils::getInstance()->fullPathForFilename(path);
}

// Call only when the path is not cached yet: an entry already there would be overwritten without a
// release. The retain is the cache's own hold, as createWithImage returns an autoreleased texture.
Texture2D* TextureCache::insert(const std::string& fullPath, Texture2D* texture) {
    texture->setPath(fullPath);
    texture->retain();
    _textures[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = keyFor(path);
    if (fullPath.empty()) {
        LOG_WARN("TEXTURE", "no image file '%s'", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = getTextureForKey(fullPath)) return cached;
    Image image;
    if (!image.initWithImageFile(fullPath)) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(image);
    return texture ? insert(fullPath, texture) : nullptr;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> done) {
    std::string fullPath = keyFor(path);
    // The decoded image travels from the loader thread to the completion in this shared record.
    struct Load {
        std::string fullPath;
        std::string requested;
        Image image;
        bool decoded = false;
    };
    // Owned by both the task and the completion, so the image lives until the later of them is
    // gone.
    auto load = std::make_shared<Load>();
    load->fullPath = fullPath;
    load->requested = path;
    bool needsDecode = !fullPath.empty() && !getTextureForKey(fullPath);
    std::function<void()> task;
    if (needsDecode) {
        task = [load] { load->decoded = load->image.initWithImageFile(load->fullPath); };
    } else {
        task = [] {};  // still queued, so this completion keeps its place in the order
    }
    auto complete = [this, load, done = std::move(done)] {
        Texture2D* texture = nullptr;
        if (load->fullPath.empty()) {
            LOG_WARN("TEXTURE", "no image file '%s'", load->requested.c_str());
        } else if ((texture = getTextureForKey(load->fullPath)) == nullptr && load->decoded) {
            // Reached only if the path is still not cached. When a file is requested twice before
            // the first completion, both requests decode it, but the second finds the first one's
            // texture and drops its own image.
            texture = Texture2D::createWithImage(load->image);
            if (texture) insert(load->fullPath, texture);
        }
        if (done) done(texture);
    };
    AsyncTaskPool::getInstance()->enqueue(AsyncTaskPool::TaskType::DEFAULT, std::move(task),
                                          std::move(complete));
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second;
    std::string fullPath = keyFor(key);
    // An unchanged path was already searched for above.
    if (fullPath.empty() || fullPath == key) return nullptr;
    found = _textures.find(fullPath);
    return found != _textures.end() ? found->second : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = _textures.find(key);
    // The key may be a short file name. An empty result matches nothing, since no texture is
    // stored under an empty path.
    if (found == _textures.end()) found = _textures.find(keyFor(key));
    if (found == _textures.end()) return;
    found->second->release();
    _textures.erase(found);
}

// Searches by pointer, one entry after another, because the map is keyed by path. A texture the
// cache does not hold is not released.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            texture->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference. A texture whose autorelease is still pending
        // counts higher and stays until a later call.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextureCache::getCachedBytes() const {
    size_t bytes = 0;
    // Grayscale copies are left out, so the sum can be lower than Texture2D::getLiveBytes.
    for (const auto& entry : _textures) bytes += entry.second->getPixelBytes();
    return bytes;
}

void TextureCache::removeAllTextures() {
    std::vector<Texture2D*> held;
    held.reserve(_textures.size());
    for (auto& entry : _textures) held.push_back(entry.second);
    // Emptied before the first release, so code run by a texture's destruction, such as a
    // renderer's callback, meets an empty cache and cannot disturb the loop.
    _textures.clear();
    for (Texture2D* texture : held) texture->release();
}

}  // namespace engine
