// A whole battle frame of the game against the 16.7 ms frame budget. The game starts as the desktop
// starts it without a window (a returning player's save, the start screen and its preload, the
// battle it leads to, left by the pause popup's replay through the battle's loading screen), on
// stage 148 at its last wave: boss 7 with a frost elf and an orc, two breakable logs, a crystal and
// two shields, the player drawing and loosing solved shots through the battle's touch area.
// RATIO battle_layer_frame_vs_budget: the frame without a renderer (HUD, UI root, skeletons,
// physics, every actor). RATIO battle_layer_rendered_frame_vs_budget: the same frame drawn by the
// software renderer at 1280 x 720. Medians of interleaved batches; a battle that did not stay as
// set up (a death, a popup, a wave gone) prints "inf" and fails.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/support/BattleRun.h"
#include "bench/support/Ratio.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"

namespace {

constexpr int kStageIndex = 147;    // stage 148: five waves, the last a boss with two escorts
constexpr int kWarmUpFrames = 300;  // five seconds of shooting on the last wave
constexpr int kFramesPerBatch = 30;
constexpr int kBatches = 21;
constexpr int kSurfaceWidth = 1280;
constexpr int kSurfaceHeight = 720;
// The logic frame leaves nearly the whole budget to drawing and the device.
constexpr double kFrameLimit = 0.05;
// Drawn by the processor alone, the frame must still fit the budget: measured 0.45 to 0.55 of it
// on 15 cores with some load, over 1.2 on the same machine fully loaded.
constexpr double kRenderedFrameLimit = 1.0;

// One battle for the whole program (the game starts once per process, as on the desktop), taken
// down by main before the statics of the game go.
std::unique_ptr<bench::BattleRun>& battleSlot() {
    static std::unique_ptr<bench::BattleRun> run;
    return run;
}

bench::BattleRun* battle() {
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto made = std::make_unique<bench::BattleRun>(kStageIndex);
        if (made->isReady()) {
            made->warmUp(kWarmUpFrames);
            battleSlot() = std::move(made);
        }
    }
    return battleSlot().get();
}

// The off-screen target of the desktop's screenshots: the software renderer drawing into pixels in
// memory. The benchmarks link no desktop backend, so the pixels are a plain buffer here rather than
// the SDL surface the desktop wraps around the same renderer.
class Surface {
public:
    Surface()
        : _pixels(static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight * 4),
          _renderer(_pixels.data(), kSurfaceWidth, kSurfaceHeight, kSurfaceWidth) {}
    // The 1280 x 720 design area mapped onto the pixels as the director's view maps it.
    engine::SoftwareRenderer* fitted() {
        engine::View* view = engine::Director::getInstance()->getView();
        if (view != nullptr) _renderer.setViewport(view->getViewport(), view->getScaleX(), view->getScaleY());
        return &_renderer;
    }
    int threads() const { return _renderer.getThreadCount(); }
    // Of the last frame drawn.
    size_t drawCalls() const { return _renderer.getDrawCallCount(); }
    size_t triangles() const { return _renderer.getTriangleCount(); }

private:
    std::vector<uint8_t> _pixels;  // RGBA, rows top first
    engine::SoftwareRenderer _renderer;
};

Surface& surface() {
    static Surface target;
    return target;
}

// One frame of the battle; the director draws it when `drawn` and skips drawing otherwise.
double frame(bench::BattleRun& run, bool drawn) {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(drawn ? surface().fitted() : nullptr);
    run.betweenFrames();
    return bench::secondsOf([director] {
        director->mainLoop();
        return 0;
    });
}

void BM_BattleLayerFrame(benchmark::State& state) {
    bench::BattleRun* run = battle();
    if (run == nullptr) {
        state.SkipWithError("the battle did not start");
        return;
    }
    for (auto _ : state) state.SetIterationTime(frame(*run, false));
}
BENCHMARK(BM_BattleLayerFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BattleLayerRenderedFrame(benchmark::State& state) {
    bench::BattleRun* run = battle();
    if (run == nullptr) {
        state.SkipWithError("the battle did not start");
        return;
    }
    for (auto _ : state) state.SetIterationTime(frame(*run, true));
    engine::Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_BattleLayerRenderedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Counts the warnings and errors logged while it lives, still showing them on standard error: a
// line logged every frame is a fault of the frame.
class LogWatch {
public:
    LogWatch() {
        engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view message) {
                if (level >= engine::log::Level::Warn) ++_lines;
                std::fprintf(stderr, "%s/%.*s: %.*s\n", engine::log::levelName(level),
                             static_cast<int>(tag.size()), tag.data(), static_cast<int>(message.size()),
                             message.data());
            });
    }
    ~LogWatch() { engine::log::setSink({}); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    int lines() const { return _lines; }

private:
    int _lines = 0;
};

struct Medians {
    double logic = kUnmeasured;
    double rendered = kUnmeasured;
    static constexpr double kUnmeasured = std::numeric_limits<double>::infinity();
};

// Batches of plain and drawn frames taken in turn, so a busy moment of the machine hits both alike.
Medians measure() {
    bench::BattleRun* run = battle();
    if (run == nullptr) return {};
    std::vector<double> logic, rendered;
    LogWatch log;
    for (int b = 0; b < kBatches; ++b) {
        double plain = 0.0, drawn = 0.0;
        for (int i = 0; i < kFramesPerBatch; ++i) plain += frame(*run, false);
        for (int i = 0; i < kFramesPerBatch; ++i) drawn += frame(*run, true);
        logic.push_back(plain / kFramesPerBatch);
        rendered.push_back(drawn / kFramesPerBatch);
    }
    engine::Director::getInstance()->setRenderer(nullptr);
    const bench::BattleRun::Census census = run->census();
    std::printf(
        "battle of stage %d, wave %d of %d: %d actors (%d enemies of the wave), %d bodies, %d UI objects, "
        "%d nodes; %d shots loosed, player alive: %s, wave intact: %s\n",
        kStageIndex + 1, census.wave + 1, census.waves, census.actors, census.waveEnemies, census.bodies,
        census.uiObjects, census.nodes, run->shotsLoosed(), census.playerAlive ? "yes" : "no",
        run->waveIntact() ? "yes" : "no");
    std::printf("warnings logged in %d frames: %d\n", 2 * kBatches * kFramesPerBatch, log.lines());
    if (!census.playerAlive || !run->waveIntact()) {
        std::printf("the battle did not stay as set up: the frames measured are not the battle's\n");
        return {};
    }
    Medians medians{bench::medianOf(logic), bench::medianOf(rendered)};
    std::printf("battle frame without drawing: median %.3f ms\n", medians.logic * 1e3);
    std::printf(
        "battle frame drawn by the software renderer at %d x %d (%d threads, %zu draw calls, %zu "
        "triangles): median %.3f ms\n",
        kSurfaceWidth, kSurfaceHeight, surface().threads(), surface().drawCalls(), surface().triangles(),
        medians.rendered * 1e3);
    return medians;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Medians medians = measure();
    const double budget = bench::kFrameBudgetSeconds;
    bench::printRatio("battle_layer_frame_vs_budget", medians.logic / budget, kFrameLimit);
    bench::printRatio("battle_layer_rendered_frame_vs_budget", medians.rendered / budget,
                      kRenderedFrameLimit);
    battleSlot().reset();
    return medians.logic == Medians::kUnmeasured ? 1 : 0;
}
