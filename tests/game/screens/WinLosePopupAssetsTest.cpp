// The win and lose popups on the game's own package, skeletons and particle files: every child,
// skeleton and file they ask for is there (nothing is logged), the banner brings the screen in and
// the particles emit.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/LosePopup.h"
#include "game/screens/WinLoseScene.h"
#include "game/screens/WinPopup.h"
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

}  // namespace
}  // namespace results
