/*
 * Turns a skeleton name into shared data: the parameters give the atlas name, the atlas is found
 * or read, and the skeleton is read through that atlas. Both caches own their objects and hand out
 * raw pointers, which hold only until removeUnused or clear erases the entry. One mutex guards the
 * three maps but is released while atlas and skeleton files are read, so two threads may read the
 * same file and the later result is discarded. Names resolved before load has run fall back to
 * themselves.
 */
#include "game/app/SpineManager.h"

#include <algorithm>
#include <cstdio>

#include "game/app/JSONParser.h"
#include "game/app/Utils.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/TextureCache.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

engine::Texture2D* loadPageTexture(const std::string& path) {
    return engine::TextureCache::getInstance()->addImage(path);
}

}  // namespace

SpineManager SpineManager::_instance;

// The constructing thread counts as the main thread from here on; onMainThread compares against it
// to decide where textures are made.
SpineManager::SpineManager() : _mainThread(std::this_thread::get_id()) {}

void SpineManager::load() {
    std::lock_guard<std::mutex> lock(_mutex);
    // A filled map means the list was read. A file that gave no usable entry leaves the map empty,
    // so the next call reads it again.
    if (!_skelParams.empty()) return;
    const engine::Value list = JSONParser::valueFromFile("configs/skel-params.json");
    if (list.getType() != engine::Value::Type::VECTOR) {
        LOG_WARN("SKELETON",
                 "configs/skel-params.json: no list of skeletons; every skeleton uses its own atlas");
        return;
    }
    for (const engine::Value& entry : list.asValueVector()) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const std::string name = Utils::getString(entry.asValueMap(), "name");
        if (name.empty()) continue;
        const std::string atlasName = Utils::getString(entry.asValueMap(), "atlasName", name);
        if (!engine::FileUtils::getInstance()->isInsideContent(kFolder + atlasName)) {
            LOG_WARN("SKELETON",
                     "configs/skel-params.json: atlas '%s' of '%s' lies outside the assets folder; refused",
                     atlasName.c_str(), name.c_str());
            // A refused entry stays out of the map, so its skeleton falls back to an atlas of its
            // own name.
            continue;
        }
        // When a name is listed twice, the later entry replaces the earlier one.
        _skelParams[name] = atlasName;
    }
}

std::string SpineManager::getAtlasName(const std::string& name) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return getAtlasNameLocked(name);
}

// Kept apart from getAtlasName because std::mutex is not recursive: loadSkelData needs the name
// while it already holds the lock.
std::string SpineManager::getAtlasNameLocked(const std::string& name) const {
    auto it = _skelParams.find(name);
    return it == _skelParams.end() ? name : it->second;
}

std::string SpineManager::cacheKey(const std::string& name, float scale) {
    // Room enough for the longest finite float: 39 digits, a sign, the point, six decimals and the
    // terminator take 48.
    char number[64];
    std::snprintf(number, sizeof number, "%f", static_cast<double>(scale));
    return name + "_" + number;
}

// The cache goes by atlas name, not skeleton name, so skeletons whose entries name the same atlas
// share one object.
skeleton::Atlas* SpineManager::loadSkelAtlas(const std::string& name) {
    const std::string atlasName = getAtlasName(name);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _atlasCache.find(atlasName);
        if (it != _atlasCache.end()) return it->second.get();
    }
    std::unique_ptr<skeleton::Atlas> loaded = skeleton::Atlas::loadFile(kFolder + atlasName + ".atlas");
    if (!loaded) return nullptr;
    skeleton::Atlas* atlas = nullptr;
    bool inserted = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // emplace leaves an existing entry alone. If another thread stored this atlas first, its
        // object is returned and the copy read here is freed.
        auto [it, fresh] = _atlasCache.emplace(atlasName, std::move(loaded));
        atlas = it->second.get();
        inserted = fresh;
    }
    // Only the call that stored the atlas arranges its textures; otherwise two racing calls would
    // load the pages twice.
    if (inserted) {
        // Textures belong to the main thread: made at once there, or at the main thread's next
        // drain when the loading screen's task reads the atlas (before that task's completion runs).
        if (onMainThread()) {
            atlas->loadTextures(loadPageTexture);
        } else {
            // Found again by name: the cache may have dropped the atlas before the drain.
            engine::MainThreadQueue::getInstance().post([this, atlasName] {
                skeleton::Atlas* pending = nullptr;
                {
                    std::lock_guard<std::mutex> lock(_mutex);
                    auto found = _atlasCache.find(atlasName);
                    if (found != _atlasCache.end()) pending = found->second.get();
                }
                // Used after the lock is released: this runs on the main thread, as does
                // removeUnused, so the atlas cannot be dropped in between.
                if (pending) pending->loadTextures(loadPageTexture);
            });
        }
    }
    return atlas;
}

skeleton::SkeletonData* SpineManager::loadSkelData(const std::string& name, float scale) {
    // Counted while it runs: the atlas it reads through must stay.
    _loadsInFlight.fetch_add(1);
    // Lowers the count on every return path. Declared before the other locals, it is destroyed
    // last, so the count falls only after the result is in the cache.
    struct Done {
        std::atomic<int>& count;
        ~Done() { count.fetch_sub(1); }
    } done{_loadsInFlight};
    // Names come from the configs too: one that leaves the assets is never opened.
    if (!engine::FileUtils::getInstance()->isInsideContent(kFolder + name)) {
        LOG_WARN("SKELETON", "skeleton '%s' lies outside the assets folder; refused", name.c_str());
        return nullptr;
    }
    const std::string key = cacheKey(name, scale);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _skeletonCache.find(key);
        if (it != _skeletonCache.end()) return it->second.data.get();
    }
    // Without its atlas a skeleton does not load (the atlas reader has said which file failed).
    skeleton::Atlas* atlas = loadSkelAtlas(name);
    if (!atlas) return nullptr;
    skeleton::SkeletonJson reader(atlas, scale);
    const std::string base = kFolder + name;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The choice rests on whether the .skel file exists, not on whether it reads well: one that
    // fails to read gives null without trying the .json.
    std::unique_ptr<skeleton::SkeletonData> loaded = files->isFileExist(base + ".skel")
                                                         ? reader.readSkelFile(base + ".skel")
                                                         : reader.readJsonFile(base + ".json");
    if (!loaded) return nullptr;
    std::lock_guard<std::mutex> lock(_mutex);
    // Another thread may have read the same skeleton meanwhile: the first one kept wins.
    return _skeletonCache.emplace(key, CachedSkeleton{std::move(loaded), name, getAtlasNameLocked(name)})
        .first->second.data.get();
}

skeleton::SkeletonNode* SpineManager::newAnim(const std::string& name, float scale) {
    return skeleton::SkeletonNode::create(loadSkelData(name, scale));
}

size_t SpineManager::getCachedSkeletonCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _skeletonCache.size();
}

size_t SpineManager::getCachedAtlasCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _atlasCache.size();
}

size_t SpineManager::getCachedSkeletonBytes() const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t bytes = 0;
    for (const auto& entry : _skeletonCache) bytes += entry.second.data->footprintBytes();
    return bytes;
}

// Holding the lock throughout also covers a load that starts after the count was checked: its
// first look at the maps waits until the erasing is over.
size_t SpineManager::removeUnused(const std::vector<std::string>& keep) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_loadsInFlight.load() > 0) return 0;  // a loader thread reads through an atlas; next time
    size_t dropped = 0;
    for (auto it = _skeletonCache.begin(); it != _skeletonCache.end();) {
        // The comparison uses the plain name, so one entry in keep saves that skeleton at every
        // scale it is cached at.
        const bool kept = it->second.data->getUserCount() > 0 ||
                          std::find(keep.begin(), keep.end(), it->second.name) != keep.end();
        if (kept) {
            ++it;
        } else {
            it = _skeletonCache.erase(it);
            ++dropped;
        }
    }
    // Region attachments point into their atlas: an atlas goes only with the last skeleton on it.
    for (auto it = _atlasCache.begin(); it != _atlasCache.end();) {
        bool used = false;
        // Runs after the skeletons were dropped, so an atlas whose last skeleton went above goes
        // in the same pass. With two skeletons on one atlas, it stays while either is cached.
        for (const auto& entry : _skeletonCache) used = used || entry.second.atlasName == it->first;
        it = used ? std::next(it) : _atlasCache.erase(it);
    }
    return dropped;
}

void SpineManager::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _skelParams.clear();
    // Skeletons go before the atlases because their attachments point into them.
    _skeletonCache.clear();
    _atlasCache.clear();
    skeleton::AnimationState::purgeSpareEntries();
}
