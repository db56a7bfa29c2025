// The battle in a window of another shape than the game's 1280 x 720: the start-up's resolution
// policy for that frame, the battle and its pause popup drawn by the software rasteriser at the
// frame's size in pixels, and the pause button tapped where the window shows it. With
// QUIVERLINE_SCREENSHOT_DIR set the frames of the other shapes are kept there as
// window_<w>x<h>[_pause].png (docs/screenshots/window_*_pause.png are made that way).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/AppDelegate.h"
#include "game/app/LanguageManager.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"
#include "tests/game/art/PictureSheet.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace engine {
// Test listings show a frame as its size.
static void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}
}  // namespace engine

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// A frame of the window: RGBA pixels, rows top first.
struct WindowFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // The pixel at (x, y), pixels from the window's top left.
    int brightness(int x, int y) const {
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return p[0] + p[1] + p[2];
    }
    void keep(const std::string& file) {
        const std::string path = PictureSheet::keptPath(file);
        if (path.empty()) return;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
        SDL_FreeSurface(surface);
    }
};

class ResizedWindow : public battle_layer::BattleLayerScene, public ::testing::WithParamInterface<Size> {
protected:
    ResizedWindow() { fixtures = false; }

    void SetUp() override {
        BattleLayerScene::SetUp();
        ui::UIPackage::removeAllPackages();
        layers()->addFUIPackage("UI/IngameScreen");
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        LanguageManager::_singleton->load();
        // The window the game starts in, and the policy the start-up picks for it; then the one
        // scene of the run, made for that view.
        frame = GetParam();
        director->getView()->setFrameSize(frame);
        director->setDesignResolutionSize(1280, 720, AppDelegate::policyForFrame(frame));
        engine::Scene* sized = engine::Scene::create();
        director->replaceScene(sized);
        frames(1);
        layers()->setScene(sized);
        StageManager* stages = StageManager::_singleton;
        stages->currentStage = 5;
        stages->latestStage = 5;
        stages->mapFile.clear();
        battle = startBattle();
        ASSERT_NE(battle, nullptr);
        for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) frames(1);
    }

    void TearDown() override {
        BattleLayerScene::TearDown();
        ui::UIPackage::removeAllPackages();
    }

    // The next frame as the window shows it.
    WindowFrame draw() {
        WindowFrame shot;
        shot.width = static_cast<int>(frame.width);
        shot.height = static_cast<int>(frame.height);
        shot.pixels.assign(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 4, 0);
        engine::SoftwareRenderer renderer(shot.pixels.data(), shot.width, shot.height, shot.width);
        engine::View* view = director->getView();
        renderer.setViewport(view->getViewport(), view->getScaleX(), view->getScaleY());
        director->setRenderer(&renderer);
        director->mainLoop();
        director->setRenderer(nullptr);
        return shot;
    }

    // Where the 1280 x 720 design area lands in the window: pixels from the top left.
    Rect designInWindow() const {
        const engine::View* view = director->getView();
        const Rect& v = view->getViewport();  // from the bottom left
        return Rect(v.origin.x, frame.height - v.origin.y - v.size.height, v.size.width, v.size.height);
    }

    // A window pixel (from the top left) of a point of the design.
    Vec2 windowPixelOf(const Vec2& designPoint) const {
        const engine::View* view = director->getView();
        const Rect& v = view->getViewport();
        return Vec2(v.origin.x + designPoint.x * view->getScaleX(),
                    frame.height - (v.origin.y + designPoint.y * view->getScaleY()));
    }

    // Kept only for a window of another shape than the game's.
    void keep(WindowFrame& shot, const std::string& suffix) const {
        if (frame != Size(1280, 720)) shot.keep(name() + suffix + ".png");
    }
    std::string name() const {
        return "window_" + std::to_string(static_cast<int>(frame.width)) + "x" +
               std::to_string(static_cast<int>(frame.height));
    }

    Size frame;
    GameLayer* battle = nullptr;
};

TEST_P(ResizedWindow, TheDesignIsLetterboxedInTheMiddleClippedAndTappedWhereItShows) {
    WindowFrame field = draw();
    keep(field, "");
    const Rect design = designInWindow();
    // The whole design shows, as large as the window lets it, in the middle.
    EXPECT_NEAR(design.size.width / design.size.height, 1280.0f / 720.0f, 0.01f);
    EXPECT_TRUE(std::fabs(design.size.width - frame.width) < 1.0f ||
                std::fabs(design.size.height - frame.height) < 1.0f)
        << "one side fills the window";
    EXPECT_NEAR(design.origin.x, frame.width - design.getMaxX(), 1.0f) << "bars of one width left and right";
    EXPECT_NEAR(design.origin.y, frame.height - design.getMaxY(), 1.0f)
        << "bars of one height above and below";
    EXPECT_EQ(director->getWinSize(), Size(1280, 720)) << "the game lays out its own 1280 x 720";
    EXPECT_EQ(director->getVisibleSize(), Size(1280, 720));

    // Nothing draws outside the design: the bars are black, clouds, leaves and particles too.
    int drawnInBars = 0, barPixels = 0;
    for (int y = 0; y < field.height; y += 2) {
        for (int x = 0; x < field.width; x += 2) {
            const bool inside = x >= design.getMinX() + 1 && x < design.getMaxX() - 1 &&
                                y >= design.getMinY() + 1 && y < design.getMaxY() - 1;
            const bool nearEdge = x >= design.getMinX() - 1 && x < design.getMaxX() + 1 &&
                                  y >= design.getMinY() - 1 && y < design.getMaxY() + 1;
            if (inside || nearEdge) continue;
            ++barPixels;
            if (field.brightness(x, y) != 0) ++drawnInBars;
        }
    }
    EXPECT_EQ(drawnInBars, 0) << "of " << barPixels << " bar pixels";

    // The pause button, tapped where the window shows it (as the window's input turns a click into
    // a design point), opens the pause.
    ui::UIObject* pause = battle->getUIComponent()->getChild("pauseButton");
    ASSERT_NE(pause, nullptr);
    const Vec2 centre =
        pause->getDisplayNode()->convertToWorldSpace(Vec2(pause->getWidth() / 2, pause->getHeight() / 2));
    const Vec2 click = windowPixelOf(centre);
    const Vec2 touched = director->getView()->convertToDesign(click);
    EXPECT_NEAR(touched.x, centre.x, 0.01f);
    EXPECT_NEAR(touched.y, centre.y, 0.01f);
    press(3, touched);
    frames(2);
    lift(3, touched);
    frames(2);
    ASSERT_EQ(top(), "PauseScene") << "the tap reached the pause button";
    run(0.6f);
    WindowFrame paused = draw();
    keep(paused, "_pause");
    // The pause's dim reaches every edge of the design: its top and bottom rows and its sides are
    // darker than the field there.
    struct Edge {
        const char* what;
        Vec2 at;  // design points
    };
    for (const Edge& edge : {Edge{"top", {1100, 716}}, Edge{"bottom", {1240, 4}}, Edge{"left", {4, 300}},
                             Edge{"right", {1276, 300}}}) {
        const Vec2 p = windowPixelOf(edge.at);
        const int x = std::clamp(static_cast<int>(p.x), 0, field.width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, field.height - 1);
        EXPECT_LT(paused.brightness(x, y) * 10, field.brightness(x, y) * 8)
            << edge.what << " edge at " << x << ", " << y << " is dimmed";
    }
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

// A window of the game's shape, one wider (a short, wide window) and two taller than it.
INSTANTIATE_TEST_SUITE_P(Frames, ResizedWindow,
                         ::testing::Values(Size(1280, 720), Size(900, 700), Size(1280, 500), Size(600, 720)),
                         [](const ::testing::TestParamInfo<Size>& shown) {
                             return std::to_string(static_cast<int>(shown.param.width)) + "x" +
                                    std::to_string(static_cast<int>(shown.param.height));
                         });

}  // namespace
