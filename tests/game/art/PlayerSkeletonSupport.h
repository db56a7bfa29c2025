// What the player-skeleton tests share: the repo's assets as the resource root with a clean skeleton
// cache, the catalogue ids read from the shipped config files, and posing helpers.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "game/app/SpineManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextureCache.h"
#include "platform/skeleton/SkeletonNode.h"

namespace playerart {

inline const std::string kAssets = ArtAssets::root();

inline rapidjson::Document readJson(const std::string& relative) {
    std::ifstream in(kAssets + relative);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    EXPECT_FALSE(doc.HasParseError()) << relative;
    return doc;
}

// The item ids of one catalogue file ("bows.json", ...), in file order.
inline std::vector<std::string> catalogueIds(const std::string& file) {
    rapidjson::Document doc = readJson("configs/" + file);
    std::vector<std::string> ids;
    if (doc.IsObject() && doc.HasMember("config") && doc["config"].IsObject()) {
        for (const auto& item : doc["config"].GetObject()) ids.emplace_back(item.name.GetString());
    }
    EXPECT_FALSE(ids.empty()) << file;
    return ids;
}

// The shipped assets as the resource root and an empty skeleton cache, both put back afterwards.
class PlayerSkeletonTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _previousRoot = files->getResourceRoot();
        _previousSearch = files->getSearchPaths();
        files->setResourceRoot(kAssets);
        files->purgeCachedEntries();
        cache().clear();
    }
    void TearDown() override {
        // Nodes go before the data they point into: those on the scene with it, the rest with the pool.
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::MainThreadQueue::getInstance().drain();
        cache().clear();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_previousRoot);
        files->setSearchPaths(_previousSearch);
        files->purgeCachedEntries();
        engine::Director::getInstance()->reset();
    }
    static SpineManager& cache() { return ArtAssets::spine(); }

    skeleton::SkeletonNode* newPlayer() { return ArtAssets::newSkeleton("player"); }

private:
    std::string _previousRoot;
    std::vector<std::string> _previousSearch;
};

// The bow pose the way the game sets it: an idle (`under`, at `underTime` seconds) on track 0,
// "drag" on track 1 held still at share f.
inline void poseDrag(skeleton::SkeletonNode& node, float share, const std::string& under = "idle",
                     float underTime = 0.0f) {
    node.setAnimation(0, under, true)->setTrackTime(underTime);
    skeleton::TrackEntry* drag = node.setAnimation(1, "drag", false);
    ASSERT_NE(drag, nullptr);
    drag->setTimeScale(0.0f);
    drag->setTrackTime(share * drag->getAnimation().getDuration());
    node.update(0.0f);
}

// Plays `name` on track 0 to time t (seconds) and poses there.
inline void poseAt(skeleton::SkeletonNode& node, const std::string& name, float t, bool loop = false) {
    skeleton::TrackEntry* entry = node.setAnimation(0, name, loop);
    ASSERT_NE(entry, nullptr) << name;
    entry->setTrackTime(t);
    node.update(0.0f);
}

struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
    float centreY() const { return (minY + maxY) / 2; }
};

// The bounds of a slot's current bounding polygon in the skeleton's space (empty when none).
inline Box boundsOf(skeleton::SkeletonNode& node, const std::string& slotName) {
    Box box;
    skeleton::Slot* slot = node.findSlot(slotName);
    if (!slot) return box;
    for (const engine::Vec2& v : node.getBoundingBoxVertices(*slot)) {
        box.minX = std::min(box.minX, v.x);
        box.maxX = std::max(box.maxX, v.x);
        box.minY = std::min(box.minY, v.y);
        box.maxY = std::max(box.maxY, v.y);
    }
    return box;
}

}  // namespace playerart
