// The win popup's "double your reward" with the desktop rewarded video, headless as a run without a
// window plays it: the advertising bridge set up through the desktop helper, the interstitial card
// the popup opens with, a tap on the reward button, the video's countdown to its close, and the
// doubled gold and gems in the save read back from disk; a video closed early pays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/AdCard.h"
#include "desktop/DesktopAdScreen.h"
#include "desktop/DesktopAds.h"
#include "game/save/SaveKey.h"
#include "game/screens/WinPopup.h"
#include "game/services/AdsBridge.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/ui/UIObject.h"
#include "tests/game/screens/WinLoseScene.h"

namespace {

using java::DesktopAdmobHelper;

bool switchOn() {
    return true;
}

class AdsDoubleReward : public results::WinLoseScene {
protected:
    void SetUp() override {
        WinLoseScene::SetUp();
        kelvra::admob::setSwitchForTesting(&switchOn);
    }
    void TearDown() override {
        ads.reset();
        WinLoseScene::TearDown();
        kelvra::admob::resetForTesting();
    }

    // The desktop helper in place and the bridge started, as the desktop start-up does, until both
    // rewarded videos are loaded.
    void startAds(bool closesByItself) {
        ads = std::make_unique<DesktopAds>(closesByItself);
        kelvra::admob::init();
        for (int i = 0; i < 120 && !(kelvra::admob::hasRewarded(0) && kelvra::admob::hasRewarded(1)); ++i)
            frames(1);
        ASSERT_TRUE(kelvra::admob::hasRewarded(0) && kelvra::admob::hasRewarded(1));
    }

    WinPopup* openWin() {
        playing(2, 2);
        WinPopup* popup = WinPopup::create(true, summary(25, 3));
        EXPECT_NE(popup, nullptr);
        if (popup) layers()->pushLayer(popup);
        return popup;
    }

    void tapAt(const engine::Vec2& point) {
        director->getEventDispatcher()->dispatchTouchBegan(1, point);
        director->getEventDispatcher()->dispatchTouchEnded(1, point);
    }
    // A finger on the centre of the popup's reward button.
    void tapRewardButton(WinPopup* popup) {
        ui::UIObject* button = screenChild(popup, "adsButton");
        ASSERT_NE(button, nullptr);
        engine::Node* node = button->getDisplayNode();
        tapAt(node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f)));
    }
    AdCard* card() const { return ads->screen().getCard(); }

    // The save on disk, opened afresh as the next launch would.
    static int savedNumber(SaveKey key) {
        SaveManager::_singleton->close();
        SaveManager::_singleton->init();
        return SaveManager::_singleton->getInt(key, -1);
    }

    std::unique_ptr<DesktopAds> ads;
};

// The interstitial the popup opens with lies over it and takes the touches; once it has closed, a
// tap on the reward button plays the video: its countdown runs down second by second in game time,
// it closes by itself at the end, and the popup doubles the battle's 25 gold and 3 gems, in the save.
TEST_F(AdsDoubleReward, AVideoWatchedToTheEndDoublesTheRewardInTheSave) {
    startAds(true);
    const int gold = Commons::getCurrentGold(), gems = Commons::getCurrentGem();
    WinPopup* popup = openWin();
    ASSERT_NE(popup, nullptr);
    run(1.5f);  // the popup's screen has come in
    ASSERT_NE(card(), nullptr) << "the interstitial of the win";
    EXPECT_EQ(ads->helper().getCardKind(), DesktopAdmobHelper::CardKind::INTERSTITIAL);
    reports.clear();
    tapRewardButton(popup);
    run(0.2f);
    EXPECT_TRUE(reportsStarting("watch_video_ev").empty()) << "the card took the tap";
    run(DesktopAdmobHelper::kInterstitialSeconds);
    EXPECT_EQ(card(), nullptr) << "closed after its countdown";

    tapRewardButton(popup);
    EXPECT_EQ(reportsStarting("watch_video_ev").size(), 2u) << "the offer taken: gold and gems";
    run(0.1f);
    frames(1);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(ads->helper().getCardKind(), DesktopAdmobHelper::CardKind::REWARDED);
    EXPECT_EQ(card()->getStatusText(), "Watch to the end to earn your reward");
    std::vector<std::string> countdown;
    while (card() != nullptr && countdown.size() < 1000) {
        if (countdown.empty() || countdown.back() != card()->getCountdownText())
            countdown.push_back(card()->getCountdownText());
        frames(1);
    }
    EXPECT_EQ(countdown, (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(Commons::getCurrentGold(), gold) << "paid once the close reaches the popup";
    run(1.5f);
    EXPECT_TRUE(popup->isRewardClaimed());
    EXPECT_EQ(Commons::getCurrentGold(), gold + 25);
    EXPECT_EQ(Commons::getCurrentGem(), gems + 3);
    EXPECT_EQ(textOf(popup, "goldText"), "50");
    EXPECT_EQ(textOf(popup, "gemText"), "6");
    EXPECT_FALSE(screenChild(popup, "adsButton")->isTouchable());
    layers()->setScene(nullptr);
    EXPECT_EQ(savedNumber(SaveKey::GOLD), gold + 25);
    EXPECT_EQ(savedNumber(SaveKey::GEM), gems + 3);
}

// Closed with its button before the countdown ends, the video pays nothing and the offer stays: the
// slot loads again and a second video, watched to its end in a window (where it waits for its close
// at "OK"), doubles the reward.
TEST_F(AdsDoubleReward, AVideoClosedEarlyPaysNothing) {
    startAds(false);
    const int gold = Commons::getCurrentGold(), gems = Commons::getCurrentGem();
    WinPopup* popup = openWin();
    ASSERT_NE(popup, nullptr);
    run(1.5f);
    ASSERT_NE(card(), nullptr);
    run(DesktopAdmobHelper::kInterstitialSeconds);
    ASSERT_NE(card(), nullptr) << "in a window the card waits for the player";
    EXPECT_EQ(card()->getStatusText(), "Close the advert to go on");
    tapAt(card()->getCloseButtonPosition());
    frames(1);
    ASSERT_EQ(card(), nullptr);

    tapRewardButton(popup);
    run(0.2f);
    ASSERT_NE(card(), nullptr);
    run(2.0f);
    EXPECT_EQ(card()->getCountdownText(), "4");
    tapAt(card()->getCloseButtonPosition());
    EXPECT_EQ(card(), nullptr);
    run(1.5f);
    EXPECT_FALSE(popup->isRewardClaimed());
    EXPECT_EQ(Commons::getCurrentGold(), gold);
    EXPECT_EQ(Commons::getCurrentGem(), gems);
    EXPECT_EQ(textOf(popup, "goldText"), "25");
    EXPECT_TRUE(screenChild(popup, "adsButton")->isTouchable()) << "the offer stays";
    EXPECT_TRUE(kelvra::admob::hasRewarded(0)) << "loaded again after the close";

    tapRewardButton(popup);
    run(0.2f);
    ASSERT_NE(card(), nullptr);
    run(DesktopAdmobHelper::kRewardedSeconds + 0.5f);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getCountdownText(), "OK");
    EXPECT_EQ(card()->getStatusText(), "Reward earned! Close the video to collect it");
    tapAt(card()->getCloseButtonPosition());
    run(1.5f);
    EXPECT_EQ(Commons::getCurrentGold(), gold + 25);
    layers()->setScene(nullptr);
    EXPECT_EQ(savedNumber(SaveKey::GOLD), gold + 25);
    EXPECT_EQ(savedNumber(SaveKey::GEM), gems + 3);
}

}  // namespace
