/*
 * Plays the reward popup through simulated time and checks its whole course: the reward animates,
 * flies to the matching wallet button, the wallet refresh event goes out and the popup leaves the
 * stack. The fixture loads a UI package and puts a plain layer named Below underneath, so a closed
 * popup shows as that layer being on top again. The tests cover both reward kinds, a run where no
 * skeleton can be found, and a run with a second package and the asset folders.
 */
#include "game/app/EffectScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIComponent.h"
#include "tests/game/app/LayerTestSupport.h"
#include "tests/game/app/LoadingTestHarness.h"

namespace {

// Counts wallet refreshes for as long as it lives. The destructor has to detach, because the event
// registry outlives it and would otherwise call a dead receiver.
struct WalletRefreshes : EventHandler {
    WalletRefreshes() { attachEvent(EventId::WALLET_REFRESH, *this); }
    ~WalletRefreshes() override { detachEvent(EventId::WALLET_REFRESH, *this); }
    void handleEvent(kel::Event*) override { ++count; }
    int count = 0;
};

}  // namespace

class EffectSceneTest : public LoadingScene {
protected:
    void SetUp() override {
        LoadingScene::SetUp();
        LayerManager::getInstance()->addFUIPackage("UI/Loading");
        TestLayer::Answers below;
        below.name = "Below";
        LayerManager::getInstance()->setLayer(TestLayer::create(below));
    }
    // The skeleton is expected as the first display child of "anim". Null means that nothing was
    // put there or that the child is of another type.
    static skeleton::SkeletonNode* rewardOf(EffectScene* effect) {
        ui::UIObject* anim = effect->getUIComponent()->getChild("anim");
        const auto& children = anim->getDisplayNode()->getChildren();
        return children.empty() ? nullptr : dynamic_cast<skeleton::SkeletonNode*>(children.front());
    }
    // The centre of a wallet button in world points.
    static engine::Vec2 centreOf(EffectScene* effect, const char* button) {
        ui::UIObject* object = effect->getUIComponent()->getChild(button);
        // Half the size is a point in the button's own space; a 100 by 40 button gives (50, 20).
        // World points are needed because the reward and the button sit under different parents.
        return object->getDisplayNode()->convertToWorldSpace(
            engine::Vec2(object->getWidth() * 0.5f, object->getHeight() * 0.5f));
    }
};

TEST_F(EffectSceneTest, TheRewardPlaysFliesToItsWalletButtonThenTheWalletRefreshesAndThePopupCloses) {
    for (int kind : {EffectScene::kGold, EffectScene::kGems}) {
        SCOPED_TRACE(kind);
        // Declared inside the loop so that the count starts from zero for either kind.
        WalletRefreshes refreshes;
        EffectScene* effect = EffectScene::create(kind);
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(effect->isBannerEnabled()) << "no advertising banner over the reward";
        LayerManager::getInstance()->pushLayer(effect);
        skeleton::SkeletonNode* reward = rewardOf(effect);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->getCurrent(0)->getAnimation().getName(), "animation");

        run(0.85f);  // "animation" (0.8 s) is over: the flight has begun
        ASSERT_NE(reward->getCurrent(0), nullptr);
        EXPECT_EQ(reward->getCurrent(0)->getAnimation().getName(), "animation2");
        // This ends about 0.05 s after the landing, inside the closing delay, so the reward rests
        // on the button while the popup is still open and no refresh has been sent.
        run(EffectScene::kFlySeconds);
        const engine::Vec2 landed = reward->getParent()->convertToWorldSpace(reward->getPosition());
        const engine::Vec2 target = centreOf(effect, kind == EffectScene::kGold ? "goldBtn" : "gemBtn");
        EXPECT_NEAR(landed.x, target.x, 0.5f);
        EXPECT_NEAR(landed.y, target.y, 0.5f);
        EXPECT_EQ(refreshes.count, 0);
        EXPECT_EQ(LayerManager::getInstance()->getTopLayer(), effect);

        run(EffectScene::kCloseDelaySeconds + 0.05f);
        EXPECT_EQ(refreshes.count, 1);
        EXPECT_EQ(LayerManager::getInstance()->getTopLayer()->getSceneName(), "Below");
        // A further second shows that the refresh is not repeated and that the popup took no other
        // layer with it.
        run(1.0f);
        EXPECT_EQ(refreshes.count, 1);
        EXPECT_EQ(LayerManager::getInstance()->getLayers().size(), 1u) << "only the effect went";
    }
}

TEST_F(EffectSceneTest, WithoutItsArtTheEffectStillRefreshesTheWalletAndCloses) {
    // Both steps matter: skeletons kept from an earlier load are dropped first, then the root
    // moves to a folder without any.
    SpineManager::_singleton->clear();
    useRoot(folder->dir());  // the package is already loaded; no skeleton file is found
    WalletRefreshes refreshes;
    EffectScene* effect = EffectScene::create(EffectScene::kGold);
    ASSERT_NE(effect, nullptr);
    LayerManager::getInstance()->pushLayer(effect);
    // Shorter than the 0.8 s animation, so without a skeleton the popup does not wait out the
    // usual course.
    run(0.3f);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(LayerManager::getInstance()->getTopLayer()->getSceneName(), "Below");
}

TEST_F(EffectSceneTest, OnTheBattlesPackageAndArtTheCoinsFlyToTheGoldButtonAndThePopupCloses) {
    useRoot(assetsRoot(), {"anims", "images", "fonts", "sounds"});
    LayerManager::getInstance()->addFUIPackage("UI/IngameScreen");
    WalletRefreshes refreshes;
    EffectScene* effect = EffectScene::create(EffectScene::kGold);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->getUIComponent(), nullptr) << "the effect's component";
    LayerManager::getInstance()->pushLayer(effect);
    skeleton::SkeletonNode* reward = rewardOf(effect);
    ASSERT_NE(reward, nullptr) << "the coin skeleton";
    // Taken before the loop, since the button belongs to the popup and cannot be asked once that
    // has closed.
    const engine::Vec2 target = centreOf(effect, "goldBtn");
    engine::Vec2 landed;  // where the coin was on the popup's last frame
    // The position is read before each frame because the frame that sends the refresh also closes
    // the popup. The limit of 300 frames makes a popup that never finishes fail the count below
    // instead of hanging the test.
    for (int i = 0; i < 300 && refreshes.count == 0; ++i) {
        landed = reward->getParent()->convertToWorldSpace(reward->getPosition());
        frames(1);
    }
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(LayerManager::getInstance()->getTopLayer()->getSceneName(), "Below");
    EXPECT_NEAR(landed.x, target.x, 0.5f);
    EXPECT_NEAR(landed.y, target.y, 0.5f);
}
