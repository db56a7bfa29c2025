// Input scripts: the steps each line makes, the errors bad lines give, and steps reaching the
// dispatcher at their frames.
#include "desktop/InputScript.h"

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

// Feeds script text to InputScript::parse and checks what comes out: the steps of a good script,
// the single error of a bad one, and the input that runFrame delivers frame by frame. The first
// two tests need no engine, since parsing only fills the step list. The last one needs a running
// scene with a listener before any frame is run, because touches travel through the director's
// event dispatcher. The director is shared by the whole process, so that test resets it at both
// ends.
TEST(InputScript, ReadsTouchesKeysAndQuit) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# a tap and the back key\n0 down 0 640 360\n2 move 0 650.5 360\n"
                     "3 up 0 650 360  # lift\n\n5 key back\n6 key a press\n9 quit\n",
                     "s.txt", error))
        << error;
    const auto& steps = script.steps();
    // Comment lines and blank lines make no step. Indices 0 to 2 are down, move and up, 3 and 4
    // the two halves of back, 5 the lone press of a, 6 quit. The check is fatal because the lines
    // below index into the list.
    ASSERT_EQ(steps.size(), 7u);  // "key back" is a press and a release
    EXPECT_EQ(steps[1].kind, InputScript::Step::Kind::MOVE);
    EXPECT_EQ(steps[1].point, engine::Vec2(650.5f, 360));
    EXPECT_EQ(steps[3].key, engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(steps[4].kind, InputScript::Step::Kind::KEY_RELEASE);
    EXPECT_EQ(steps[5].key, engine::EventKeyboard::KeyCode::KEY_A);
    EXPECT_EQ(steps[6].frame, 9);
}

TEST(InputScript, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 jump", "s.txt:1: unknown action 'jump'"},
        {"\nx down 0 1 1", "s.txt:2: 'x' is not a frame number"},
        {"1.5 quit", "s.txt:1: '1.5' is not a frame number"},
        {"0 down 0 1", "s.txt:1: down takes a finger number and x y in design points"},
        {"5 quit\n4 quit", "s.txt:2: frame 4 comes before an earlier step's frame"},
        {"0 key hyper", "s.txt:1: key takes a key name (back, enter, space, menu, a-z, 0-9)"},
        {"0 key back twice", "s.txt:1: a key is pressed, released or left out for both, not 'twice'"},
        {"7", "s.txt:1: a frame number with no action"},
        // Numbers past what a frame, a finger or a point can be (the first was undefined to convert).
        {"1e300 key back", "s.txt:1: '1e300' is not a frame number"},
        {"inf quit", "s.txt:1: 'inf' is not a frame number"},
        {"3 down 2147483648 1 1", "s.txt:1: down takes a finger number and x y in design points"},
        {"3 down 1.5 1 1", "s.txt:1: down takes a finger number and x y in design points"},
        {"3 move 0 nan 1", "s.txt:1: move takes a finger number and x y in design points"},
        {"3 up 0 1 1e39", "s.txt:1: up takes a finger number and x y in design points"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
        // A failed parse keeps nothing, not even the good lines before the bad one: "5 quit" is
        // valid in its case, yet no step remains.
        EXPECT_TRUE(script.steps().empty());
    }
}

TEST(InputScript, StepsReachTheDispatcherAtTheirFrame) {
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::EXACT_FIT);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    std::vector<std::string> seen;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        seen.push_back("began");
        // Returning true claims the touch, which is what lets this listener hear its end.
        return true;
    };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { seen.push_back("ended"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("1 down 0 10 10\n3 up 0 10 10\n3 quit", "s", error));
    EXPECT_FALSE(script.runFrame(0));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(script.runFrame(1));
    EXPECT_EQ(seen, (std::vector<std::string>{"began"}));
    // The lift and the quit share frame 3: the call delivers the lift and also returns true to say
    // the run is over. Frame 2 has no steps and is left out.
    EXPECT_TRUE(script.runFrame(3));
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended"}));
    director->reset();
}
