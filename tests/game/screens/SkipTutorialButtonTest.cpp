#include "game/screens/SkipTutorialButton.h"

#include "game/screens/PopupFail.h"
#include "platform/engine/Button.h"
#include "tests/game/screens/PopupTestScene.h"

namespace popups {
namespace {

class SkipTutorialButtonTest : public PopupScene {
protected:
    // The button on the battle's UI, as the battle lays it.
    engine::Button* layOnBattle() {
        engine::Button* button = SkipTutorialButton::create();
        battle->getUIComponent()->getDisplayNode()->addChild(button);
        frames(1);
        return button;
    }
    // The button's centre in the root's top-left points.
    static void tapButton() { tapAt(95.0f, 43.0f); }
};

TEST_F(SkipTutorialButtonTest, IsPlacedAtTheTopLeftAndTitled) {
    engine::Button* button = SkipTutorialButton::create();
    EXPECT_EQ(button->getContentSize(), engine::Size(231, 133));
    EXPECT_EQ(button->getPosition(), engine::Vec2(95, 720 - 43));
    EXPECT_EQ(button->getTitleText(), "Skip");
}

TEST_F(SkipTutorialButtonTest, AClickOpensTheConfirmationOnTheNextFrameOnce) {
    layOnBattle();
    tapButton();
    tapButton();
    EXPECT_EQ(stack(), std::vector<std::string>{"InGame"}) << "not in the frame of the click";
    frames(2);
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "SkipPopup"}));
}

TEST_F(SkipTutorialButtonTest, TakesTheTouchBeforeTheBattleUIUnderIt) {
    layOnBattle();
    int areaClicks = 0;
    child(battle, "touchArea")->onClick([&areaClicks](ui::UITouchEvent&) { ++areaClicks; });
    tapButton();
    frames(1);
    EXPECT_EQ(areaClicks, 0);
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "SkipPopup"}));
    layers()->popLayer();
    tapAt(640, 360);
    EXPECT_EQ(areaClicks, 1) << "away from the button the battle's touch area still hears touches";
}

TEST_F(SkipTutorialButtonTest, APopupUIOverTheBattleCoversIt) {
    layOnBattle();
    // A popup that leaves the battle running under it: its component on the same UI root covers the
    // button, which must not open anything through it.
    layers()->pushLayer(PopupFail::create("not_enough_resource", false, EventId::NO_EVENT), false);
    frames(1);
    tapButton();
    frames(2);
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "PopupFail"}));
    layers()->popLayer();
    tapButton();
    frames(2);
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "SkipPopup"}));
}

}  // namespace
}  // namespace popups
