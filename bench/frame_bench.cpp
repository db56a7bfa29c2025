// A busy engine frame against the 16.7 ms frame budget: a scene as full as a crowded battle (many
// nodes, each moving by actions, most with a per-frame update and a keyed timer, one-shots coming
// and going). Prints RATIO engine_frame_vs_budget: the median frame time over the budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/Ratio.h"
#include "platform/engine/Director.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/Node.h"
#include "platform/engine/RepeatForever.h"
#include "platform/engine/RotateBy.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sequence.h"

namespace {

using bench::kFrameBudgetSeconds;
// Actors and their parts (bodies, bows, stuck arrows, numbers) in a crowded battle, with room to spare.
constexpr int kNodes = 3000;

class BusyNode : public engine::Node {
public:
    static BusyNode* create() {
        auto* node = new BusyNode();
        node->init();
        node->autorelease();
        return node;
    }
    void update(float dt) override {
        engine::Node::update(dt);
        _phase += dt;
        setScaleX(1.0f + 0.1f * (_phase - static_cast<float>(static_cast<int>(_phase))));
    }

private:
    float _phase = 0.0f;
};

void buildScene() {
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        BusyNode* node = BusyNode::create();
        node->setPosition(static_cast<float>(i % 1280), static_cast<float>(i % 720));
        auto* swing = engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(30, 10)),
                                               engine::RotateBy::create(0.25f, 45.0f),
                                               engine::MoveBy::create(0.5f, engine::Vec2(-30, -10)));
        node->runAction(engine::RepeatForever::create(swing));
        if (i % 4 != 0) node->scheduleUpdate();
        if (i % 2 == 0)
            node->schedule([node](float) { node->setOpacity(node->getOpacity() ^ 1); }, 0.1f, "blink");
        if (i % 10 == 0) {
            // A one-shot that schedules the next, as hit flashes and delayed removals do.
            node->schedule(
                [node](float) { node->scheduleOnce([node](float) { node->setRotation(0); }, 0.0f, "reset"); },
                0.2f, "flash");
        }
        scene->addChild(node, i % 5);
    }
    director->runFrames(2);  // warm-up: actions started, timers primed, pool drained
}

double frameSeconds() {
    auto start = std::chrono::steady_clock::now();
    engine::Director::getInstance()->mainLoop();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BusyFrame(benchmark::State& state) {
    buildScene();
    for (auto _ : state) engine::Director::getInstance()->mainLoop();
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    buildScene();
    std::vector<double> frames;
    for (int i = 0; i < 600; ++i) frames.push_back(frameSeconds());
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    std::printf("busy frame with %d nodes: median %.3f ms, slowest %.3f ms\n", kNodes, median * 1e3,
                frames.back() * 1e3);
    bench::printRatio("engine_frame_vs_budget", median / kFrameBudgetSeconds, 0.1);
    engine::Director::getInstance()->reset();
    return 0;
}
