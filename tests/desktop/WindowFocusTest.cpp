// The window's focus as the desktop's background and foreground: on SDL's dummy video driver, a lost
// focus is reported once however often SDL repeats it, and its return once, after a loss only.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Ref.h"
#include "platform/engine/backend/sdl/SdlWindow.h"

namespace {

void pushWindowEvent(engine::SdlWindow& window, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.getSdlWindow());
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

TEST(WindowFocus, ALossAndItsReturnAreReportedOnceEachAndAReturnAloneIsNot) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    {
        engine::SdlWindow window;
        ASSERT_TRUE(window.open("test", 640, 360));
        window.pumpEvents();  // what the opening itself reports
        std::vector<bool> reported;
        window.setFocusHandler([&reported](bool focused) { reported.push_back(focused); });

        pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);  // focused from the start: nothing new
        window.pumpEvents();
        EXPECT_TRUE(reported.empty());

        pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
        pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
        window.pumpEvents();
        pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
        pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
        window.pumpEvents();
        EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    }
    director->reset();
    engine::AutoreleasePool::getInstance().clear();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

}  // namespace
