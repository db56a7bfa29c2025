// The shipped art for one test: the resource root is the repository's assets/, the skeleton cache
// and the battle sheet start empty, and everything is put back when the object goes. Also loads
// one shipped skeleton the way every art test does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/SpineManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/skeleton/SkeletonNode.h"

class ArtAssets {
public:
    static constexpr const char* kSheet = "images/ingame.plist";

    ArtAssets() {
        engine::Director::getInstance()->reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _previousRoot = files->getResourceRoot();
        _previousSearch = files->getSearchPaths();
        files->setResourceRoot(root());
        files->setSearchPaths({});
        spine().clear();
        spine().load();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    }
    ~ArtAssets() {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance().clear();  // nodes go before the data they point into
        engine::MainThreadQueue::getInstance().drain();
        spine().clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_previousRoot);
        files->setSearchPaths(_previousSearch);
    }
    ArtAssets(const ArtAssets&) = delete;
    ArtAssets& operator=(const ArtAssets&) = delete;

    static std::string root() { return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"; }
    static SpineManager& spine() { return *Singleton<SpineManager>::_singleton; }

    // A fresh node of the shipped skeleton `name` at scale 1; the test fails (and gets null) when
    // it does not load.
    static skeleton::SkeletonNode* newSkeleton(const std::string& name) {
        skeleton::SkeletonNode* node = spine().newAnim(name, 1.0f);
        EXPECT_NE(node, nullptr) << "assets/anims/" << name << " does not load";
        return node;
    }

private:
    std::string _previousRoot;
    std::vector<std::string> _previousSearch;
};
