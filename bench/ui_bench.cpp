// Building a screen against the 16.7 ms frame budget: a 100-child component (panels, texts, a row
// of buttons, a progress bar, a list) made from its package description and laid out on the UI
// root, as a layer does when it opens. Prints RATIO ui_build_vs_budget: the median build over the budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIRoot.h"

namespace {

using bench::kFrameBudgetSeconds;
// Fills a grid of ten by ten; with another count the rows may run off the 720-high screen.
constexpr int kChildren = 100;

// A package whose "Screen" has kChildren children of every common kind.
std::string packageText() {
    std::string children;
    for (int i = 0; i < kChildren; ++i) {
        // Column and row come from the index: child 37 is in column 7, row 3, at 840,210. The last
        // child is at 1080,630, still inside 1280 x 720.
        std::string xy = "[" + std::to_string(i % 10 * 120) + "," + std::to_string(i / 10 * 70) + "]";
        std::string name = "\"name\":\"c" + std::to_string(i) + "\",\"xy\":" + xy;
        // The five cases take turns, so 100 children give 20 of each.
        switch (i % 5) {
            case 0:
                children += "{\"type\":\"shape\"," + name +
                            ",\"size\":[110,60],\"shape\":\"roundRect\",\"radius\":16,\"fill\":\"#C98B4F\","
                            "\"line\":\"#2B1D14\",\"lineWidth\":3}";
                break;
            case 1:
                children += "{\"type\":\"text\"," + name + ",\"size\":[110,30],\"text\":\"" +
                            std::to_string(i * 37) + "\",\"fontSize\":24,\"align\":\"center\"}";
                break;
            case 2:
                children += "{\"type\":\"component\"," + name + ",\"src\":\"Button\",\"title\":\"Go\"}";
                break;
            case 3:
                children += "{\"type\":\"component\"," + name + ",\"src\":\"Bar\",\"value\":40}";
                break;
            default:
                children += "{\"type\":\"group\"," + name + "}";
                break;
        }
        // JSON allows no comma after the last element.
        children += i + 1 < kChildren ? "," : "";
    }
    // "Button" and "Bar" are the items that the children's "src" refers to, so their names must
    // match the ones used in the switch above.
    return R"({"name":"Bench","items":{
      "Button":{"type":"component","kind":"button","size":[110,60],"controllers":[{"name":"c","pages":["a","b"]}],
        "children":[{"type":"shape","name":"bg","size":[110,60],"shape":"roundRect","radius":16,"fill":"#8A5A2B",
                     "pages":[{"controller":"c","looks":{"b":{"grayed":true}}}]},
                    {"type":"text","name":"title","size":[110,60],"align":"center","valign":"middle"}]},
      "Bar":{"type":"component","kind":"progressBar","size":[110,16],"children":[
        {"type":"shape","name":"frame","size":[110,16],"fill":"#8A5A2B"},
        {"type":"shape","name":"bar","size":[110,16],"fill":"#2ECC71"}]},
      "Screen":{"type":"component","size":[1280,720],"children":[)" +
           children + "]}}}";
}

// The root is held by a reference taken by hand, unlike the package, so main has to release it.
struct Stage {
    std::unique_ptr<ui::UIPackage> package;
    ui::UIRoot* root = nullptr;
};

// Sets up the director, scene, root and package on the first call and returns the same ones
// afterwards. A null root is what marks the set-up as not done.
Stage& stage() {
    static Stage s;
    if (!s.root) {
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        s.root = ui::UIRoot::create(scene);
        s.root->retain();
        s.package = ui::UIPackage::loadFromText(packageText(), "", "bench package");
    }
    return s;
}

// One screen built, attached and laid out, then dropped.
double buildSeconds() {
    // Fetched before the clock starts, so the one-time set-up is never part of a sample.
    Stage& s = stage();
    auto start = std::chrono::steady_clock::now();
    ui::UIObject* screen = s.package->createObject("Screen");
    screen->setPivot(0.5f, 0.5f, true);
    // The middle of the 1280 x 720 design size, to go with the pivot at the screen's own middle.
    screen->setPosition(640, 360);
    s.root->addChild(screen);
    // The time is taken before the screen is removed: the sample covers creating, placing and
    // attaching, not tearing down.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    s.root->removeChildren();
    engine::Director::getInstance()->mainLoop();  // drains the pool
    return seconds;
}

// The library times the whole call, with the removal and the main loop step, so its figure is
// larger than the returned seconds that main's ratio uses.
void BM_BuildScreen(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(buildSeconds());
    state.counters["children"] = kChildren;
}
BENCHMARK(BM_BuildScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<double> builds;
    for (int i = 0; i < 200; ++i) builds.push_back(buildSeconds());
    // A full sort serves two figures: the element at index 100 is the median and the last one is
    // the slowest build.
    std::sort(builds.begin(), builds.end());
    const double median = builds[builds.size() / 2];
    std::printf("screen of %d children: median build %.3f ms, slowest %.3f ms\n", kChildren, median * 1e3,
                builds.back() * 1e3);
    // A limit of 0.06 of a 16.7 ms frame is about 1 ms for the build.
    bench::printRatio("ui_build_vs_budget", median / kFrameBudgetSeconds, 0.06);
    // The static Stage outlives main, so the reference is given back here, before the director is
    // reset, and the pointer is cleared.
    stage().root->release();
    stage().root = nullptr;
    engine::Director::getInstance()->reset();
    return 0;
}
