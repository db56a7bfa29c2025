/*
 * Sends touches through the director's EventDispatcher and checks which of them become clicks on a
 * Button and which reach something else. The tests vary the button's own state, what is drawn
 * above or below it, and the parent it hangs from. A click needs the button to accept the touch
 * when it begins and still be usable when it ends, so some tests change the button between the two
 * halves of a touch.
 */
#include "platform/engine/Button.h"

#include <string>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITouchEvent.h"
#include "tests/platform/engine/SceneTestSupport.h"

namespace engine {
namespace {

const std::string kFont = std::string(QUIVERLINE_SOURCE_DIR) + "/assets/fonts/Lato-Regular.ttf";

// A 200 x 100 button centred at (640, 360) on the scene, counting its clicks.
class ButtonTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        button = Button::create(Size(200, 100), "Go", kFont, 30);
        button->setPosition(640, 360);
        button->addClickEventListener([this](Button*) { ++clicks; });
        // Order 5 leaves room for a listener node below at 0 and a popup backdrop above at 10.
        scene->addChild(button, 5);
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // Both halves carry the same id, which is how the dispatcher matches a release to its press.
    // No move is sent between them.
    static void tap(const Vec2& down, const Vec2& up, int id = 1) {
        dispatcher()->dispatchTouchBegan(id, down);
        dispatcher()->dispatchTouchEnded(id, up);
    }
    static void tap(const Vec2& at) { tap(at, at); }

    // A listener on its own node drawn under the button, hearing whatever the button leaves.
    int* listenBelow() {
        // Drawn at order 0, this node is asked after the button, so its count rises only for
        // touches that the button did not swallow.
        Node* below = Node::create();
        scene->addChild(below, 0);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++heardBelow;
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
        return &heardBelow;
    }

    Button* button = nullptr;
    int clicks = 0;
    int heardBelow = 0;
};

TEST_F(ButtonTest, ClicksOnlyOnATouchThatBeginsAndEndsInside) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    };
    // The button spans 540 to 740 across and 310 to 410 up. (541, 311) and (739, 409) therefore
    // lie one unit inside opposite corners, while x = 500 and y = 500 are clearly outside.
    const Case cases[] = {
        {"inside", {640, 360}, {650, 370}, 1},        {"near a corner, inside", {541, 311}, {739, 409}, 1},
        {"began outside", {500, 360}, {640, 360}, 0}, {"ended outside", {640, 360}, {640, 500}, 0},
        {"outside", {100, 100}, {100, 100}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(ButtonTest, DisabledOrHiddenButtonsDoNotClickAndLeaveTheTouchToWhatIsBelow) {
    listenBelow();
    button->setEnabled(false);
    tap({640, 360});
    EXPECT_EQ(clicks, 0) << "disabled";
    EXPECT_EQ(heardBelow, 1) << "a disabled button does not swallow";
    button->setEnabled(true);

    Node* holder = Node::create();
    scene->addChild(holder, 6);
    button->removeFromParent();  // keeps it: the pool still holds it this frame
    holder->addChild(button);
    // The button's own visible flag stays true here, so it has to take its ancestors into account
    // before it accepts a touch.
    holder->setVisible(false);
    tap({640, 360});
    EXPECT_EQ(clicks, 0) << "hidden parent";
    holder->setVisible(true);
    button->setVisible(false);
    tap({640, 360});
    EXPECT_EQ(clicks, 0) << "hidden itself";
    button->setVisible(true);

    // Earlier taps were heard below, so the count restarts to measure the next tap alone.
    heardBelow = 0;
    tap({640, 360});
    EXPECT_EQ(clicks, 1) << "shown and enabled again";
    EXPECT_EQ(heardBelow, 0) << "the button swallows the touch it takes";
}

// Both touches begin on a usable button, so checking the state only at the start would let them
// click. The release has to check it again.
TEST_F(ButtonTest, DisabledOrHiddenWhileHeldDoesNotClickOnRelease) {
    dispatcher()->dispatchTouchBegan(1, {640, 360});
    button->setEnabled(false);
    dispatcher()->dispatchTouchEnded(1, {640, 360});
    EXPECT_EQ(clicks, 0);
    button->setEnabled(true);
    dispatcher()->dispatchTouchBegan(2, {640, 360});
    button->setVisible(false);
    dispatcher()->dispatchTouchEnded(2, {640, 360});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AClickThatRemovesTheButtonIsSafe) {
    // A popup closing from its own button: the button leaves the scene inside its click.
    button->addClickEventListener([this](Button* clicked) {
        // This listener replaces the one from SetUp; if both ran, the first tap would count two
        // clicks.
        ++clicks;
        clicked->removeFromParent();
    });
    tap({640, 360});
    director->runFrames(2);  // the pool lets go of the button
    // The button is out of the scene now, so the dispatcher must no longer reach it.
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisabledLookIsDimmedAndTheTitleIsCentred) {
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleText(), "Go");
    // Measured in the button's own space, where the middle of 200 x 100 is (100, 50), wherever the
    // button stands in the scene.
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(100, 50));
    button->setEnabled(false);
    // Reads the displayed colour, which includes the dimming; a white label shows 255 in red while
    // the button is enabled.
    EXPECT_LT(button->getTitleLabel()->getDisplayedColor().r, 255);
    button->setEnabled(true);
    EXPECT_EQ(button->getTitleLabel()->getDisplayedColor(), Color3B::WHITE);

    Button* plain = Button::create(Size(50, 50));
    EXPECT_EQ(plain->getTitleLabel(), nullptr) << "no title: a transparent hit area";
}

TEST_F(ButtonTest, UnderAPopupBackdropItHearsNothing) {
    // A popup's backdrop as the screens make it: a colour layer drawn above, claiming every touch.
    auto* backdrop = LayerColor::create(Color4B(0, 0, 0, 200));
    auto* swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    dispatcher()->addEventListenerWithSceneGraphPriority(swallow, backdrop);
    scene->addChild(backdrop, 10);
    tap({640, 360});
    EXPECT_EQ(clicks, 0);
    // Taking the backdrop out of the scene must also silence its listener, or the next tap would
    // still be swallowed.
    backdrop->removeFromParent();
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTouchGateCanLeaveATouchToOthers) {
    listenBelow();
    // Captured by reference, so the gate opens without being set again. While it is closed the
    // button does not take the touch at all, and the listener below hears it.
    bool open = false;
    button->setTouchGate([&open](const Vec2&) { return open; });
    tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(heardBelow, 1);
    open = true;
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, OnAUIObjectItTakesTheTouchBeforeTheObjectUnderIt) {
    button->removeFromParent();
    ui::UIRoot* root = ui::UIRoot::create(scene);
    // An opaque panel over the left half of the screen that counts its own clicks.
    ui::UIComponent* panel = ui::UIComponent::create();
    panel->setSize(640, 720);
    panel->setOpaque(true);
    int panelClicks = 0;
    panel->onClick([&panelClicks](ui::UITouchEvent&) { ++panelClicks; });
    root->addChild(panel);
    // The button in the panel's display node (bottom-left origin), centred at (320, 360).
    button->setPosition(320, 360);
    panel->getDisplayNode()->addChild(button);

    // This point lies on both the button and the panel. The button covers 220 to 420 across and
    // 310 to 410 up, so the later tap at (100, 100) meets the panel alone.
    tap({320, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panelClicks, 0) << "the UI root must not hear the button's touch";
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panelClicks, 1) << "beside the button the panel still works";
}

}  // namespace
}  // namespace engine
