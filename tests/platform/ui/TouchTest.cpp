/*
 * Drives simulated fingers through the UI root and checks who hears them. A touch goes to the
 * deepest object hit and bubbles up from there; capturing it keeps moves and the release coming
 * even when the finger has left the object. Touches the UI does not take go on to the engine's
 * listeners, and a screen drawn by another node takes its turn at that node's place in the draw
 * order. Most tests record events as they arrive and compare the whole list, so missing, extra and
 * misplaced events all fail.
 */
#include "platform/ui/UIRoot.h"

#include <string>
#include <vector>

#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Node.h"
#include "platform/ui/UITouchEvent.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Records the events an object hears as "begin@x,y", "move@..", "end@..", "click".
struct Recorder {
    std::vector<std::string> events;
    // The handlers keep a pointer to this recorder, so it must stay in place and alive for as long
    // as the object can still hear touches. Coordinates are cut to whole numbers to keep the
    // expected texts short.
    void attach(ui::UIObject* object, bool capture) {
        auto note = [this](const char* what, ui::UITouchEvent& e) {
            events.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.getPosition().x)) +
                             "," + std::to_string(static_cast<int>(e.getPosition().y)));
        };
        object->onTouchBegin([=](ui::UITouchEvent& e) {
            note("begin", e);
            // Capturing has to be asked for while the touch begins; the flag lets the same
            // recorder serve tests with and without it.
            if (capture) e.captureTouch();
        });
        object->onTouchMove([=](ui::UITouchEvent& e) { note("move", e); });
        object->onTouchEnd([=](ui::UITouchEvent& e) { note("end", e); });
        object->onClick([this](ui::UITouchEvent&) { events.push_back("click"); });
    }
};

}  // namespace

TEST_F(UiTest, ATouchThatCapturesKeepsReportingOutsideItsObject) {
    ui::UIComponent* screen = showScreen();
    ui::UIObject* area = screen->getChild("touchArea");
    // At 400 x 300 the object holds the start at (100, 100) but neither the move to (900, 500) nor
    // the lift at (950, 650).
    area->setSize(400, 300);  // so the finger can leave it
    Recorder heard;
    heard.attach(area, /*capture=*/true);

    down(1, 100, 100);
    EXPECT_TRUE(root->isTouchInProgress());
    move(1, 900, 500);
    up(1, 950, 650);
    EXPECT_FALSE(root->isTouchInProgress());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"begin@100,100", "move@900,500", "end@950,650"}))
        << "no click: the finger lifted outside";
}

TEST_F(UiTest, WithoutCaptureOnlyAReleaseInsideIsHeardAndClicks) {
    ui::UIComponent* screen = showScreen();
    ui::UIObject* area = screen->getChild("touchArea");
    area->setSize(400, 300);
    Recorder heard;
    heard.attach(area, /*capture=*/false);
    down(1, 100, 100);
    // This move stays inside the object and is still not heard: without capture, moves are not
    // delivered.
    move(1, 200, 120);
    up(1, 210, 130);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"begin@100,100", "end@210,130", "click"}));
    heard.events.clear();
    down(2, 100, 100);
    // x 700 is past the 400 wide object, so neither the end nor a click arrives.
    up(2, 700, 100);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"begin@100,100"}));
}

TEST_F(UiTest, ClicksBubbleFromTheDeepestObjectToItsAncestorsUntilStopped) {
    ui::UIComponent* screen = showScreen();
    auto* ok = screen->getChild<ui::UIComponent>("ok");  // at (600, 600), 100 x 60
    std::vector<std::string> order;
    ok->getChild("title")->onClick([&](ui::UITouchEvent& e) {
        order.push_back("title");
        // The target stays the deepest object hit, whichever ancestor's handler is running.
        EXPECT_EQ(e.getTarget(), ok->getChild("title"));
    });
    ok->onClick([&](ui::UITouchEvent& e) {
        order.push_back("button");
        // Ends the bubbling at the button, which is why "screen" is missing from the expected
        // order.
        e.stopPropagation();
    });
    screen->onClick([&](ui::UITouchEvent&) { order.push_back("screen"); });
    tap(670, 630);  // on the title text
    tap(610, 650);  // on the button's own box, below its children
    // The first tap gives title and then button, the second gives the button alone.
    EXPECT_EQ(order, (std::vector<std::string>{"title", "button", "button"}));
}

TEST_F(UiTest, UntouchableHiddenAndStoppedObjectsLetTouchesThroughToTheLayers) {
    ui::UIComponent* screen = showScreen();
    int layerTouches = 0;
    // Stands for a game layer under the UI: it counts the touches that the UI did not take.
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++layerTouches;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
    int areaTouches = 0;
    screen->getChild("touchArea")->onTouchBegin([&](ui::UITouchEvent&) { ++areaTouches; });

    tap(500, 400);
    EXPECT_EQ(areaTouches, 1);
    EXPECT_EQ(layerTouches, 0) << "a touch on a UI object is the UI's";

    screen->getChild("touchArea")->setTouchable(false);
    tap(500, 400);
    screen->getChild("touchArea")->setTouchable(true);
    screen->getChild("touchArea")->setVisible(false);
    tap(500, 400);
    screen->getChild("touchArea")->setVisible(true);
    // Exiting the node stops its touches without removing the screen from the root; onEnter below
    // undoes it.
    screen->getDisplayNode()->onExit();  // a stopped layer's UI
    tap(500, 400);
    screen->getDisplayNode()->onEnter();
    EXPECT_EQ(areaTouches, 1);
    // One touch for each way of stepping aside: untouchable, hidden and stopped. The area's own
    // count stays at 1 from the first tap.
    EXPECT_EQ(layerTouches, 3);
    EXPECT_FALSE(root->isTouchInProgress());
}

TEST_F(UiTest, HitsFollowScaleRotationAndPivot) {
    ui::UIComponent* holder = ui::UIComponent::create();
    holder->setSize(1280, 720);
    root->addChild(holder);
    ui::UIComponent* box = ui::UIComponent::create();
    box->setOpaque(true);
    box->setSize(100, 20);
    // The position now names the centre, so the 100 x 20 box covers 590 to 690 by 350 to 370.
    box->setPivot(0.5f, 0.5f, true);
    box->setPosition(640, 360);
    holder->addChild(box);
    // x 690 is exactly the right edge, and the edge counts as inside.
    EXPECT_EQ(root->hitTest({690, 360}), box);
    // The holder covers this point too but is not opaque, so its empty space is no hit.
    EXPECT_EQ(root->hitTest({640, 390}), nullptr);
    box->setRotation(90);  // now 20 wide and 100 tall about its centre
    EXPECT_EQ(root->hitTest({640, 400}), box);
    EXPECT_EQ(root->hitTest({690, 360}), nullptr);
    // Doubled about the centre, the turned box reaches from 260 to 460 in y, so y 450 is now
    // inside; before it ended at 410.
    box->setScale(2, 2);
    EXPECT_EQ(root->hitTest({640, 450}), box);
    // The centre maps to half of the unscaled 100 x 20, so rotation and scale are both undone.
    EXPECT_EQ(box->rootToLocal({640, 360}), engine::Vec2(50, 10));
}

TEST_F(UiTest, ACaptorWhoseScreenLeftTheRootHearsNothingMoreAndACancelSaysSo) {
    ui::UIComponent* screen = showScreen();
    ui::UIObject* area = screen->getChild("touchArea");
    std::vector<std::string> heard;
    area->onTouchBegin([](ui::UITouchEvent& e) { e.captureTouch(); });
    area->onTouchMove([&heard](ui::UITouchEvent&) { heard.push_back("move"); });
    // A cancel arrives through the same handler as a lift and is told apart by its flag.
    area->onTouchEnd([&heard](ui::UITouchEvent& e) { heard.push_back(e.isCancelled() ? "cancel" : "end"); });

    // A lift and a cancel are told apart.
    down(1, 100, 100);
    up(1, 100, 100);
    down(2, 100, 100);
    dispatcher()->dispatchTouchCancelled(2, engineAt(100, 100));
    EXPECT_EQ(heard, (std::vector<std::string>{"end", "cancel"}));

    // The screen goes while a finger is down: its handlers must not run any more.
    heard.clear();
    down(3, 100, 100);
    // Keeps the screen alive after its removal, so the silence is due to leaving the root and not
    // to the object being gone. The release at the end balances it.
    screen->retain();
    root->removeChild(screen);
    move(3, 200, 200);
    up(3, 200, 200);
    EXPECT_TRUE(heard.empty());
    // Removing the captor must not leave the root waiting for a finger that nobody follows any
    // more.
    EXPECT_FALSE(root->isTouchInProgress());
    screen->release();
}

TEST_F(UiTest, AChildDrawnByAHostHearsTouchesAtItsHostsPlaceInTheDrawOrder) {
    // Two screens' layers: the lower draws the UI, the upper is an engine node that may take touches.
    engine::Node* lower = engine::Node::create();
    engine::Node* upper = engine::Node::create();
    scene->addChild(lower, 0);
    scene->addChild(upper, 1);
    auto* screen = package->createObject("Screen")->as<ui::UIComponent>();
    // The screen becomes the root's child for hit tests and child order, while its display node
    // goes under the lower layer.
    root->addChildDrawnBy(screen, lower, 10);
    EXPECT_EQ(screen->getDisplayNode()->getParent(), lower);
    EXPECT_TRUE(root->isDrawnElsewhere(screen));
    EXPECT_EQ(root->getChildIndex(screen), 0);
    EXPECT_EQ(root->hitTest(engine::Vec2(500, 400)), screen->getChild("touchArea")) << "still the root's";

    Recorder area;
    area.attach(screen->getChild("touchArea"), /*capture=*/true);
    int upperTouches = 0, lowerTouches = 0;
    // Both the count and the claim are taken by reference, so the test can change a listener's
    // answer between touches. With swallowing on, a claimed touch goes no further.
    auto listen = [](engine::Node* node, int& count, bool& claim) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [&count, &claim](engine::Touch*, engine::Event*) {
            ++count;
            return claim;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    };
    bool upperClaims = true, lowerClaims = true;
    listen(upper, upperTouches, upperClaims);
    listen(lower, lowerTouches, lowerClaims);

    tap(500, 400);
    EXPECT_EQ(upperTouches, 1);
    EXPECT_TRUE(area.events.empty()) << "what draws above the UI hears first and keeps the touch";

    // The upper layer still hears touches first but now lets them pass, so they reach the UI.
    upperClaims = false;
    down(1, 500, 400);
    move(1, 900, 500);
    up(1, 950, 650);
    // The area keeps its full size here, so the lift at (950, 650) is inside it and a click
    // follows.
    EXPECT_EQ(area.events,
              (std::vector<std::string>{"begin@500,400", "move@900,500", "end@950,650", "click"}));
    EXPECT_EQ(lowerTouches, 0) << "the UI hears before its host's own nodes";
    EXPECT_FALSE(root->isTouchInProgress());

    root->removeChild(screen);
    EXPECT_FALSE(root->isDrawnElsewhere(screen));
    EXPECT_TRUE(lower->getChildren().empty()) << "its node leaves the host";
    area.events.clear();
    // With the screen gone and the upper layer not claiming, the touch falls through to the lower
    // layer's own listener, which had heard nothing so far.
    tap(500, 400);
    EXPECT_TRUE(area.events.empty());
    EXPECT_EQ(lowerTouches, 1) << "its touches went with it";
}
