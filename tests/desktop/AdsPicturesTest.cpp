// The desktop advertisements as a player meets them, drawn by the software rasteriser over a real
// battle: the banner strip under the revive offer, the rewarded video the offer's video button
// plays, mid-countdown, and the interstitial the lose popup opens with after the revive is declined.
// With QUIVERLINE_SCREENSHOT_DIR set the frames are kept there as ads_*.png (docs/screenshots/ads_*.png
// are made that way); the pixels and the states are checked always.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/AdBannerStrip.h"
#include "desktop/AdCard.h"
#include "desktop/DesktopAdScreen.h"
#include "desktop/DesktopAds.h"
#include "game/app/LanguageManager.h"
#include "game/screens/DieOutPopup.h"
#include "game/services/AdsBridge.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"
#include "tests/game/art/PictureSheet.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using java::DesktopAdmobHelper;

// Stage 6, as the battle pictures: a goblin scout whose arrows bring a standing player down.
constexpr int kStage = 5;

bool switchOn() {
    return true;
}

class AdsPictures : public battle_layer::BattleLayerScene {
protected:
    AdsPictures() { fixtures = false; }

    void SetUp() override {
        BattleLayerScene::SetUp();
        ui::UIPackage::removeAllPackages();
        layers()->addFUIPackage("UI/IngameScreen");
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        ui::UISettings::setButtonSound("ui://MainScreen/BGM_Main Menu.mp3");
        LanguageManager::_singleton->load();
        // Advertising as the desktop start-up brings it up, loaded before the battle.
        kelvra::admob::setSwitchForTesting(&switchOn);
        ads = std::make_unique<DesktopAds>(true);
        kelvra::admob::init();
        run(1.0f);
        ASSERT_TRUE(kelvra::admob::hasRewarded(0) && kelvra::admob::hasRewarded(1));
        StageManager* stages = StageManager::_singleton;
        stages->currentStage = kStage;
        stages->latestStage = kStage;
        stages->mapFile.clear();
        battle = startBattle();
        ASSERT_NE(battle, nullptr);
    }
    void TearDown() override {
        ads.reset();
        BattleLayerScene::TearDown();
        ui::UIPackage::removeAllPackages();
        ui::UISettings::setButtonSound("");
        kelvra::admob::resetForTesting();
    }

    // The player stands and takes the scout's arrows until he falls and the revive offer opens.
    void dieUnderTheScoutsArrows() {
        auto dead = [this] { return battle->getPlayer()->getComponent<PlayerState>()->isDead(); };
        for (int i = 0; i < 60 * 240 && !dead(); ++i) frames(1);
        ASSERT_TRUE(dead());
        for (int i = 0; i < 60 * 8 && top() != "DieOutPopup"; ++i) frames(1);
        ASSERT_EQ(top(), "DieOutPopup");
    }

    static Vec2 centreOf(const BaseLayer* layer, const std::string& name) {
        ui::UIComponent* screen = layer != nullptr ? layer->getUIComponent() : nullptr;
        ui::UIObject* object = screen != nullptr ? screen->getChild(name) : nullptr;
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) return Vec2(-1, -1);
        return object->getDisplayNode()->convertToWorldSpace(
            Vec2(object->getWidth() / 2, object->getHeight() / 2));
    }
    void tap(const Vec2& at) {
        press(3, at);
        frames(2);
        lift(3, at);
        frames(2);
    }

    PictureSheet::Frame picture(const std::string& file) {
        PictureSheet::Frame frame;
        engine::SoftwareRenderer renderer(frame.pixels.data(), PictureSheet::kWidth, PictureSheet::kHeight,
                                          PictureSheet::kWidth);
        engine::Renderer* previous = director->getRenderer();
        director->setRenderer(&renderer);
        director->mainLoop();
        director->setRenderer(previous);
        PictureSheet::keep(frame, file);
        return frame;
    }

    // The card as drawn: its parchment inset, its red close button, the dimmed game around it.
    void expectCardDrawn(const PictureSheet::Frame& frame) {
        AdCard* card = ads->screen().getCard();
        ASSERT_NE(card, nullptr);
        const Vec2 close = card->getCloseButtonPosition();
        const Color4B button = frame.at(close.x - 28, close.y + 4);
        EXPECT_TRUE(button.r > 150 && button.g < 90 && button.b < 80) << "the close button's red";
        const Color4B parchment = frame.at(640, 120);
        EXPECT_TRUE(PictureSheet::near(parchment, Color4B(0xF3, 0xE2, 0xB8, 255), 30)) << "the parchment";
        const Color4B corner = frame.at(20, 700);
        EXPECT_LT(corner.r + corner.g + corner.b, 200) << "the game under the card is dimmed";
    }

    std::unique_ptr<DesktopAds> ads;
    GameLayer* battle = nullptr;
};

// Over the revive offer the banner strip lies along the bottom edge; the offer's video button plays a
// rewarded video, here a third of the way through its countdown.
TEST_F(AdsPictures, TheBannerUnderTheReviveOfferAndItsRewardedVideo) {
    dieUnderTheScoutsArrows();
    run(1.2f);  // the offer's second look at the videos makes its button touchable
    ASSERT_TRUE(kelvra::admob::isBannerShown()) << "the offer is the one screen with a banner";
    AdBannerStrip* banner = ads->screen().getBanner();
    ASSERT_NE(banner, nullptr);
    PictureSheet::Frame shown = picture("ads_banner.png");
    const Color4B strip = shown.at(640, 8);
    EXPECT_TRUE(PictureSheet::near(strip, Color4B(0xC9, 0x8B, 0x4F, 255), 40)) << "the strip's wood";
    const Color4B badge = shown.at(banner->getPositionX() + 40, 60);
    EXPECT_TRUE(badge.r > 200 && badge.g > 160 && badge.b < 90) << "the gold badge";

    tap(centreOf(layers()->getTopLayer(), "adsButton"));
    run(0.2f);
    ASSERT_TRUE(ads->helper().isCardOpen()) << "the video button plays the video";
    EXPECT_EQ(ads->helper().getCardKind(), DesktopAdmobHelper::CardKind::REWARDED);
    run(DesktopAdmobHelper::kRewardedSeconds / 3.0f);
    PictureSheet::Frame video = picture("ads_rewarded.png");
    expectCardDrawn(video);
    EXPECT_EQ(ads->screen().getCard()->getCountdownText(), "4");

    // At its end the video closes and the player gets up.
    run(DesktopAdmobHelper::kRewardedSeconds);
    EXPECT_FALSE(ads->helper().isCardOpen());
    EXPECT_EQ(top(), "InGame") << "revived";
    EXPECT_FALSE(kelvra::admob::isBannerShown()) << "no banner over the battle";
    EXPECT_EQ(ads->screen().getBanner(), nullptr);
}

// Declining the revive loses the battle; the lose popup opens with an interstitial over it.
TEST_F(AdsPictures, TheLosePopupOpensWithAnInterstitial) {
    dieUnderTheScoutsArrows();
    run(0.6f);
    tap(centreOf(layers()->getTopLayer(), "noButton"));
    for (int i = 0; i < 60 && top() != "LoseScreen"; ++i) frames(1);
    ASSERT_EQ(top(), "LoseScreen");
    EXPECT_FALSE(kelvra::admob::isBannerShown());
    ASSERT_TRUE(ads->helper().isCardOpen());
    EXPECT_EQ(ads->helper().getCardKind(), DesktopAdmobHelper::CardKind::INTERSTITIAL);
    run(1.5f);
    PictureSheet::Frame card = picture("ads_interstitial.png");
    expectCardDrawn(card);
    run(DesktopAdmobHelper::kInterstitialSeconds);
    EXPECT_FALSE(ads->helper().isCardOpen());
    EXPECT_EQ(top(), "LoseScreen");
}

}  // namespace
