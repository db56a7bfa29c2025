// The win and lose popups on the game's own package, skeletons and particle files: every child,
// skeleton and file they ask for is there (nothing is logged), the banner brings the screen in and
// the particles emit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/screens/LosePopup.h"
#include "game/screens/WinLoseScene.h"
#include "game/screens/WinPopup.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/support/LogCapture.h"
#include "platform/skeleton/SkeletonNode.h"

namespace results {
namespace {

class WinLosePopupAssetsTest : public WinLoseScene {
protected:
    void SetUp() override {
        WinLoseScene::SetUp();
        useGameAssets();
    }

    // What a real opening leaves: the particle systems that emit, and warnings of the popups' tags,
    // the skeletons, the particle files and the toolkit (fonts are the start screen's to register).
    struct Opening {
        int emittingParticles = 0;
        std::vector<std::string> warnings;
    };

    template <class Popup>
    Opening openAndRun(Popup* popup) {
        Opening result;
        EXPECT_NE(popup, nullptr);
        if (!popup) return result;
        layers()->pushLayer(popup);
        run(2.0f);
        for (engine::Node* child :
             popup->getUIComponent()->getChild("board")->getDisplayNode()->getChildren()) {
            auto* system = dynamic_cast<engine::ParticleSystem*>(child);
            if (system && system->getParticleCount() > 0) ++result.emittingParticles;
        }
        for (const std::string& line : _log.lines) {
            for (const char* tag : {"WIN", "LOSE", "SKELETON", "PARTICLE", "UI"}) {
                if (line.rfind(std::string(tag) + ": ", 0) == 0) result.warnings.push_back(line);
            }
        }
        return result;
    }

    LogCapture _log{engine::log::Level::Warn};
};

TEST_F(WinLosePopupAssetsTest, WinPopupFindsEverythingItNeeds) {
    playing(2, 2);
    WinPopup* popup = WinPopup::create(true, summary(25, 1));
    const Opening opening = openAndRun(popup);
    EXPECT_TRUE(opening.warnings.empty()) << ::testing::PrintToString(opening.warnings);
    EXPECT_EQ(opening.emittingParticles, 14);
    EXPECT_FLOAT_EQ(popup->getUIComponent()->getChild("screen")->getScaleX(), 1.0f);
    EXPECT_TRUE(screenChild(popup, "winText")->isVisible());
    EXPECT_EQ(textOf(popup, "levelText"), "3");
    ASSERT_NE(popup->getRewardSkeleton(), nullptr);
    EXPECT_NE(popup->getRewardSkeleton()->findAnimation("animation"), nullptr);
    EXPECT_NE(popup->getRewardSkeleton()->findAnimation("animation2"), nullptr);
}

TEST_F(WinLosePopupAssetsTest, LosePopupFindsEverythingItNeeds) {
    playing(2, 2);
    LosePopup* popup = LosePopup::create(summary(25, 1));
    const Opening opening = openAndRun(popup);
    EXPECT_TRUE(opening.warnings.empty()) << ::testing::PrintToString(opening.warnings);
    EXPECT_EQ(opening.emittingParticles, 4);
    EXPECT_FLOAT_EQ(popup->getUIComponent()->getChild("screen")->getScaleX(), 1.0f);
    EXPECT_TRUE(screenChild(popup, "loseText")->isVisible());
    EXPECT_NE(popup->getReplayHitArea(), nullptr);
    EXPECT_NE(popup->getArmoryHitArea(), nullptr);
    EXPECT_NE(popup->getRewardSkeleton(), nullptr);
}

// During the tutorial the home button glows under a ring and a pointing hand: a tap on it goes to
// the menu, on the win popup and on the lose popup alike. The ring and the hand show the way and
// never take the tap themselves.
class TutorialResultTapTest : public WinLosePopupAssetsTest {
protected:
    // A finger down and up at the middle of a child of the popup's screen (engine points). A way out
    // takes the popup away on the next frame.
    void tapScreenChild(BaseLayer* popup, const std::string& name) {
        ui::UIObject* button = screenChild(popup, name);
        ASSERT_NE(button, nullptr);
        const engine::Vec2 root =
            button->localToRoot({button->getWidth() / 2.0f, button->getHeight() / 2.0f});
        const engine::Vec2 at(root.x, 720.0f - root.y);
        engine::EventDispatcher* touches = director->getEventDispatcher();
        touches->dispatchTouchBegan(3, at);
        touches->dispatchTouchEnded(3, at);
    }
    // The home button lies under the tutorial's ring and hand.
    static void expectHintOver(BaseLayer* popup, const std::string& button) {
        ui::UIObject* home = screenChild(popup, button);
        ui::UIObject* ring = screenChild(popup, "tutorialRing");
        ASSERT_TRUE(home != nullptr && ring != nullptr);
        EXPECT_TRUE(ring->isDisplayed());
        const engine::Vec2 middle = home->localToRoot({home->getWidth() / 2.0f, home->getHeight() / 2.0f});
        const engine::Vec2 ringLow = ring->localToRoot({0.0f, 0.0f});
        const engine::Vec2 ringHigh = ring->localToRoot({ring->getWidth(), ring->getHeight()});
        EXPECT_TRUE(middle.x > ringLow.x && middle.x < ringHigh.x && middle.y > ringLow.y &&
                    middle.y < ringHigh.y)
            << "the ring marks the button";
    }
};

TEST_F(TutorialResultTapTest, TheHighlightedHomeButtonOfTheWinPopupLeadsToTheMenu) {
    playing(0, 0);
    setTutorialStep(3);
    WinPopup* popup = WinPopup::create(true, summary(25, 1));
    ASSERT_NE(popup, nullptr);
    layers()->pushLayer(popup);
    run(2.0f);
    ASSERT_TRUE(popup->isTutorialMode());
    expectHintOver(popup, "menuButton");
    tapScreenChild(popup, "menuButton");
    EXPECT_TRUE(popup->isLeaving()) << "the tap reached the home button";
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(), test_support::isBattleFinish), 1);
    frames(1);
    EXPECT_EQ(layers()->getTopLayer() == nullptr ? "" : layers()->getTopLayer()->getSceneName(), "LoadScene");
}

TEST_F(TutorialResultTapTest, TheHighlightedHomeButtonOfTheLosePopupLeadsToTheMenu) {
    playing(0, 0);
    setTutorialStep(3);
    LosePopup* popup = LosePopup::create(summary(25, 1));
    ASSERT_NE(popup, nullptr);
    layers()->pushLayer(popup);
    run(2.0f);
    ASSERT_TRUE(popup->isTutorialMode());
    expectHintOver(popup, "menuButton");
    tapScreenChild(popup, "menuButton");
    EXPECT_TRUE(popup->isLeaving()) << "the tap reached the home button";
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(), test_support::isBattleFinish), 1);
    frames(1);
    EXPECT_EQ(layers()->getTopLayer() == nullptr ? "" : layers()->getTopLayer()->getSceneName(), "LoadScene");
}

}  // namespace
}  // namespace results
