// The textures of the run, one per image file (keyed by full path), and their loading: at once on
// the main thread, or decoded on the loader thread and completed on the main thread in request order.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

class TextureCache {
public:
    // The one cache of the process. Main thread only (except its own loader work).
    static TextureCache* getInstance();

    // The texture of an image file (search paths apply), decoded on first ask and kept. Null,
    // with one log line, when the file is missing or bad.
    Texture2D* addImage(const std::string& path);
    // Decodes on the loader thread (AsyncTaskPool's DEFAULT worker) and calls `done` on the main
    // thread at a later frame, with the texture or null. Completions come in request order, also
    // for images already cached. With AsyncTaskPool::setSynchronous(true) the decode happens at
    // once and `done` still waits for the next drain of the main-thread queue.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> done);

    // The cached texture of a file name or full path, or null; never loads.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops every texture nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // Bytes of pixels of the textures the cache holds (others may hold them too).
    size_t getCachedBytes() const;

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    Texture2D* insert(const std::string& fullPath, Texture2D* texture);

    std::unordered_map<std::string, Texture2D*> _textures;  // retained, by full path
};

}  // namespace engine
