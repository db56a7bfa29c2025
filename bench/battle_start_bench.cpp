// Battle start-up against one second: from the tap on the menu's next button to the battle's first
// interactive frame, through the press effect and the battle's loading screen (its images, sheets,
// sounds and skeletons, then the battle built from stage 148's map), headless with the null
// backends and the repository's assets. Each start goes back to the menu by the pause popup's home
// and through the menu's loading screen, so every battle loads what the menu's loading let go.
// RATIO battle_start_vs_second: the median start shown at 60 frames a second (each frame at least
// a frame's time) over one second. The first start of the process is printed apart: it also reads
// the files the later ones find in the system's cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/GameSession.h"
#include "bench/support/Ratio.h"
#include "platform/engine/Log.h"

namespace {

constexpr int kStageIndex = 147;  // stage 148: the boss stage the battle benchmarks play
constexpr int kStarts = 9;
constexpr double kLimit = 0.2;

std::unique_ptr<bench::GameSession>& sessionSlot() {
    static std::unique_ptr<bench::GameSession> session;
    return session;
}

bench::GameSession* session() {
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto made = std::make_unique<bench::GameSession>(kStageIndex);
        if (made->isAtMenu()) sessionSlot() = std::move(made);
    }
    return sessionSlot().get();
}

// One start and the way back to the menu; an unreached battle leaves `reached` false.
bench::BattleStart startOnce(bench::GameSession& game) {
    bench::BattleStart start = game.playNext();
    if (start.reached && !game.backToMenu()) start.reached = false;
    return start;
}

void BM_BattleStart(benchmark::State& state) {
    bench::GameSession* game = session();
    if (game == nullptr) {
        state.SkipWithError("the game did not reach the menu");
        return;
    }
    for (auto _ : state) {
        const bench::BattleStart start = startOnce(*game);
        if (!start.reached) {
            state.SkipWithError("the battle did not start");
            return;
        }
        state.SetIterationTime(start.seconds);
        state.counters["frames"] = start.frames;
        state.counters["paced_ms"] = start.pacedSeconds * 1e3;
    }
}
BENCHMARK(BM_BattleStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    engine::log::setMinLevel(engine::log::Level::Warn);
    // The first start of the process, before any other.
    bench::GameSession* game = session();
    const bench::BattleStart first = game != nullptr ? startOnce(*game) : bench::BattleStart{};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<double> wall, paced, frames;
    std::vector<double> phaseFrames[bench::BattleStart::PHASES], phasePaced[bench::BattleStart::PHASES],
        phaseWork[bench::BattleStart::PHASES];
    bool reached = first.reached;
    for (int i = 0; reached && i < kStarts; ++i) {
        const bench::BattleStart start = startOnce(*game);
        reached = start.reached;
        wall.push_back(start.seconds);
        paced.push_back(start.pacedSeconds);
        frames.push_back(start.frames);
        for (int phase = 0; phase < bench::BattleStart::PHASES; ++phase) {
            phaseFrames[phase].push_back(start.phaseFrames[phase]);
            phasePaced[phase].push_back(start.phasePacedSeconds[phase]);
            phaseWork[phase].push_back(start.phaseSeconds[phase]);
        }
    }
    sessionSlot().reset();
    if (!reached) {
        std::printf("the battle of stage %d did not start from the menu\n", kStageIndex + 1);
        bench::printRatio("battle_start_vs_second", std::numeric_limits<double>::infinity(), kLimit);
        return 1;
    }
    std::printf("first start of the process: %d frames, %.1f ms of work, %.1f ms at 60 frames a second\n",
                first.frames, first.seconds * 1e3, first.pacedSeconds * 1e3);
    std::printf("%d later starts: median %.0f frames, %.1f ms of work, %.1f ms at 60 frames a second\n",
                kStarts, bench::medianOf(frames), bench::medianOf(wall) * 1e3, bench::medianOf(paced) * 1e3);
    const char* const phaseNames[bench::BattleStart::PHASES] = {
        "the next button's press effect", "the loading screen", "the battle's first frames"};
    for (int phase = 0; phase < bench::BattleStart::PHASES; ++phase) {
        std::printf("  %s: median %.0f frames, %.1f ms of work, %.1f ms at 60 frames a second\n",
                    phaseNames[phase], bench::medianOf(phaseFrames[phase]),
                    bench::medianOf(phaseWork[phase]) * 1e3, bench::medianOf(phasePaced[phase]) * 1e3);
    }
    bench::printRatio("battle_start_vs_second", bench::medianOf(paced) / 1.0, kLimit);
    return 0;
}
