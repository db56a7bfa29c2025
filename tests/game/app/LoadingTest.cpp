#include "game/app/Loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/enemies/boss/BossSetup.h"
#include "game/stage/StageManager.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/support/LogCapture.h"
#include "tests/game/app/LoadingTestHarness.h"

namespace {

using Names = std::vector<std::string>;

// What a preload showed its progress callback, frame by frame, with repeats dropped.
struct Trace {
    // Only neighbouring repeats are dropped, so 0 comes back after each phase that has to wait.
    std::vector<int> states;
    std::vector<float> progress;
    int done = 0;
    int stateWhenDone = -1;
    Loading* loading = nullptr;
};

}  // namespace

class LoadingTest : public LoadingScene {
protected:
    // A preload of `type` on the scene, traced; run until done or `maxFrames`.
    Loading* start(LoadingType type, Trace& trace) {
        // Both callbacks hold trace by reference, so the Trace has to outlive every frame run
        // while the preload is alive.
        Loading* loading = Loading::create(
            type,
            [&trace] {
                ++trace.done;
                trace.stateWhenDone = trace.loading->getState();
            },
            [&trace] {
                const int state = trace.loading->getState();
                const float progress = trace.loading->getProgress();
                if (trace.states.empty() || trace.states.back() != state) trace.states.push_back(state);
                if (trace.progress.empty() || trace.progress.back() != progress)
                    trace.progress.push_back(progress);
            });
        EXPECT_NE(loading, nullptr);
        // Set before the node joins the scene: both callbacks read the preload through this
        // pointer and would dereference null without it.
        trace.loading = loading;
        if (loading) scene->addChild(loading);
        return loading;
    }
    // The state is also noted after each frame: a completion that arrives before the next update
    // would otherwise hide the waiting state.
    void runUntilDone(Trace& trace, int maxFrames = 60) {
        for (int i = 0; i < maxFrames && trace.done == 0; ++i) {
            frames(1);
            // back() needs a non-empty list, so the progress callback must have run by the end of
            // the first frame. The node stays on the scene after done, which keeps the last read
            // valid.
            if (trace.states.back() != trace.loading->getState())
                trace.states.push_back(trace.loading->getState());
        }
    }
    static void expectProgress(const std::vector<float>& seen, const std::vector<float>& expected) {
        // The size check guards the indexing below. A failed ASSERT leaves only this helper, and
        // the calling test carries on.
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "step " << i;
    }
};

TEST_F(LoadingTest, ListsCompleteImageNamesAddSheetImagesOnceAndShareCommonButNotItsSkeletons) {
    const Loading::ResourceLists& common = Loading::commonResources();
    const Loading::ResourceLists& menu = Loading::menuResources();
    const Loading::ResourceLists& game = Loading::gameResources();

    // ".png" before ".jpg" (backdrop has both), ".jpg" when it is the only one, empty for no file;
    // a sheet's bare name is an image too (icons has no image of that name).
    EXPECT_EQ(common.images, (Names{"images/backdrop.png", ""}));
    // The menu's own images come first and the two common ones follow; empty entries stay in the
    // list and later count as images.
    EXPECT_EQ(menu.images, (Names{"", "images/photo.jpg", "images/backdrop.png", ""}));
    // "images/hud" is both an image and a sheet of the battle: listed once.
    EXPECT_EQ(game.images, (Names{"images/hud.png", "images/backdrop.png", ""}));

    EXPECT_EQ(menu.plists, (Names{"images/icons.plist"}));
    EXPECT_EQ(game.plists, (Names{"images/hud.plist", "images/icons.plist"}));
    EXPECT_EQ(menu.sounds, (Names{"sound/tick.mp3"}));
    EXPECT_EQ(game.sounds, (Names{"sound/tick.mp3"}));
    EXPECT_EQ(common.spines, (Names{"gems"}));
    EXPECT_TRUE(menu.spines.empty()) << "common skeletons are shared with nobody";
    EXPECT_EQ(game.spines, (Names{"coin"}));
}

TEST_F(LoadingTest, BattlePreloadRunsImagesSoundsSkeletonsThenDoneWithItsProgress) {
    Trace trace;
    Loading* loading = start(LoadingType::Game, trace);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(LayerManager::getInstance()->getCurrentPackageName(), "UI/IngameScreen");
    EXPECT_EQ(loading->getType(), LoadingType::Game);
    runUntilDone(trace);

    EXPECT_EQ(trace.done, 1);
    // By the time done runs, the state has already gone from 4 back to 0.
    EXPECT_EQ(trace.stateWhenDone, 0);
    EXPECT_EQ(trace.states, (std::vector<int>{1, 0, 2, 0, 3, 0, 4, 0}));
    // Three images (one per frame), the sounds, the one battle skeleton.
    expectProgress(trace.progress, {0.0f, 0.4f / 3, 0.8f / 3, 0.4f, 0.7f, 1.0f});

    auto* sheets = engine::SpriteFrameCache::getInstance();
    EXPECT_NE(sheets->getSpriteFrameByName("hud_coin.png"), nullptr) << "the battle's own sheet";
    EXPECT_NE(sheets->getSpriteFrameByName("icon_bow.png"), nullptr) << "the common sheet";
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("images/backdrop.png"), nullptr);
    EXPECT_EQ(SoundUtils::getLoadedSounds().count("sound/tick.mp3"), 1u);
    EXPECT_EQ(SpineManager::_singleton->getCachedSkeletonCount(), 1u) << "coin only: gems is common";

    const size_t count = trace.progress.size();
    frames(10);
    EXPECT_EQ(trace.done, 1) << "done runs once";
    EXPECT_EQ(trace.progress.size(), count);
}

TEST_F(LoadingTest, MenuPreloadEmptiesTheCachesAndGoesOnPastImagesThatDoNotLoad) {
    auto* sheets = engine::SpriteFrameCache::getInstance();
    // Loads a sheet that the menu does not list, so its disappearance below shows that the caches
    // were emptied.
    sheets->addSpriteFramesWithFile("images/hud.plist");
    ASSERT_NE(sheets->getSpriteFrameByName("hud_coin.png"), nullptr);

    Trace trace;
    ASSERT_NE(start(LoadingType::Menu, trace), nullptr);
    runUntilDone(trace);

    EXPECT_EQ(trace.done, 1);
    // A missing name and an unreadable file still count; no skeletons: straight from 3 to 4.
    EXPECT_EQ(trace.states, (std::vector<int>{1, 0, 2, 0, 3, 4, 0}));
    // Four listed images share 0.4, so each adds 0.1 even if it fails. Sounds bring 0.7, and with
    // no skeletons the next value is 1.0.
    expectProgress(trace.progress, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.7f, 1.0f});
    EXPECT_EQ(sheets->getSpriteFrameByName("hud_coin.png"), nullptr) << "the battle's frames are gone";
    EXPECT_NE(sheets->getSpriteFrameByName("icon_bow.png"), nullptr);
    EXPECT_EQ(SpineManager::_singleton->getCachedSkeletonCount(), 0u);
}

TEST_F(LoadingTest, WithoutImagesTheImagePhaseEndsAtOnceAtFourTenths) {
    useRoot(fixtureRoot() + "noimages/", {fixtureRoot() + "noimages/", fixtureRoot()});
    Trace trace;
    Loading* loading = start(LoadingType::Game, trace);
    ASSERT_NE(loading, nullptr);
    frames(1);
    // With no image to wait for, a single frame gets through the image phase and leaves the sounds
    // as the next step.
    EXPECT_EQ(loading->getState(), 2);
    EXPECT_FLOAT_EQ(loading->getProgress(), 0.4f);

    runUntilDone(trace);
    EXPECT_EQ(trace.done, 1);
    // Both skeletons complete in the same frame's drain, so 0.85 is never shown.
    expectProgress(trace.progress, {0.0f, 0.4f, 0.7f, 1.0f});
    EXPECT_EQ(SpineManager::_singleton->getCachedSkeletonCount(), 2u);
}

TEST_F(LoadingTest, WithoutTheResourceFileEveryPhaseCompletesAndEndsAtOne) {
    // The temporary folder has no resource list, so there is nothing to load, yet the preload must
    // still reach done.
    useRoot(folder->dir());
    Trace trace;
    ASSERT_NE(start(LoadingType::Game, trace), nullptr);
    runUntilDone(trace);
    EXPECT_EQ(trace.done, 1);
    ASSERT_FALSE(trace.progress.empty());
    EXPECT_FLOAT_EQ(trace.progress.back(), 1.0f);
    EXPECT_TRUE(Loading::gameResources().images.empty());
}

TEST_F(LoadingTest, APreloadRemovedWhileItsSoundsAndSkeletonsLoadIgnoresTheirCompletions) {
    useRoot(fixtureRoot() + "noimages/", {fixtureRoot() + "noimages/", fixtureRoot()});
    for (int stopAfter : {2, 4}) {  // frames: sounds asked for; skeletons asked for
        SCOPED_TRACE(stopAfter);
        Loading::resetResourcesForTesting();
        Trace trace;
        Loading* loading = start(LoadingType::Game, trace);
        ASSERT_NE(loading, nullptr);
        frames(stopAfter);
        // The scene held the node, so from here on neither loading nor trace.loading may be used;
        // only the done counter is read.
        loading->removeFromParent();
        frames(5);  // the completions arrive after the node is gone
        EXPECT_EQ(trace.done, 0);
    }
}

TEST_F(LoadingTest, TheGamesListsNameFilesThatExistAndTheBattlePreloadLoadsEverySkeleton) {
    useRoot(assetsRoot(), {"anims", "images", "fonts", "sounds"});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const Loading::ResourceLists* lists : {&Loading::menuResources(), &Loading::gameResources()}) {
        // An empty name is how the lists record an image with no file. A missing asset has to be
        // caught here, because the preload itself goes on past it.
        for (const std::string& image : lists->images)
            EXPECT_FALSE(image.empty()) << "an image without a file";
        for (const std::string& plist : lists->plists) EXPECT_TRUE(files->isFileExist(plist)) << plist;
        for (const std::string& sound : lists->sounds) EXPECT_TRUE(files->isFileExist(sound)) << sound;
    }
    EXPECT_GE(Loading::gameResources().spines.size(), 31u) << "the player, ten enemies, twenty bosses";

    Trace trace;
    ASSERT_NE(start(LoadingType::Game, trace), nullptr);
    // The real lists are longer and images go one per frame, so the limit is raised from 60; the
    // loop still stops at done.
    runUntilDone(trace, 600);
    EXPECT_EQ(trace.done, 1);
    // The cache is compared with the list because reaching done does not by itself prove that each
    // skeleton loaded.
    EXPECT_EQ(SpineManager::_singleton->getCachedSkeletonCount(), Loading::gameResources().spines.size())
        << "every battle skeleton loaded";
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u) << "the battle sheet";
}

// A battle on a stage whose map is known preloads the skeletons and sounds of the bosses that map
// names (with their helpers) and no other boss's; the rest of the lists loads as before.
TEST_F(LoadingTest, ABattlePreloadsOnlyTheBossesItsMapNames) {
    useRoot(assetsRoot(), {"anims", "images", "fonts", "sounds"});
    StageManager* stages = StageManager::_singleton;
    stages->resetForTesting();
    stages->latestStage = 150;
    struct Case {
        int stageIndex;
        Names bosses;
        int bossNumber;  // of the boss whose own sounds come, 0 for none
    };
    // Each boss's own sounds: "sfx_boss<n>_..." (49 of them), not the warning every boss shares.
    auto bossSoundsOf = [](const Names& sounds) {
        Names own;
        for (const std::string& sound : sounds)
            if (sound.find("/sfx_boss") != std::string::npos && sound.find("/sfx_boss_") == std::string::npos)
                own.push_back(sound);
        return own;
    };
    const Names listedSounds = Loading::gameResources().sounds;
    ASSERT_EQ(bossSoundsOf(listedSounds).size(), 49u);
    for (const Case& c : {Case{117, {"boss_17", "boss_17_drone"}, 17},
                          Case{99, {"boss_19", "boss_19_trooper"}, 19}, Case{0, {}, 0}}) {
        SCOPED_TRACE(c.stageIndex);
        stages->setCurrentStageIndex(c.stageIndex);
        ASSERT_NE(stages->mapInfo, nullptr);
        Trace trace;
        Loading* loading = start(LoadingType::Game, trace);
        ASSERT_NE(loading, nullptr);
        Names bosses;
        size_t others = 0;
        for (const std::string& name : loading->skeletonsToLoad()) {
            if (name.rfind(Loading::kBossPrefix, 0) == 0) {
                bosses.push_back(name);
            } else {
                ++others;
            }
        }
        EXPECT_EQ(bosses, c.bosses);
        EXPECT_EQ(others + 22, Loading::gameResources().spines.size())
            << "twenty bosses and two helpers left out";
        const Names sounds = loading->soundsToLoad();
        const Names bossSounds = bossSoundsOf(sounds);
        EXPECT_EQ(sounds.size() - bossSounds.size(), listedSounds.size() - 49) << "every other sound comes";
        if (c.bossNumber == 0) {
            EXPECT_TRUE(bossSounds.empty());
        } else {
            // The sounds the boss asks for as it comes and dies are those preloaded.
            const std::string stem = "sound/ingame/" + BossSetup::soundStem(c.bossNumber);
            EXPECT_EQ(std::count(bossSounds.begin(), bossSounds.end(), stem + "_appear.mp3"), 1);
            EXPECT_EQ(std::count(bossSounds.begin(), bossSounds.end(), stem + "_die.mp3"), 1);
            for (const std::string& sound : bossSounds) EXPECT_EQ(sound.rfind(stem + "_", 0), 0u) << sound;
        }
        runUntilDone(trace, 600);
        EXPECT_EQ(trace.done, 1);
        EXPECT_EQ(SpineManager::_singleton->getCachedSkeletonCount(), others + c.bosses.size());
    }
    // The endless stages draw their map as the battle starts: every boss is preloaded.
    stages->currentStage = StageManager::kStageFileCount;
    Trace trace;
    Loading* endless = start(LoadingType::Game, trace);
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->skeletonsToLoad(), Loading::gameResources().spines);
    EXPECT_EQ(endless->soundsToLoad(), listedSounds);
    stages->resetForTesting();
}

// Between two preloads the skeletons both lists name stay loaded (no second read), the last
// group's images stay until the next preload even when a closed screen drops unused textures, and
// the textures of the group before go.
TEST_F(LoadingTest, APreloadKeepsWhatItLoadsAgainAndItsImagesUntilTheNextOne) {
    Trace first;
    ASSERT_NE(start(LoadingType::Game, first), nullptr);
    runUntilDone(first);
    const skeleton::SkeletonData* coin = SpineManager::_singleton->loadSkelData("coin", 1.0f);
    ASSERT_NE(coin, nullptr);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->removeUnusedTextures();  // as after a popup closes
    EXPECT_NE(textures->getTextureForKey("images/hud.png"), nullptr) << "preloaded, so kept";

    Trace again;
    ASSERT_NE(start(LoadingType::Game, again), nullptr);
    runUntilDone(again);
    EXPECT_EQ(SpineManager::_singleton->loadSkelData("coin", 1.0f), coin) << "kept, not read again";

    Trace menu;
    ASSERT_NE(start(LoadingType::Menu, menu), nullptr);
    runUntilDone(menu);
    EXPECT_EQ(SpineManager::_singleton->getCachedSkeletonCount(), 0u) << "the battle's coin is gone";
    EXPECT_EQ(textures->getTextureForKey("images/hud.png"), nullptr);
    textures->removeUnusedTextures();
    EXPECT_NE(textures->getTextureForKey("images/backdrop.png"), nullptr) << "the menu's own image";
}

// The preload lists may name only files inside the assets: others are refused, each with one line
// naming configs/resources.json, and the rest of the list still loads.
TEST_F(LoadingTest, EntriesThatLeaveTheAssetsAreRefusedWithOneLineEach) {
    useRoot(folder->dir());
    folder->write("images/ok.png", "");
    folder->write("configs/resources.json", R"({
        "common": {"images": ["images/ok", "../../../../etc/passwd"], "sounds": ["/etc/passwd", "sound/ok.mp3"]},
        "menu": {"plists": ["../../../etc/hosts"], "spines": ["../../../../etc/passwd", "coin"]},
        "game": {}})");
    LogCapture log;
    Loading::resetResourcesForTesting();
    const Loading::ResourceLists& common = Loading::commonResources();
    const Loading::ResourceLists& menu = Loading::menuResources();
    EXPECT_EQ(common.images, (Names{"images/ok.png"}));
    EXPECT_EQ(common.sounds, (Names{"sound/ok.mp3"}));
    EXPECT_TRUE(menu.plists.empty());
    EXPECT_EQ(menu.spines, (Names{"coin"}));
    ASSERT_EQ(log.count("LOADING"), 4u);
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.rfind("LOADING: configs/resources.json: \"", 0), 0u) << line;
        EXPECT_NE(line.find("lies outside the assets folder; refused"), std::string::npos) << line;
    }
}
