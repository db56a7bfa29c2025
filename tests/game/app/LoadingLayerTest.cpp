/*
 * Runs the loading screen on a real layer stack and watches it from outside: its two bars, its
 * hint, the music and the callback given for the end. A Loading node inside the layer does the
 * preload, and the layer shows that node's progress and calls done once when it is finished. The
 * tests also cover the two awkward moments, a done that throws the loading screen itself away, and
 * another layer covering the screen while images are still on their way.
 */
#include "game/app/LoadingLayer.h"

#include <gtest/gtest.h>

#include "game/app/BaseLayer.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/SoundUtils.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIProgressBar.h"
#include "tests/game/app/LoadingTestHarness.h"

using LoadingLayerTest = LoadingScene;

TEST_F(LoadingLayerTest, BarsFollowThePreloadAndDoneRunsOnceWithTheMenuMusicFirst) {
    struct Case {
        LoadingType type;
        bool menuMusic;
    };
    for (const Case& c : {Case{LoadingType::Menu, true}, Case{LoadingType::Game, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SoundUtils::stopMusic();
        // Another tune plays first, so the last music seen inside done tells the two types apart:
        // the menu type has already switched to its own by then, the game type leaves this one
        // alone.
        SoundUtils::playMusic("sound/other.mp3", true);
        int done = 0;
        std::string musicAtDone;
        LoadingLayer* layer = LoadingLayer::create(c.type, [&] {
            ++done;
            musicAtDone = SoundUtils::getLastMusic();
        });
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->isBannerEnabled()) << "no advertising banner over a loading screen";
        // The test's own hold keeps the layer and its bars readable up to the pop; the release at
        // the end of the loop pairs with it.
        layer->retain();
        LayerManager::getInstance()->setLayer(layer);
        ASSERT_NE(layer->getUIComponent(), nullptr);
        auto* mainBar = layer->getUIComponent()->getChild<ui::UIProgressBar>("mainProgress");
        auto* subBar = layer->getUIComponent()->getChild<ui::UIProgressBar>("subProgress");
        // Two objects are called "arrow": this one on the screen and another inside the sub bar.
        // At the end they change places, this one appearing and the bar's own one hiding.
        ui::UIObject* hint = layer->getUIComponent()->getChild("arrow");
        ASSERT_NE(dynamic_cast<Loading*>(layer->getChildByName("loading")), nullptr);
        ASSERT_TRUE(mainBar && subBar && hint);
        EXPECT_FALSE(hint->isVisible());

        double last = 0.0;
        // The limit of 60 frames turns a preload that never ends into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 60 && done == 0; ++i) {
            frames(1);
            EXPECT_GE(subBar->getValue(), last) << "the bars never go back";
            EXPECT_DOUBLE_EQ(mainBar->getValue(), subBar->getValue());
            last = subBar->getValue();
        }
        EXPECT_EQ(done, 1);
        EXPECT_DOUBLE_EQ(mainBar->getValue(), 100.0);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_FALSE(subBar->getChild("arrow")->isVisible());
        EXPECT_EQ(musicAtDone, c.menuMusic ? "sound/BGM_Main Menu.mp3" : "sound/other.mp3");
        // More frames after the end must not call done a second time.
        frames(5);
        EXPECT_EQ(done, 1);
        LayerManager::getInstance()->popLayer();
        layer->release();
        Loading::resetResourcesForTesting();
    }
}

TEST_F(LoadingLayerTest, DoneThatReplacesTheStackDestroysTheLayerSafely) {
    int doneCalls = 0;
    // This callback is run by the very layer that its setLayer call removes, so that layer must
    // not be needed by anything that still runs after done. The new screen gets a null done, which
    // is accepted.
    LoadingLayer* layer = LoadingLayer::create(LoadingType::Game, [&] {
        ++doneCalls;
        LayerManager::getInstance()->setLayer(LoadingLayer::create(LoadingType::Menu, nullptr));
    });
    ASSERT_NE(layer, nullptr);
    LayerManager::getInstance()->setLayer(layer);
    frames(40);
    EXPECT_EQ(doneCalls, 1);
    ASSERT_NE(LayerManager::getInstance()->getTopLayer(), nullptr);
    // The old pointer is only compared, never followed, since its layer may be gone by now.
    EXPECT_NE(LayerManager::getInstance()->getTopLayer(), layer);
}

// A layer pushed over the loading screen while its images load (the screen stops under it).
class CoverLayer : public BaseLayer {
public:
    static CoverLayer* create() { return engine::createInitialised(new CoverLayer()); }
    std::string getSceneName() const override { return "EffectScene"; }
};

TEST_F(LoadingLayerTest, APreloadCoveredWhileItsImagesLoadFinishesOnceUncovered) {
    int done = 0;
    LoadingLayer* layer = LoadingLayer::create(LoadingType::Game, [&done] { ++done; });
    ASSERT_NE(layer, nullptr);
    LayerManager* layers = LayerManager::getInstance();
    layers->setLayer(layer);
    auto* loading = dynamic_cast<Loading*>(layer->getChildByName("loading"));
    ASSERT_NE(loading, nullptr);
    frames(1);  // the first image is asked for
    // State 0 is the wait for an answer, and images fill the progress up to 0.4, so anything below
    // that means the image phase is still open when the cover comes.
    ASSERT_EQ(loading->getState(), 0);
    ASSERT_LT(loading->getProgress(), 0.4f);

    layers->pushLayer(CoverLayer::create());
    ASSERT_FALSE(loading->isRunning());
    frames(10);  // the image completions arrive while the screen is covered
    EXPECT_EQ(done, 0) << "a covered screen does not move on";
    layers->popLayer();
    // Uncovered, the preload picks up where it stood and goes through its remaining phases to 1.0,
    // calling done a single time.
    frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(loading->getProgress(), 1.0f);
}
