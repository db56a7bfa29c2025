// The skeleton cache: every skeleton the game shows is asked for here by name. Reads which atlas
// each skeleton uses from "configs/skel-params.json", loads atlases and skeleton data once (per
// scale) and keeps them until a loading screen drops those no skeleton node draws from, and makes
// skeleton nodes over them. The loading screen fills it from the task pool while the main thread
// runs; page textures are always made on the main thread. One static instance, reached as
// Singleton<SpineManager>::_singleton.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "game/app/Singleton.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonNode.h"

class SpineManager : public Singleton<SpineManager> {
public:
    // The folder, under the search paths, of skeleton and atlas files.
    static constexpr const char* kFolder = "anims/";

    // Reads "configs/skel-params.json" (a list of {"name", "atlasName"}; the atlas name is the name
    // itself when absent) when nothing is read yet. Start-up, main thread.
    void load();
    // The atlas a skeleton uses: its entry in the parameters, else its own name.
    std::string getAtlasName(const std::string& name) const;

    // The atlas for skeleton `name` ("anims/<atlas name>.atlas"), cached; null when it does not load.
    skeleton::Atlas* loadSkelAtlas(const std::string& name);
    // The skeleton data at that scale, cached under cacheKey(name, scale): "anims/<name>.skel" when
    // that file exists, else "anims/<name>.json". Null when it does not load; nothing is cached then,
    // so a later call tries again. Callable from the task pool's thread.
    skeleton::SkeletonData* loadSkelData(const std::string& name, float scale);
    // A new node over the cached data (the node does not own it), autoreleased; null when the data
    // does not load. Main thread.
    skeleton::SkeletonNode* newAnim(const std::string& name, float scale = 1.0f);

    // The cache key: the name, '_' and the scale with six decimals ("archer_1.000000").
    static std::string cacheKey(const std::string& name, float scale);
    size_t getCachedSkeletonCount() const;
    size_t getCachedAtlasCount() const;
    // Bytes the cached skeleton data takes (their page textures are counted with the textures).
    size_t getCachedSkeletonBytes() const;

    // Drops the skeleton data no skeleton node draws from, unless its name is in `keep` (what the
    // coming screens load again), then the atlases no cached skeleton uses (their page textures go
    // once nothing else holds them). Main thread; while a load of the task pool is in flight
    // nothing goes. Returns how many skeletons went.
    size_t removeUnused(const std::vector<std::string>& keep = {});
    // Forgets everything (parameters, skeletons, atlases). Only for tests: nodes made earlier point
    // into what this frees.
    void clear();

private:
    SpineManager();
    ~SpineManager() override = default;
    bool onMainThread() const { return std::this_thread::get_id() == _mainThread; }
    std::string getAtlasNameLocked(const std::string& name) const;  // with _mutex held

    static SpineManager _instance;

    // The loading screen's task thread fills the caches while the main thread may read them: every
    // access to the maps holds the lock, file reading does not (the first result to arrive is kept).
    mutable std::mutex _mutex;
    std::thread::id _mainThread;  // the thread of static initialisation
    std::unordered_map<std::string, std::string> _skelParams;
    struct CachedSkeleton {
        std::unique_ptr<skeleton::SkeletonData> data;
        std::string name;       // as asked for, without the scale
        std::string atlasName;  // the key of its atlas in _atlasCache
    };
    std::map<std::string, CachedSkeleton> _skeletonCache;
    std::map<std::string, std::unique_ptr<skeleton::Atlas>> _atlasCache;
    std::atomic<int> _loadsInFlight{0};  // loadSkelData calls running now
};
