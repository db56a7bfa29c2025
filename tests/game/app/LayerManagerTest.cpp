/*
 * Drives the layer stack from outside: layers are set, pushed, popped and replaced, frames are
 * run, and the tests then look at which layers run, which are destroyed and what hangs in the
 * scene. LayerUiTest adds a UI package, so that layers built after it also get a component, which
 * the stack attaches to and detaches from the UI root. The last test draws frames into memory and
 * compares pixels to see what a popup's backdrop dims. A layer that leaves the stack lives on
 * until the frame's autorelease pool is drained, so a frame is run before destructions are
 * counted.
 */
#include "game/app/LayerManager.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITouchEvent.h"
#include "tests/game/app/LayerTestSupport.h"

TEST_F(LayerStackTest, PushStopsThePreviousTopAndPopResumesIt) {
    TestLayer* below = layer("Below", &destroyed);
    // The counter moves only while the node is both scheduled and running, so it shows from
    // outside whether the layer was stopped: 2 after two frames, still 2 after three frames under
    // the popup, 3 after the pop.
    below->scheduleUpdate();
    manager()->setLayer(below);
    frames(2);
    EXPECT_EQ(below->updates, 2);

    TestLayer* popup = layer("Popup", &destroyed, /*popup=*/true);
    manager()->pushLayer(popup, true);
    frames(3);
    EXPECT_FALSE(below->isRunning());
    EXPECT_EQ(below->updates, 2) << "a layer under a popup stands still";
    EXPECT_EQ(below->getParent(), scene) << "and stays in the scene, drawing";
    EXPECT_EQ(manager()->getTopLayer(), popup);

    manager()->popLayer();
    frames(1);  // the popped layer is destroyed with the frame's autorelease pool drained
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(below->isRunning());
    EXPECT_EQ(below->updates, 3) << "it updates again from the first frame after the pop";
    EXPECT_EQ(manager()->getTopLayer(), below);
}

TEST_F(LayerStackTest, PushIgnoresNullAndLayersAlreadyInTheStack) {
    TestLayer* a = layer("A");
    manager()->setLayer(a);
    manager()->pushLayer(nullptr, true);
    // Adding a layer twice would leave two entries for one node, so the push must leave the stack
    // at one layer.
    manager()->pushLayer(a, true);
    EXPECT_EQ(manager()->getLayers().size(), 1u);
    EXPECT_TRUE(a->isRunning()) << "pushing the top again must not stop it";
}

TEST_F(LayerStackTest, PushStopsAPopupTopAndPopResumesOnlyWhatIsStopped) {
    TestLayer* a = layer("A");
    TestLayer* p1 = layer("P1", nullptr, true);
    TestLayer* p2 = layer("P2", nullptr, true);
    manager()->setLayer(a);
    manager()->pushLayer(p1, true);
    manager()->pushLayer(p2, true);
    EXPECT_FALSE(p1->isRunning());
    EXPECT_FALSE(a->isRunning());
    manager()->popLayer();
    EXPECT_TRUE(p1->isRunning());
    EXPECT_FALSE(a->isRunning()) << "only the new top resumes";
    // A push that does not stop the previous top leaves it running; the pop must not enter it twice.
    TestLayer* overlay = layer("Overlay");
    // With false the previous top is not stopped, so here the pop finds a layer that already runs
    // and has nothing to resume.
    manager()->pushLayer(overlay, false);
    EXPECT_TRUE(p1->isRunning());
    manager()->popLayer();
    EXPECT_TRUE(p1->isRunning());
    frames(1);
}

TEST_F(LayerStackTest, PoppingTheOnlyLayerEmptiesTheStackAndTheBannerStaysAsItWas) {
    std::vector<bool> banner;
    manager()->setBannerHandler([&](bool show) { banner.push_back(show); });
    manager()->setLayer(layer("Revive", nullptr, false, /*banner=*/true));
    frames(2);
    // The handler is called once a frame, even when the answer has not changed, hence two equal
    // entries after two frames.
    ASSERT_EQ(banner, (std::vector<bool>{true, true}));
    manager()->popLayer();
    EXPECT_EQ(manager()->getTopLayer(), nullptr);
    frames(3);
    EXPECT_EQ(banner.size(), 2u) << "with no top layer the banner function does nothing";
    manager()->popLayer();  // popping an empty stack is harmless
}

TEST_F(LayerStackTest, TheBannerFollowsTheTopLayerEveryFrame) {
    std::vector<bool> banner;
    manager()->setBannerHandler([&](bool show) { banner.push_back(show); });
    manager()->setLayer(layer("Game"));
    frames(1);
    manager()->pushLayer(layer("DieOut", nullptr, false, true), true);
    frames(1);
    manager()->popLayer();
    frames(1);
    // One frame was run after each change, so there is one entry for each top layer: Game without
    // a banner, DieOut with one, then Game again.
    EXPECT_EQ(banner, (std::vector<bool>{false, true, false}));
}

TEST_F(LayerStackTest, SetLayerDestroysEveryLayerOfTheStack) {
    manager()->setLayer(layer("A", &destroyed));
    manager()->pushLayer(layer("B", &destroyed), true);
    manager()->pushLayer(layer("C", &destroyed), true);
    TestLayer* only = layer("Only", &destroyed);
    manager()->setLayer(only);
    frames(1);
    // A, B and C are gone, and the new layer shares their counter: a 4 here would mean that it was
    // destroyed with them.
    EXPECT_EQ(destroyed, 3);
    ASSERT_EQ(manager()->getLayers().size(), 1u);
    EXPECT_EQ(manager()->getTopLayer(), only);
    // Counting the scene's children catches an old layer that left the stack but was never taken
    // out of the scene.
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "the only layer and the UI root";
    // Null is ignored and does not empty the stack.
    manager()->setLayer(nullptr);
    EXPECT_EQ(manager()->getTopLayer(), only);
    manager()->setLayer(only);  // the only layer again survives and keeps running
    frames(1);
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(only->isRunning());
}

TEST_F(LayerStackTest, PopToLayerRemovesEverythingAboveAndResumesIt) {
    TestLayer* menu = layer("Menu", &destroyed);
    manager()->setLayer(menu);
    manager()->pushLayer(layer("Shop", &destroyed), true);
    manager()->pushLayer(layer("Message", &destroyed), true);
    // The stranger is built without the counter, so its own end cannot disturb the count of 2
    // checked below.
    manager()->popToLayer(layer("Stranger"));  // not in the stack: ignored
    EXPECT_EQ(manager()->getLayers().size(), 3u);
    manager()->popToLayer(menu);
    frames(1);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(manager()->getTopLayer(), menu);
    EXPECT_TRUE(menu->isRunning());
}

TEST_F(LayerStackTest, ReplaceLayerSwapsTheTopWithoutStoppingTheOneBelow) {
    TestLayer* base = layer("Base", &destroyed);
    manager()->setLayer(base);
    // Pushed with false so that the base keeps running; the replacement must then neither stop it
    // nor resume it on the way.
    manager()->pushLayer(layer("Old", &destroyed), false);
    TestLayer* fresh = layer("New", &destroyed);
    manager()->replaceLayer(fresh);
    frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(manager()->getTopLayer(), fresh);
    EXPECT_TRUE(base->isRunning());
    manager()->replaceLayer(fresh);  // already in the stack: ignored
    EXPECT_EQ(manager()->getLayers().size(), 2u);
}

TEST_F(LayerStackTest, LayersAreFoundByTheirSceneNameFromTheBottom) {
    TestLayer* first = layer("Popup");
    manager()->setLayer(first);
    manager()->pushLayer(layer("Popup"), true);
    // Both layers bear this name, and the search goes from the bottom up, so the first one pushed
    // is found.
    EXPECT_EQ(manager()->getLayerByName("Popup"), first);
    EXPECT_EQ(manager()->getLayerByName("Missing"), nullptr);
    EXPECT_EQ(first->getName(), "Popup") << "the node is named after its scene";
}

TEST_F(LayerStackTest, SettingTheSameSceneAgainKeepsTheStackAndAnotherSceneEmptiesIt) {
    manager()->setLayer(layer("A"));
    // The fixture has already set this scene. Setting it again must keep both the stack and the
    // banner's schedule, while another scene takes the schedule over and starts with an empty
    // stack.
    manager()->setScene(scene);
    EXPECT_EQ(manager()->getLayers().size(), 1u);
    EXPECT_TRUE(scene->isScheduled(LayerManager::kBannerScheduleKey));

    engine::Scene* other = engine::Scene::create();
    manager()->setScene(other);
    EXPECT_TRUE(manager()->getLayers().empty());
    EXPECT_FALSE(scene->isScheduled(LayerManager::kBannerScheduleKey));
    EXPECT_TRUE(other->isScheduled(LayerManager::kBannerScheduleKey));
}

TEST_F(LayerStackTest, OnlyOneUiPackageIsCurrent) {
    manager()->addFUIPackage("UI/Loading");
    // An empty name is ignored and leaves the package chosen before as the current one.
    manager()->addFUIPackage("");
    EXPECT_EQ(manager()->getCurrentPackageName(), "UI/Loading");
    manager()->addFUIPackage("UI/MainScreen");
    EXPECT_EQ(manager()->getCurrentPackageName(), "UI/MainScreen");
}

// A screen that closes takes its pictures with it: a frame after a layer leaves, the cached
// textures nothing holds go, and those the layers still shown hold stay.
TEST_F(LayerStackTest, TexturesOnlyAClosedLayerShowedGoAFrameLater) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The cache is shared by the whole process, so it is emptied first; the counts below are then
    // exactly the three images of this test.
    cache->removeAllTextures();
    const std::string folder = std::string(QUIVERLINE_FIXTURES_DIR) + "/app/loading/images/";
    TestLayer* below = layer("Below");
    TestLayer* popup = layer("Popup", nullptr, true);
    below->addChild(engine::Sprite::create(folder + "backdrop.png"));
    popup->addChild(engine::Sprite::create(folder + "hud.png"));
    // No sprite holds this one, yet it stays until a layer leaves: the sweep is started by the pop
    // and then covers the whole cache, not just the closed layer's pictures.
    ASSERT_NE(cache->addImage(folder + "icons_page.png"), nullptr);  // cached, shown by nobody
    manager()->setLayer(below);
    manager()->pushLayer(popup, true);
    frames(2);
    EXPECT_EQ(cache->getTextureCount(), 3u) << "nothing leaves while the stack only grows";

    manager()->popLayer();
    EXPECT_EQ(cache->getTextureCount(), 3u) << "the popup may still sit in this frame's pool";
    // The popup's sprite lets go of hud.png only when the popup itself is destroyed, so the sweep
    // has to come after the pool is drained. Two frames leave room for both steps.
    frames(2);
    EXPECT_NE(cache->getTextureForKey(folder + "backdrop.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey(folder + "hud.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey(folder + "icons_page.png"), nullptr);
    cache->removeAllTextures();
}

// --- The UI components of the stacked layers -------------------------------------------------

class LayerUiTest : public LayerStackTest {
protected:
    void SetUp() override {
        LayerStackTest::SetUp();
        // The package must be current before a test builds its layers, because a layer takes its
        // component when it is created, not when it is pushed.
        manager()->addFUIPackage(std::string(QUIVERLINE_FIXTURES_DIR) + "/ui/Layers");
    }
    void TearDown() override {
        // Packages are held globally, not by the scene, so they are removed here or the next test
        // would still find them.
        ui::UIPackage::removeAllPackages();
        LayerStackTest::TearDown();
    }
    // The names of the components on the UI root, bottom first.
    static std::vector<std::string> onRoot() {
        std::vector<std::string> names;
        for (ui::UIObject* child : manager()->getUIRoot()->getChildren()) names.push_back(child->getName());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(LayerUiTest, TheStackAttachesAndDetachesUiComponentsAsLayersComeAndGo) {
    ui::UIRoot* root = manager()->getUIRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getDisplayNode()->getParent(), scene);
    // The UI root hangs in the same scene as the layers, and its own z order sets where it is
    // drawn among them.
    EXPECT_EQ(root->getDisplayNode()->getLocalZOrder(), ui::UIRoot::kZOrder);

    TestLayer* menu = layer("Menu");
    manager()->setLayer(menu);
    EXPECT_EQ(onRoot(), (Names{"Menu"}));
    manager()->pushLayer(layer("Shop"), true);
    manager()->pushLayer(layer("Message"), true);
    EXPECT_EQ(onRoot(), (Names{"Menu", "Shop", "Message"}));
    EXPECT_FALSE(menu->getUIComponent()->getDisplayNode()->isRunning()) << "stopped with its layer";

    manager()->popLayer();
    EXPECT_EQ(onRoot(), (Names{"Menu", "Shop"}));
    // The swap takes Shop's component off and puts Pause's in its place, leaving Menu's untouched
    // at the bottom.
    manager()->replaceLayer(layer("Pause"));
    EXPECT_EQ(onRoot(), (Names{"Menu", "Pause"}));
    manager()->pushLayer(layer("Game"), true);
    // Two layers go in one call, so both components, Pause's and Game's, must leave the root.
    manager()->popToLayer(menu);
    EXPECT_EQ(onRoot(), (Names{"Menu"}));
    EXPECT_TRUE(menu->getUIComponent()->getDisplayNode()->isRunning()) << "resumed with its layer";

    manager()->pushLayer(layer("Shop"), true);
    TestLayer* only = layer("Only");
    manager()->setLayer(only);
    EXPECT_EQ(onRoot(), (Names{"Only"}));
    manager()->setLayer(only);  // the only layer again keeps its component on the root
    EXPECT_EQ(onRoot(), (Names{"Only"}));
    manager()->popLayer();
    // The pop detaches the component at once, without waiting for the frame in which the layer is
    // destroyed.
    EXPECT_TRUE(onRoot().empty());
    EXPECT_EQ(only->getUIComponent(), nullptr) << "a detached component is forgotten by its layer";
    frames(1);
}

TEST_F(LayerUiTest, ALayersComponentIsItsSceneFromTheCurrentPackageCentredOnTheRoot) {
    TestLayer* menu = layer("Menu");
    // The component exists before the layer is on any stack; it is looked up in the current
    // package by the layer's scene name.
    ui::UIComponent* component = menu->getUIComponent();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getName(), "Menu");
    EXPECT_EQ(component->getPivot(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(component->isPivotAsAnchor());
    // Nothing owns the layer until setLayer takes it, and the frame between would drain it with
    // the pool, so the test holds it for that time.
    menu->retain();
    frames(1);  // built a frame before it is pushed, it is still there
    manager()->setLayer(menu);
    menu->release();
    ASSERT_EQ(menu->getUIComponent(), component);
    ui::UIRoot* root = manager()->getUIRoot();
    // The pivot is the middle and serves as the anchor, so the position is the component's centre.
    // At the design size of 1280 x 720 that is (640, 360), and with the root's full size the
    // corner comes out at 640 - 1280 / 2 = 0 and 360 - 720 / 2 = 0, which localToRoot confirms.
    EXPECT_EQ(component->getPosition(), engine::Vec2(root->getWidth() / 2, root->getHeight() / 2));
    EXPECT_EQ(component->getSize(), root->getSize());
    EXPECT_EQ(component->localToRoot({0, 0}), engine::Vec2(0, 0));

    // A name that the package lacks, or an empty one, still gives a working layer; it just has no
    // component, so callers must be ready for null.
    EXPECT_EQ(layer("NotInThePackage")->getUIComponent(), nullptr);
    EXPECT_EQ(layer("")->getUIComponent(), nullptr);
    manager()->addFUIPackage(std::string(QUIVERLINE_FIXTURES_DIR) + "/ui/TestKit");
    EXPECT_EQ(ui::UIPackage::getByName("Layers"), nullptr) << "one package at a time";
    EXPECT_EQ(layer("Menu")->getUIComponent(), nullptr) << "new layers take the new package";
    EXPECT_EQ(component->getChild("panel")->getName(), "panel") << "objects built before stay usable";
}

TEST_F(LayerUiTest, ATouchOnAUiObjectIsInProgressUntilItEndsAndStoppedLayersHearNone) {
    TestLayer* menu = layer("Menu");
    manager()->setLayer(menu);
    int panelTouches = 0;
    menu->getUIComponent()->getChild("panel")->onTouchBegin([&](ui::UITouchEvent&) { ++panelTouches; });
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The middle of the design area, where the panels of the fixture's screens lie.
    engine::Vec2 onPanel(640, 360);
    dispatcher->dispatchTouchBegan(1, onPanel);
    // The flag is looked at between began and ended because it holds for just that time.
    EXPECT_TRUE(manager()->isUiTouchInProgress());
    dispatcher->dispatchTouchEnded(1, onPanel);
    EXPECT_FALSE(manager()->isUiTouchInProgress());
    EXPECT_EQ(panelTouches, 1);

    manager()->pushLayer(layer("Pause", nullptr, /*popup=*/true), true);
    dispatcher->dispatchTouchBegan(2, engine::Vec2(10, 10));  // off every panel: the popup swallows it
    dispatcher->dispatchTouchEnded(2, engine::Vec2(10, 10));
    EXPECT_FALSE(manager()->isUiTouchInProgress());
    // With the popup's panel hidden, nothing of its own screen stands in the way at this point.
    // The count staying at 1 then shows that the menu's panel, which lies right there, does not
    // hear the touch.
    manager()->getTopLayer()->getUIComponent()->getChild("panel")->setVisible(false);
    dispatcher->dispatchTouchBegan(3, onPanel);
    dispatcher->dispatchTouchEnded(3, onPanel);
    EXPECT_EQ(panelTouches, 1) << "the menu's UI stands still under the popup";
}

namespace {

// One frame of the running scene drawn by the software rasteriser at 1280 x 720; the pixel at an
// engine point (origin bottom left).
class Shot {
public:
    // Four bytes a pixel, so the buffer holds 1280 * 720 * 4 = 3,686,400 bytes. Drawing goes
    // through mainLoop, so taking a shot also moves the scene on by one frame.
    Shot() : _pixels(static_cast<size_t>(1280) * 720 * 4) {
        engine::SoftwareRenderer renderer(_pixels.data(), 1280, 720, 1280, 1);
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&renderer);
        director->mainLoop();
        // The renderer is a local of this constructor, so the director must let go of it before it
        // is destroyed.
        director->setRenderer(nullptr);
    }
    // Sum of the three colour bytes, from 0 for black to 765 for white; the fourth byte is left
    // out. Rows are stored from the top while y counts from the bottom, so y = 50 is row 719 - 50
    // = 669 and, with x = 50, the pixel starts at byte (669 * 1280 + 50) * 4 = 3,425,480. There is
    // no range check: x must stay below 1280 and y below 720, neither negative.
    int brightness(float x, float y) const {
        const uint8_t* p =
            &_pixels[(static_cast<size_t>(719 - static_cast<int>(y)) * 1280 + static_cast<size_t>(x)) * 4];
        return p[0] + p[1] + p[2];
    }

private:
    std::vector<uint8_t> _pixels;
};

}  // namespace

TEST_F(LayerUiTest, APopupsBackdropCoversTheUiAndTheFieldOfEveryLayerBelowAndTakesTheirTouches) {
    TestLayer* menu = layer("Menu");
    manager()->setLayer(menu);
    // The menu's own field: a white square at the bottom left, under its UI's panel in the middle.
    menu->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 100, 100));
    int panelTouches = 0;
    menu->getUIComponent()->getChild("panel")->onTouchBegin([&](ui::UITouchEvent&) { ++panelTouches; });
    const engine::Vec2 onPanel(640, 360), onField(50, 50);
    const Shot plain;
    // These two checks guard the comparisons that follow: had the square or the panel not been
    // drawn, a dark pixel under the popup would prove nothing. Full white gives 765, so 700 leaves
    // a little room.
    ASSERT_GT(plain.brightness(onField.x, onField.y), 700);
    ASSERT_GT(plain.brightness(onPanel.x, onPanel.y), 300) << "the panel shows";

    // A popup without a screen of its own: only its backdrop. The menu keeps running under it.
    TestLayer* veil = layer("Veil", nullptr, /*popup=*/true);
    // Pushed with false on purpose. The menu still runs, so the darker picture and the lost touch
    // below can come only from the backdrop, not from a stopped layer.
    manager()->pushLayer(veil, false);
    ASSERT_TRUE(menu->getUIComponent()->getDisplayNode()->isRunning());
    const Shot veiled;
    // The point must fall below a third of its plain value: a white 765 has to drop under 255.
    EXPECT_LT(veiled.brightness(onField.x, onField.y) * 3, plain.brightness(onField.x, onField.y)) << "field";
    EXPECT_LT(veiled.brightness(onPanel.x, onPanel.y) * 3, plain.brightness(onPanel.x, onPanel.y))
        << "the menu's UI is dimmed with its field";
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(1, onPanel);
    dispatcher->dispatchTouchEnded(1, onPanel);
    EXPECT_EQ(panelTouches, 0) << "the backdrop takes the touch meant for the UI below";
    EXPECT_FALSE(manager()->isUiTouchInProgress());

    // A screen pushed over the popup draws over its backdrop, and hears its touches.
    TestLayer* message = layer("Message");
    manager()->pushLayer(message, false);
    int messageTouches = 0;
    message->getUIComponent()->getChild("panel")->onTouchBegin([&](ui::UITouchEvent&) { ++messageTouches; });
    const Shot above;
    // Exact equality works because both screens show the same colour at this point when nothing
    // dims them.
    EXPECT_EQ(above.brightness(onPanel.x, onPanel.y), plain.brightness(onPanel.x, onPanel.y))
        << "the message's panel is not dimmed";
    dispatcher->dispatchTouchBegan(2, onPanel);
    dispatcher->dispatchTouchEnded(2, onPanel);
    EXPECT_EQ(messageTouches, 1);
    // The menu's panel lies at the same point and still runs, but the touch stops at the message
    // above it.
    EXPECT_EQ(panelTouches, 0);

    // Gone again, the menu shows and hears as before.
    manager()->popToLayer(menu);
    // Veil and Message are destroyed in this frame, before the next picture is taken.
    frames(1);
    EXPECT_EQ(Shot().brightness(onPanel.x, onPanel.y), plain.brightness(onPanel.x, onPanel.y));
    dispatcher->dispatchTouchBegan(3, onPanel);
    dispatcher->dispatchTouchEnded(3, onPanel);
    // The count goes from 0 to 1, so this is the first touch of the whole test to reach the menu's
    // panel.
    EXPECT_EQ(panelTouches, 1);
}
