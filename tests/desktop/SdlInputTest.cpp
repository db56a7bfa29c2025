// The window's mouse as the engine's finger 0: on SDL's dummy video driver (no display), a click in
// a window of another shape than the design lands on the design point drawn under it, bars included,
// and a window that counts its mouse in screen units finer than its pixels is scaled to them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "platform/engine/backend/sdl/SdlWindow.h"

namespace {

using engine::Size;
using engine::Vec2;

TEST(SdlInput, AClickInALetterboxedWindowLandsOnTheDesignPointUnderIt) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    {
        engine::SdlWindow window;
        ASSERT_TRUE(window.open("test", 900, 700));
        // Fixed width, as the game picks for this shape: 900 x 506.25 pixels of design, bars of
        // 96.875 above and below.
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        window.syncViewport();
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        std::vector<Vec2> began;
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&began](engine::Touch* touch, engine::Event*) {
            began.push_back(touch->getLocation());
            return false;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

        auto click = [&window](int x, int y) {
            SDL_Event press{};
            press.type = SDL_MOUSEBUTTONDOWN;
            press.button.windowID = SDL_GetWindowID(window.getSdlWindow());
            press.button.button = SDL_BUTTON_LEFT;
            press.button.x = x;
            press.button.y = y;
            SDL_PushEvent(&press);
            SDL_Event lift = press;
            lift.type = SDL_MOUSEBUTTONUP;
            SDL_PushEvent(&lift);
            window.pumpEvents();
        };
        click(450, 350);  // the middle of the window
        click(0, 603);    // the bottom left corner of the design area
        click(900, 97);   // near its top right
        click(450, 20);   // in the bar above
        ASSERT_EQ(began.size(), 4u);
        EXPECT_NEAR(began[0].x, 640, 0.01f);
        EXPECT_NEAR(began[0].y, 360, 0.01f);
        EXPECT_NEAR(began[1].x, 0, 0.01f);
        EXPECT_NEAR(began[1].y, 0.18f, 0.01f);
        EXPECT_NEAR(began[2].x, 1280, 0.01f);
        EXPECT_NEAR(began[2].y, 719.82f, 0.01f);
        EXPECT_GT(began[3].y, 720) << "a click in a bar is outside the design";
    }
    director->reset();
    engine::AutoreleasePool::getInstance().clear();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

TEST(SdlInput, AWindowsOwnUnitsBecomeItsFramesPixels) {
    // A window 640 units wide whose frame has twice the pixels (a dense screen).
    EXPECT_EQ(engine::SdlInput::windowToFrame(Vec2(320, 90), Size(640, 360), Size(1280, 720)),
              Vec2(640, 180));
    EXPECT_EQ(engine::SdlInput::windowToFrame(Vec2(320, 90), Size(640, 360), Size(640, 360)), Vec2(320, 90));
    EXPECT_EQ(engine::SdlInput::windowToFrame(Vec2(5, 6), Size(0, 0), Size(640, 360)), Vec2(5, 6));
}

}  // namespace
