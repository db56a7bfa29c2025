// Fuzzes the input-script reader of scripted runs (`quiverline --script FILE`): any text either
// reads or says which line is wrong; what reads is played frame by frame into a scene that listens
// to touches and keys, as a headless run would.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/InputScript.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Scene.h"

namespace {

// Frames a script is played for at most: far enough for every seed's steps.
constexpr long long kMaxFrames = 600;

engine::Scene* scene() {
    static engine::Scene* made = [] {
        fuzzsupport::quietLog();
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        engine::Scene* s = engine::Scene::create();
        director->runWithScene(s);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        touches->onTouchMoved = [](engine::Touch*, engine::Event*) {};
        touches->onTouchEnded = [](engine::Touch*, engine::Event*) {};
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, s);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, s);
        return s;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    scene();
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    std::string error;
    const bool read = script.parse(text, "fuzz.txt", error);
    // A script that reads has no error and its steps in time order; one that does not names its line.
    if (read != error.empty()) std::abort();
    if (!read && (error.rfind("fuzz.txt:", 0) != 0 || !script.steps().empty())) std::abort();
    long long last = 0;
    for (const InputScript::Step& step : script.steps()) {
        if (step.frame < last) std::abort();
        last = step.frame;
    }
    auto* director = engine::Director::getInstance();
    for (long long frame = 0; frame <= std::min(last, kMaxFrames); ++frame) {
        if (script.runFrame(frame)) break;
        director->mainLoop();
    }
    // Whatever fingers were left down go up, so the next input starts with none.
    auto* events = director->getEventDispatcher();
    for (const InputScript::Step& step : script.steps()) events->dispatchTouchEnded(step.finger, step.point);
    return 0;
}
