// The director: design resolution policies, the order of work in a frame, fixed-time frames,
// stopping, ending, scene replacement and the run-on-main-thread queue.
#include "platform/engine/Director.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <thread>
#include <vector>

#include "SceneTestSupport.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/View.h"

namespace engine {
namespace {

// One row of the fitting table: a window and a policy go in, and the remaining fields are what the
// director and view must report. Sizes in points count design units and those in pixels count
// window units, so the two kinds are not comparable without the scale.
struct FitCase {
    const char* label;
    Size frame;  // pixels
    ResolutionPolicy policy;
    // Stays 1280 x 720 in every row below, even where part of the design falls outside the window.
    Size winSize;  // points
    // The part of the design that the window really shows. It is smaller than winSize when the
    // policy crops: 640 of 1280 points wide in the 640x720 row.
    Size visibleSize;
    // The design point at the lower left corner of the visible part. It is nonzero only in the
    // rows that crop.
    Vec2 visibleOrigin;
    // Where the whole design lands in the window. A positive origin is the width of a bar, and a
    // negative one is the strip cut off on that side.
    Rect viewport;  // pixels
};

// Test listings show the case by its label.
inline void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.label;
}

// Runs the one test body below once for each row of the table.
class DesignResolution : public ::testing::TestWithParam<FitCase> {
protected:
    // The director is a single instance shared by the whole process, so the view and policy of one
    // row must not reach the next test.
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST_P(DesignResolution, FitsTheDesignToTheFrame) {
    const FitCase& c = GetParam();
    Director* director = Director::getInstance();
    // Starts from a clean director too, since a test that ran earlier may have left a view or a
    // scene behind.
    director->reset();
    // The view comes before the design resolution because the fit is worked out against the view's
    // frame.
    director->setView(View::create("fit", c.frame));
    director->setDesignResolutionSize(1280, 720, c.policy);
    // Points are compared exactly, while the viewport further down gets a tolerance because its
    // pixels come from a division such as 500 / 720.
    EXPECT_EQ(director->getWinSize(), c.winSize) << c.label;
    EXPECT_EQ(director->getVisibleSize(), c.visibleSize) << c.label;
    EXPECT_EQ(director->getVisibleOrigin(), c.visibleOrigin) << c.label;
    const Rect& viewport = director->getView()->getViewport();  // pixels: rounding allowed
    EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 1e-3f) << c.label;
    EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 1e-3f) << c.label;
    EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 1e-3f) << c.label;
    EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 1e-3f) << c.label;
    // Scenes and layers take the visible size.
    EXPECT_EQ(Scene::create()->getContentSize(), c.visibleSize) << c.label;
    // Created only after the resolution is set: the size is expected to follow the director's
    // current visible size without being passed in.
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 200))->getContentSize(), c.visibleSize) << c.label;
}

// Each viewport is the design times one scale, centred. FIXED_HEIGHT at 2340x1080 scales by 1080 /
// 720 = 1.5, so 1280 becomes 1920 and (2340 - 1920) / 2 leaves 210 on each side. NO_BORDER at
// 2560x1080 takes the larger of 2 and 1.5: the height becomes 1440, 360 pixels too many, so the
// origin is -180 and 180 / 2 = 90 points are hidden below. EXACT_FIT alone scales each axis by
// itself, 0.8 across and about 1.07 up.
INSTANTIATE_TEST_SUITE_P(Policies, DesignResolution,
                         ::testing::Values(
                             // A wide phone (ratio 2.17): the height fills it, the design stays
                             // whole in the middle with bars beside it.
                             FitCase{"2340x1080 fixed height",
                                     {2340, 1080},
                                     ResolutionPolicy::FIXED_HEIGHT,
                                     {1280, 720},
                                     {1280, 720},
                                     {0, 0},
                                     {210, 0, 1920, 1080}},
                             FitCase{"1280x720 fixed width",
                                     {1280, 720},
                                     ResolutionPolicy::FIXED_WIDTH,
                                     {1280, 720},
                                     {1280, 720},
                                     {0, 0},
                                     {0, 0, 1280, 720}},
                             FitCase{"1024x768 fixed width",
                                     {1024, 768},
                                     ResolutionPolicy::FIXED_WIDTH,
                                     {1280, 720},
                                     {1280, 720},
                                     {0, 0},
                                     {0, 96, 1024, 576}},
                             // Desktop windows the start-up fits: bars above and below, or beside.
                             FitCase{"900x700 fixed width",
                                     {900, 700},
                                     ResolutionPolicy::FIXED_WIDTH,
                                     {1280, 720},
                                     {1280, 720},
                                     {0, 0},
                                     {0, 96.875f, 900, 506.25f}},
                             FitCase{"600x720 fixed width",
                                     {600, 720},
                                     ResolutionPolicy::FIXED_WIDTH,
                                     {1280, 720},
                                     {1280, 720},
                                     {0, 0},
                                     {0, 191.25f, 600, 337.5f}},
                             FitCase{"1280x500 fixed height",
                                     {1280, 500},
                                     ResolutionPolicy::FIXED_HEIGHT,
                                     {1280, 720},
                                     {1280, 720},
                                     {0, 0},
                                     {195.55556f, 0, 888.88889f, 500}},
                             // The height fills a narrow frame: the design loses its sides evenly.
                             FitCase{"640x720 fixed height",
                                     {640, 720},
                                     ResolutionPolicy::FIXED_HEIGHT,
                                     {1280, 720},
                                     {640, 720},
                                     {320, 0},
                                     {-320, 0, 1280, 720}},
                             FitCase{"1024x768 show all",
                                     {1024, 768},
                                     ResolutionPolicy::SHOW_ALL,
                                     {1280, 720},
                                     {1280, 720},
                                     {0, 0},
                                     {0, 96, 1024, 576}},
                             FitCase{"2560x1080 no border",
                                     {2560, 1080},
                                     ResolutionPolicy::NO_BORDER,
                                     {1280, 720},
                                     {1280, 540},
                                     {0, 90},
                                     {0, -180, 2560, 1440}},
                             FitCase{"1024x768 exact fit",
                                     {1024, 768},
                                     ResolutionPolicy::EXACT_FIT,
                                     {1280, 720},
                                     {1280, 720},
                                     {0, 0},
                                     {0, 0, 1024, 768}}));

// The conversion removes the bar, divides by the scale and flips y. With scale 1.5, pixel (360,
// 1050) gives (360 - 210) / 1.5 = 100 and (1080 - 1050) / 1.5 = 20. Points on a bar are not
// clamped, so callers can get coordinates outside the design.
TEST(View, WindowPixelsFromTheTopLeftBecomeDesignPointsFromTheBottomLeft) {
    View* view = View::create("points", Size(2340, 1080));
    // Holds a reference of the test's own, so the view outlives any drain of the pool until the
    // matching release below.
    view->retain();
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_HEIGHT);  // bars 210 wide beside
    EXPECT_EQ(view->convertToDesign(Vec2(210, 0)), Vec2(0, 720));
    EXPECT_EQ(view->convertToDesign(Vec2(2130, 1080)), Vec2(1280, 0));
    EXPECT_EQ(view->convertToDesign(Vec2(360, 1050)), Vec2(100, 20));
    EXPECT_EQ(view->convertToDesign(Vec2(60, 1050)), Vec2(-100, 20)) << "a bar is outside the design";
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::SHOW_ALL);  // bars above and below
    // Changing the frame after the policy must refit the design. At 1024x768 the scale is 0.8 with
    // bars of 96, so pixel (512, 96) is the middle of the design's top edge.
    view->setFrameSize(Size(1024, 768));
    EXPECT_EQ(view->convertToDesign(Vec2(512, 96)), Vec2(640, 720));
    view->release();
    AutoreleasePool::getInstance().clear();  // no frame runs here to drain the pool
}

// Records the order of the renderer's calls into the test's log.
class RecordingRenderer : public Renderer {
public:
    // Keeps a bare pointer to the log, so the vector must outlive the renderer.
    explicit RecordingRenderer(std::vector<std::string>* log) : _log(log) {}
    void beginFrame(const Size&) override { _log->push_back("begin"); }
    void drawTriangles(const Texture2D*, const Vertex*, size_t, const uint16_t*, size_t, BlendMode) override {
        _log->push_back("triangles");
    }
    void pushClip(const Rect&) override { _log->push_back("clip"); }
    void popClip() override { _log->push_back("unclip"); }
    void endFrame() override { _log->push_back("end"); }

private:
    std::vector<std::string>* _log;
};

// A node that notes when it is drawn, then submits one triangle.
class DrawnNode : public Node {
public:
    // The new node belongs to the autorelease pool. A caller has to add it to a parent before the
    // pool drains, or it is destroyed at the end of the frame.
    static DrawnNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new DrawnNode(log);
        node->setName(name);
        node->autorelease();
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform&) override {
        // Logged before the triangles are submitted, so each drawn node leaves the pair "draw
        // name", "triangles" and the log shows which node a batch came from.
        _log->push_back("draw " + getName());
        // The corners are all zero because only the call matters here: the recording renderer
        // ignores its arguments.
        const Vertex corners[3] = {};
        const uint16_t indices[3] = {0, 1, 2};
        renderer.drawTriangles(nullptr, corners, 3, indices, 3, BlendMode::ALPHA);
    }

private:
    // Private, so that nodes are made through create and are always on the heap under reference
    // counting.
    explicit DrawnNode(std::vector<std::string>* log) : _log(log) {}
    std::vector<std::string>* _log;
};

// The director, the running scene and the log used by the tests below come from the base fixture.
class DirectorTest : public SceneTest {};

// Puts one event of each kind into a single frame and compares the whole log, so a step that
// moves, repeats or goes missing shows up as a difference.
TEST_F(DirectorTest, AFrameRunsQueueThenScheduleThenDrawThenDrainsThePool) {
    RecordingRenderer renderer(&log);
    director->setRenderer(&renderer);
    Node* back = DrawnNode::create("back", &log);
    Node* middle = DrawnNode::create("middle", &log);
    Node* front = DrawnNode::create("front", &log);
    Node* hidden = DrawnNode::create("hidden", &log);
    // Hiding a node must skip its whole subtree: neither "hidden" nor its visible child may appear
    // in the log.
    hidden->setVisible(false);
    hidden->addChild(DrawnNode::create("under hidden", &log));
    // Added in the order front, back, middle so that insertion order alone cannot give the
    // expected result. The z values 1, -1 and 0 must sort them into back, middle, front.
    scene->addChild(front, 1);
    scene->addChild(back, -1);
    scene->addChild(middle);
    scene->addChild(hidden);
    scene->schedule([this](float) { log.push_back("timer"); }, "timer");
    int loose = 0;
    // This node has no parent, so the pool holds the only reference and its counter tells when the
    // pool drains. The queued callback must still read 0, and after the frame it must be 1.
    TrackedNode::create("loose", nullptr, &loose);
    director->runOnMainThread([this, &loose] { log.push_back(loose == 0 ? "queue" : "queue too late"); });

    director->mainLoop(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"queue", "timer", "begin", "draw back", "triangles",
                                             "draw middle", "triangles", "draw front", "triangles", "end"}));
    EXPECT_EQ(loose, 1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.5f);
    // The renderer is a local and the director keeps its address, so it must be detached before
    // the test returns and the fixture is torn down.
    director->setRenderer(nullptr);
}

TEST_F(DirectorTest, FixedFramesAdvanceDeterministically) {
    // An eighth is exact in binary, so eight steps add up to exactly 1.0 and the list of deltas
    // can be compared without a tolerance.
    director->setAnimationInterval(0.125);
    std::vector<float> seen;
    scene->schedule([&](float dt) { seen.push_back(dt); }, "frame");
    director->runFrames(8);
    EXPECT_EQ(director->getTotalFrames(), 8u);
    EXPECT_DOUBLE_EQ(director->getTotalTime(), 1.0);
    EXPECT_EQ(seen, std::vector<float>(8, 0.125f));
    director->setAnimationInterval(0.0);  // refused with a log line; the interval stays
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.125);
}

// Stopping holds for runFrames and for a direct mainLoop call alike, and such calls do not count
// as frames. Work posted meanwhile is kept rather than dropped: it runs in the first frame after
// startAnimation.
TEST_F(DirectorTest, StoppedAnimationRunsNothingUntilStarted) {
    int ticks = 0, posted = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director->stopAnimation();
    director->runOnMainThread([&] { ++posted; });
    director->runFrames(5);
    director->mainLoop(1.0f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    director->startAnimation();
    director->runFrames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(posted, 1);
}

TEST_F(DirectorTest, WorkPostedFromAnotherThreadRunsInTheNextFrame) {
    // A default thread id stands for no thread, so it serves as the mark that the callback has not
    // run yet.
    std::thread::id ranOn;
    std::thread worker(
        [this, &ranOn] { director->runOnMainThread([&ranOn] { ranOn = std::this_thread::get_id(); }); });
    // The join ends the worker before ranOn is read, so the check below has no race and shows that
    // posting alone did not run the callback.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    director->runFrames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The swap is put off to the next frame, so code in the old scene can ask for it and go on
// running. The old scene leaves before the new one enters, and its nodes are gone by the end of
// that same frame.
TEST_F(DirectorTest, ReplaceSceneSwapsAtTheNextFrame) {
    int oldDestroyed = 0;
    scene->addChild(TrackedNode::create("old", &log, &oldDestroyed));
    Scene* next = Scene::create();
    next->addChild(TrackedNode::create("new", &log));
    // Drops the entries written while the scenes were set up, so the log holds just what the
    // replacement causes.
    log.clear();
    director->replaceScene(next);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_TRUE(log.empty());
    director->runFrames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(log, (std::vector<std::string>{"old:exit", "new:enter"}));
    EXPECT_EQ(oldDestroyed, 1);
}

// Calling end sets the ended flag at once but leaves the scene standing until the frame is over,
// because the callback that called it belongs to a node of that scene.
TEST_F(DirectorTest, EndFromInsideAFrameFinishesTheFrameThenTearsDown) {
    int destroyed = 0, ticks = 0;
    TrackedNode* node = TrackedNode::create("n", &log, &destroyed);
    scene->addChild(node);
    node->schedule(
        [&](float) {
            ++ticks;
            director->end();
            EXPECT_TRUE(director->isEnded());
            EXPECT_EQ(destroyed, 0);  // still in use by this callback
        },
        "quit");
    // Ten frames are asked for and one is run: the loop has to notice the end. The frame that
    // ended still counts.
    director->runFrames(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_FALSE(director->getView()->isOpen());

    director->reset();  // usable again
    director->runWithScene(Scene::create());
    director->runFrames(2);
    // Two and not three, since reset also starts the frame count again.
    EXPECT_EQ(director->getTotalFrames(), 2u);
}

TEST_F(DirectorTest, ResetClearsSchedulesOfEveryTarget) {
    int manager = 0, runs = 0;
    // The target is the address of a plain int, used as an identity only. No node owns this
    // schedule, so taking down the scene would not remove it and reset has to clear the scheduler
    // itself.
    director->getScheduler()->schedule([&](float) { ++runs; }, &manager, 0.0f, false, "manager");
    director->reset();
    director->runWithScene(Scene::create());
    director->runFrames(3);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace engine
