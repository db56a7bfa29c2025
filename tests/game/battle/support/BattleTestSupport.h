// What the battle's test fixtures share: a headless director showing one fresh scene at the
// 1280 x 720 design, and an audio backend that remembers the file of every sound played.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/View.h"

namespace battle_test {

// Resets the director and runs a new scene on a view named `viewName`, fixed-height at 1280 x 720.
inline engine::Scene* startHeadlessScene(engine::Director* director, const char* viewName) {
    director->reset();
    director->setView(engine::View::create(viewName, engine::Size(1280, 720)));
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    return scene;
}

// Remembers the file of every sound played ("sfx_shoot.mp3"); everything else does nothing.
class RecordingAudio : public engine::AudioBackend {
public:
    int play(const std::string& fullPath, bool, float, std::function<void()>) override {
        played.push_back(fullPath.substr(fullPath.find_last_of('/') + 1));
        return static_cast<int>(played.size());
    }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    engine::AudioState getState(int) const override { return engine::AudioState::PLAYING; }
    void preload(const std::string&, std::function<void(bool)> done) override { done(true); }
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
    void shutdown() override {}

    std::vector<std::string> played;
};

}  // namespace battle_test
