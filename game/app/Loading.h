// The preloader: drops what the screens before it loaded (skeletons nobody draws from, textures,
// sprite frames, sounds), then loads the images, sprite sheets, sounds and skeletons of the menu or
// of the battle listed in configs/resources.json (of the bosses, only the coming stage's), keeps
// the images until the next preload, reports a progress from 0 to 1 each frame, and calls its done
// function once everything is in.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/LoadingType.h"
#include "platform/engine/Node.h"

namespace engine {
class Texture2D;
}

class Loading : public engine::Node {
public:
    // The lists of one section of configs/resources.json, as read.
    struct ResourceLists {
        std::vector<std::string> images;  // with their extension, "" when no file exists
        std::vector<std::string> plists;  // "<name>.plist"
        std::vector<std::string> sounds;
        std::vector<std::string> spines;
    };

    // Makes the type's UI package current ("UI/MainScreen" or "UI/IngameScreen"). Null when init fails.
    static Loading* create(LoadingType type, std::function<void()> done, std::function<void()> progress);

    bool init() override;
    void update(float dt) override;
    void cleanup() override;
    void loadNextImage();
    void onImageLoaded(engine::Texture2D* texture);

    float getProgress() const { return _progress; }
    int getState() const { return _state; }
    LoadingType getType() const { return _type; }

    // The lists read from configs/resources.json (once per process; "common" already appended).
    static const ResourceLists& menuResources();
    static const ResourceLists& gameResources();
    // The "common" section alone (its sheets lead the sprite-sheet list of every preload).
    static const ResourceLists& commonResources();
    // Forgets the lists so the next Loading reads the file again, and lets go of the images the
    // last preload kept (tests).
    static void resetResourcesForTesting();

    // The skeletons this preload loads: its section's list, for a battle without the bosses its
    // stage's map does not name (skeletons whose names begin with kBossPrefix).
    std::vector<std::string> skeletonsToLoad() const;
    static constexpr const char* kBossPrefix = "boss_";
    // The sounds this preload decodes: its section's list, for a battle without the bosses' own
    // sounds ("sfx_boss<number>_...") of the bosses its stage's map does not name. A decoded
    // sound holds its whole wave, and the twenty bosses' sounds are most of a battle's.
    std::vector<std::string> soundsToLoad() const;

    // The file the lists come from.
    static constexpr const char* kResourcesFile = "configs/resources.json";

    ~Loading() override;

private:
    Loading() = default;
    void startImages();
    void startSounds();
    void startSkeletons();
    void finish();
    const ResourceLists& section() const;
    // The bosses the coming stage's map names ("boss_17"); false when every boss may come (the
    // menu, or a stage whose map is drawn as its battle starts).
    bool mapBosses(std::vector<std::string>& bosses) const;
    // The images the last preload loaded, retained until the next one starts.
    static std::vector<engine::Texture2D*>& pinnedImages();
    static void releasePinnedImages();

    std::function<void()> _progressCallback;
    std::function<void()> _doneCallback;
    LoadingType _type = LoadingType::Menu;
    int _state = 1;
    float _progress = 0.0f;
    int _imagesLoaded = 0;
    int _skeletonsLoaded = 0;
    std::vector<std::string> _images;
    std::vector<std::string> _plists;
    std::vector<std::string> _skeletons;  // what startSkeletons loads
    // Cleared when the node is removed or goes: completions that arrive later do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
