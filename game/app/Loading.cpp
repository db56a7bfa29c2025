#include "game/app/Loading.h"

#include <algorithm>
#include <string>

#include <rapidjson/document.h>

#include "game/app/JSONParser.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/app/Utils.h"
#include "game/stage/StageManager.h"
#include "game/stage/TiledObjectGroup.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace {

struct ResourceFile {
    bool read = false;
    Loading::ResourceLists common;
    Loading::ResourceLists menu;
    Loading::ResourceLists game;
};

ResourceFile& resourceFile() {
    static ResourceFile file;
    return file;
}

// The texts of one list of a section; a name that would leave the assets is refused. `folder` is
// where the list's names are looked up ("anims/" for skeletons).
std::vector<std::string> stringsOf(const rapidjson::Value& section, const char* sectionName, const char* key,
                                   const char* folder = "") {
    std::vector<std::string> names;
    if (!section.HasMember(key) || !section[key].IsArray()) return names;
    for (const auto& item : section[key].GetArray()) {
        if (!item.IsString()) continue;
        std::string name(item.GetString(), item.GetStringLength());
        if (!engine::FileUtils::getInstance()->isInsideContent(folder + name)) {
            LOG_WARN("LOADING", "%s: \"%s\".%s entry '%s' lies outside the assets folder; refused",
                     Loading::kResourcesFile, sectionName, key, name.c_str());
            continue;
        }
        names.push_back(std::move(name));
    }
    return names;
}

void readSection(const rapidjson::Document& document, const char* key, Loading::ResourceLists& lists) {
    if (!document.HasMember(key) || !document[key].IsObject()) return;
    const rapidjson::Value& section = document[key];
    for (std::string name : stringsOf(section, key, "images")) {
        Utils::getFileName(name);
        lists.images.push_back(name);
    }
    for (const std::string& name : stringsOf(section, key, "plists")) {
        lists.plists.push_back(name + ".plist");
        // The sheet's own texture is loaded with the images, once.
        std::string image = name;
        Utils::getFileName(image);
        if (std::find(lists.images.begin(), lists.images.end(), image) == lists.images.end()) {
            lists.images.push_back(image);
        }
    }
    lists.sounds = stringsOf(section, key, "sounds");
    lists.spines = stringsOf(section, key, "spines", SpineManager::kFolder);
}

template <class T>
void append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

const ResourceFile& readResources() {
    ResourceFile& file = resourceFile();
    if (file.read) return file;
    file.read = true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(Loading::kResourcesFile)) {
        LOG_WARN("LOADING", "%s is missing; nothing is preloaded", Loading::kResourcesFile);
        return file;
    }
    rapidjson::Document document;
    if (!JSONParser::parseDocument(files->getStringFromFile(Loading::kResourcesFile), document,
                                   Loading::kResourcesFile) ||
        !document.IsObject()) {
        LOG_WARN("LOADING", "%s is not a JSON object; nothing is preloaded", Loading::kResourcesFile);
        return file;
    }
    readSection(document, "common", file.common);
    readSection(document, "menu", file.menu);
    readSection(document, "game", file.game);
    // Common skeletons are deliberately not shared: each screen group names the skeletons it shows.
    for (Loading::ResourceLists* lists : {&file.menu, &file.game}) {
        append(lists->images, file.common.images);
        append(lists->plists, file.common.plists);
        append(lists->sounds, file.common.sounds);
    }
    return file;
}

// The number of up to four digits written at `at` in `text`, or -1 when none is; `end` is where
// its digits stop.
int numberAt(const std::string& text, size_t at, size_t& end) {
    int number = 0;
    end = at;
    while (end < text.size() && end - at < 4 && text[end] >= '0' && text[end] <= '9') {
        number = number * 10 + (text[end] - '0');
        ++end;
    }
    return end == at ? -1 : number;
}

// The boss a boss's own sound belongs to ("sound/ingame/sfx_boss17_die.mp3": 17), or -1 for any
// other sound ("sfx_boss_warning" is every boss's).
int bossOfSound(const std::string& path) {
    static const std::string stem = "sfx_boss";
    const size_t slash = path.find_last_of('/');
    const size_t at = slash == std::string::npos ? 0 : slash + 1;
    if (path.compare(at, stem.size(), stem) != 0) return -1;
    size_t end = 0;
    const int number = numberAt(path, at + stem.size(), end);
    return end < path.size() && path[end] == '_' ? number : -1;
}

// The number of a boss's name ("boss_07": 7), or -1.
int bossNumber(const std::string& name) {
    size_t end = 0;
    return numberAt(name, std::char_traits<char>::length(Loading::kBossPrefix), end);
}

const char* packageFor(LoadingType type) {
    return type == LoadingType::Menu ? "UI/MainScreen" : "UI/IngameScreen";
}

}  // namespace

Loading* Loading::create(LoadingType type, std::function<void()> done, std::function<void()> progress) {
    Loading* loading = engine::createInitialised(new Loading(), [&](Loading& made) {
        made._type = type;
        made._doneCallback = std::move(done);
        made._progressCallback = std::move(progress);
        return made.init();
    });
    if (!loading) return nullptr;
    // Only types numbered 0 and 1 switch the package; any other keeps the current one. The switch
    // happens before any listed resource is loaded.
    if (static_cast<int>(type) < 2) LayerManager::getInstance()->addFUIPackage(packageFor(type));
    return loading;
}

Loading::~Loading() {
    *_alive = false;
}

void Loading::cleanup() {
    // Removed from its screen: completions that arrive later do nothing.
    *_alive = false;
    engine::Node::cleanup();
}

bool Loading::init() {
    if (!engine::Node::init()) return false;
    // Nothing is loaded yet: state 1 waits for the first update. Reading the lists here puts the
    // parsing in create, not in a frame.
    scheduleUpdate();
    readResources();
    return true;
}

const Loading::ResourceLists& Loading::menuResources() {
    return readResources().menu;
}

const Loading::ResourceLists& Loading::gameResources() {
    return readResources().game;
}

const Loading::ResourceLists& Loading::commonResources() {
    return readResources().common;
}

void Loading::resetResourcesForTesting() {
    resourceFile() = ResourceFile();
    releasePinnedImages();
}

const Loading::ResourceLists& Loading::section() const {
    return _type == LoadingType::Menu ? menuResources() : gameResources();
}

void Loading::update(float dt) {
    engine::Node::update(dt);
    // The callback may read the progress of the step that finished last frame.
    if (_progressCallback) _progressCallback();
    switch (_state) {
        case 1:
            // Cleared before the call, because a stage may set the next state before it returns:
            // an empty image list sets 2 inside startImages. Clearing afterwards would lose that
            // and halt the chain.
            _state = 0;
            startImages();
            break;
        case 2:
            _state = 0;
            startSounds();
            break;
        case 3:
            // No reset here: startSkeletons writes the state itself, 4 with nothing to load or 0
            // while tasks run.
            startSkeletons();
            break;
        case 4:
            _state = 0;
            finish();
            break;
        default:
            break;
    }
}

void Loading::startImages() {
    // What the screens before this one showed goes before this group's art comes in: skeletons no
    // node draws from and this group does not list (their atlases and page textures with them),
    // the last group's images, then every texture nothing else holds.
    _skeletons = skeletonsToLoad();
    const size_t skeletons = SpineManager::_singleton->removeUnused(_skeletons);
    LOG_DEBUG("LOADING", "%zu skeletons dropped, %zu kept", skeletons,
              SpineManager::_singleton->getCachedSkeletonCount());
    releasePinnedImages();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // Common sheets first, then the section's own (the section's list ends with the common ones,
    // which are not added twice).
    _plists = commonResources().plists;
    for (const std::string& plist : section().plists) {
        if (std::find(_plists.begin(), _plists.end(), plist) == _plists.end()) _plists.push_back(plist);
    }
    _images = section().images;
    _imagesLoaded = 0;
    loadNextImage();
}

void Loading::loadNextImage() {
    // Within the chain this is reached only with an empty list, since onImageLoaded asks for
    // another image only while some remain. The call moves on to the sheets.
    if (_imagesLoaded >= static_cast<int>(_images.size())) {
        onImageLoaded(nullptr);
        return;
    }
    // The node stays alive until its load completes, even when its screen goes first. The count
    // goes on while a layer covers the screen (the node is stopped then, not gone), and stops once
    // the node is removed.
    retain();
    std::shared_ptr<bool> alive = _alive;
    engine::TextureCache::getInstance()->addImageAsync(_images[static_cast<size_t>(_imagesLoaded)],
                                                       [this, alive](engine::Texture2D* texture) {
                                                           if (*alive) onImageLoaded(texture);
                                                           release();
                                                       });
}

void Loading::onImageLoaded(engine::Texture2D* texture) {
    // Kept until the next preload, so closing a screen (which drops the textures nothing holds)
    // never drops what this group preloaded. A failed load (null texture) counts too: the loop
    // goes on.
    if (texture) {
        texture->retain();
        pinnedImages().push_back(texture);
    }
    ++_imagesLoaded;
    const int total = static_cast<int>(_images.size());
    _progress = total == 0
                    ? 0.4f
                    : 0.4f * static_cast<float>(std::min(_imagesLoaded, total)) / static_cast<float>(total);
    if (_imagesLoaded < total) {
        loadNextImage();
        return;
    }
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& plist : _plists) frames->addSpriteFramesWithFile(plist);
    _state = 2;
}

void Loading::startSounds() {
    // Copied: unloading edits the set being walked.
    const std::vector<std::string> loaded(SoundUtils::getLoadedSounds().begin(),
                                          SoundUtils::getLoadedSounds().end());
    SoundUtils::unloadList(loaded);
    std::shared_ptr<bool> alive = _alive;
    SoundUtils::loadList(soundsToLoad(), [this, alive](float fraction) {
        if (!*alive) return;
        if (fraction >= 1.0f) {
            _state = 3;
            _progress = 0.7f;
        } else {
            _progress = 0.4f + 0.3f * fraction;
        }
    });
}

void Loading::startSkeletons() {
    const std::vector<std::string>& spines = _skeletons;
    if (spines.empty()) {
        _state = 4;
        _progress = 1.0f;
        return;
    }
    _state = 0;
    _skeletonsLoaded = 0;
    const int total = static_cast<int>(spines.size());
    std::shared_ptr<bool> alive = _alive;
    for (const std::string& name : spines) {
        engine::AsyncTaskPool::getInstance()->enqueue(
            engine::AsyncTaskPool::TaskType::IO,
            [name] {
                if (SpineManager::_singleton->loadSkelData(name, 1.0f) == nullptr) {
                    LOG_WARN("LOADING", "skeleton %s did not load", name.c_str());
                }
            },
            [this, alive, total] {
                if (!*alive) return;
                ++_skeletonsLoaded;
                _progress = 0.7f + 0.3f * static_cast<float>(_skeletonsLoaded) / static_cast<float>(total);
                if (_skeletonsLoaded == total) {
                    _state = 4;
                    _progress = 1.0f;
                }
            });
    }
}

std::vector<engine::Texture2D*>& Loading::pinnedImages() {
    static std::vector<engine::Texture2D*> pinned;
    return pinned;
}

void Loading::releasePinnedImages() {
    std::vector<engine::Texture2D*> pinned;
    pinned.swap(pinnedImages());
    for (engine::Texture2D* texture : pinned) texture->release();
}

bool Loading::mapBosses(std::vector<std::string>& bosses) const {
    if (_type != LoadingType::Game) return false;
    const StageManager* stages = StageManager::_singleton;
    if (stages->currentStage < 0 || stages->currentStage >= StageManager::kStageFileCount ||
        stages->mapInfo == nullptr || stages->mapFile != StageManager::stageFilePath(stages->currentStage)) {
        return false;
    }
    for (const TiledObjectGroup* group : stages->mapInfo->objectGroups) {
        for (const engine::Value& value : group->objects) {
            if (value.getType() != engine::Value::Type::MAP) continue;
            const std::string name = Utils::getString(value.asValueMap(), "name");
            if (name.rfind(kBossPrefix, 0) == 0) bosses.push_back(name);
        }
    }
    return true;
}

std::vector<std::string> Loading::skeletonsToLoad() const {
    const std::vector<std::string>& listed = section().spines;
    // A battle shows the bosses its map names and no other: of the twenty bosses' skeletons (and
    // their helpers, "boss_17_drone"), only those of the coming stage's bosses are preloaded. A
    // map not known in advance (the endless stages draw theirs as the battle starts) takes all.
    std::vector<std::string> bosses;
    if (!mapBosses(bosses)) return listed;
    std::vector<std::string> wanted;
    for (const std::string& skeleton : listed) {
        bool keep = skeleton.rfind(kBossPrefix, 0) != 0;
        for (const std::string& boss : bosses) {
            keep = keep || skeleton == boss || skeleton.rfind(boss + "_", 0) == 0;
        }
        if (keep) wanted.push_back(skeleton);
    }
    return wanted;
}

std::vector<std::string> Loading::soundsToLoad() const {
    const std::vector<std::string>& listed = section().sounds;
    std::vector<std::string> bosses;
    if (!mapBosses(bosses)) return listed;
    std::vector<int> numbers;
    for (const std::string& boss : bosses) numbers.push_back(bossNumber(boss));
    std::vector<std::string> wanted;
    for (const std::string& sound : listed) {
        const int boss = bossOfSound(sound);
        if (boss < 0 || std::find(numbers.begin(), numbers.end(), boss) != numbers.end())
            wanted.push_back(sound);
    }
    return wanted;
}

void Loading::finish() {
    if (!_doneCallback) return;
    // The callback runs from the scheduler, not inside update, so it may remove this node without
    // pulling it from under that call. Clean-up before then drops the schedule and the callback
    // never runs.
    scheduleOnce(
        [this](float) {
            // A copy: the callback usually replaces the stack, which destroys this node.
            std::function<void()> done = _doneCallback;
            done();
        },
        0.0f, "doneCallback");
}
