// Heap allocations per frame of a real battle in steady state. The game starts as the desktop
// starts it without a window, on stage 175 with a three-arrow fan bow and lightning arrows; the
// first wave is fought to its end (its pools warm up), then the frames of the second wave are
// counted: solved head shots through the touch area, the enemies shooting back, hits with their
// damage numbers and head-shot labels, stuck and welded arrows, lightning between the enemies,
// deaths with their gold and gem labels, the sounds of all of them; then the frames under the
// pause popup. Every form of operator new is counted (this program replaces the global one; the
// C libraries' own malloc is not), and the call stacks of the first ones are printed when any is
// left. RATIO battle_frame_allocations: allocations per counted frame, which must be 0. The
// timings of the counted frames are the benchmarks' (the frame alone, without the finger).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BattleRun.h"
#include "bench/support/Ratio.h"
#include "game/app/EventManager.h"
#include "game/battle/effect/LightningBolt.h"
#include "game/meta/EquipmentManager.h"
#include "tests/game/battle/support/AllocationCounter.h"
#include "tests/game/battle/support/WaveReferee.h"

namespace {

constexpr int kStageIndex = 174;  // stage 175: waves of knights, orcs and archers
constexpr int kShotFrames = 40;
constexpr int kReleaseFrame = 16;
constexpr int kBattleFrames = 900;
constexpr int kPopupFrames = 300;
constexpr int kPopupSettleFrames = 120;
constexpr size_t kStacksShown = 8;
// Hit points of an enemy made mortal: a few hits at the stage's floor of 1 damage a hit.
constexpr int kMortalHp = 6;
constexpr int kPlayerHp = 1000000;
constexpr int kFinger = 0;
constexpr engine::Vec2 kGrip{640.0f, 360.0f};

// What was counted, and where the first allocations came from.
struct Tally {
    size_t frames = 0;
    size_t allocations = 0;
    std::string parts;  // "<part>: <allocations> in <frames> frames" lines
    std::string stacks;
    Tally() { parts.reserve(1024); }  // its lines are written while a part is still counted
    void add(const char* part, size_t counted, size_t allocated, const AllocationCounter& counter) {
        frames += counted;
        allocations += allocated;
        char line[160];
        std::snprintf(line, sizeof line, "  %s: %zu allocations in %zu frames\n", part, allocated, counted);
        parts += line;
        if (allocated > 0 && stacks.empty()) stacks = counter.describeStacks();
    }
};

// The battle and the player's part of it: the finger, the enemies made mortal once, the last of
// the wave kept standing so the wave goes on.
class Fight {
public:
    bool start() {
        bench::BattleRun::Setup setup;
        setup.toLastWave = false;
        setup.beforeBattle = [] {
            EquipmentManager* equipment = EquipmentManager::getInstance();
            equipment->unlockOrAddItem("bow_05", EquipmentType::BOW);  // a fan of three
            equipment->setEquipitem("bow_05", EquipmentType::BOW);
            equipment->unlockOrAddItem("arrow_06", EquipmentType::ARROW);  // lightning, sparks behind
            equipment->setEquipitem("arrow_06", EquipmentType::ARROW);
        };
        _run = std::make_unique<bench::BattleRun>(kStageIndex, setup);
        return _run->hasStarted();
    }
    void stop() { _run.reset(); }

    GameLayer* battle() const { return _run->getBattle(); }

    // The first wave fought to its end, the second one come and on the field a second.
    bool warmUp() {
        for (int i = 0; i < 600 && battle()->getAliveEnemies().empty(); ++i) play();
        for (int i = 0; i < 3600 && battle()->getWaveIndex() == 0; ++i) play();
        for (int i = 0; i < 600 && battle()->getAliveEnemies().empty(); ++i) play();
        if (battle()->getWaveIndex() != 1 || battle()->getAliveEnemies().size() < 3) return false;
        _last = battle()->getAliveEnemies().back();
        for (int i = 0; i < 60; ++i) play();
        return true;
    }

    // The finger's part and the referee's, then one frame; the seconds of the frame alone.
    double play() {
        betweenFrames();
        engine::Director* director = engine::Director::getInstance();
        const double seconds = bench::secondsOf([director] {
            director->mainLoop();
            return 0;
        });
        for (engine::Node* child : battle()->getWorldNode()->getChildren()) {
            if (dynamic_cast<LightningBolt*>(child) != nullptr) ++boltFrames;
        }
        return seconds;
    }

    int shots = 0;
    int boltFrames = 0;  // frames with a bolt on the field, summed over bolts

private:
    static engine::EventDispatcher* touches() {
        return engine::Director::getInstance()->getEventDispatcher();
    }

    void betweenFrames() {
        PlayerConfig* player = battle()->getPlayer()->getComponent<PlayerConfig>();
        player->setHp(kPlayerHp);
        if (player->getArrowCount() < 4) {
            int refill = -1;  // the refill's message: the quiver full again
            sendEvent(EventId::ARROWS_CHANGED, &refill);
        }
        wave_referee::keepWaveMortal(*battle(), _mortal, _last, kMortalHp);
        const int phase = _frame++ % kShotFrames;
        if (phase == 0) {
            _pull = aimAtNext();
            if (_pull) {
                touches()->dispatchTouchBegan(kFinger, kGrip);
                touches()->dispatchTouchMoved(kFinger, kGrip - *_pull * 0.5f);
                touches()->dispatchTouchMoved(kFinger, kGrip - *_pull);
            }
        } else if (phase == kReleaseFrame && _pull) {
            touches()->dispatchTouchEnded(kFinger, kGrip - *_pull);
            _pull.reset();
            ++shots;
        }
    }

    // The pull through the head of the next enemy of the wave, in turn.
    std::optional<engine::Vec2> aimAtNext() { return wave_referee::pullAtNextHead(*battle(), _shot); }

    std::unique_ptr<bench::BattleRun> _run;
    std::vector<Character*> _mortal;
    Character* _last = nullptr;
    std::optional<engine::Vec2> _pull;
    int _frame = 0;
    int _shot = 0;
};

Fight& fight() {
    static Fight instance;
    return instance;
}

bool& ready() {
    static bool warm = false;
    return warm;
}

Tally& tally() {
    static Tally counted;
    return counted;
}

struct Story {
    size_t enemiesBefore = 0;
    size_t enemiesAfter = 0;
    int goldBefore = 0;
    int goldAfter = 0;
    int shots = 0;
    int boltFrames = 0;
    bool popupShown = false;
};

Story& story() {
    static Story told;
    return told;
}

void BM_BattleFrameWithHitsDeathsAndDrops(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("the battle did not reach its second wave");
        return;
    }
    Fight& f = fight();
    story().enemiesBefore = f.battle()->getAliveEnemies().size();
    story().goldBefore = f.battle()->getBattleSummary().goldEarned;
    const int shotsBefore = f.shots;
    const int boltsBefore = f.boltFrames;
    size_t frames = 0;
    AllocationCounter counter(kStacksShown);
    for (auto _ : state) {
        state.SetIterationTime(f.play());
        ++frames;
    }
    const size_t allocated = counter.count();
    tally().add("the second wave's frames", frames, allocated, counter);
    story().enemiesAfter = f.battle()->getAliveEnemies().size();
    story().goldAfter = f.battle()->getBattleSummary().goldEarned;
    story().shots = f.shots - shotsBefore;
    story().boltFrames = f.boltFrames - boltsBefore;
}
BENCHMARK(BM_BattleFrameWithHitsDeathsAndDrops)
    ->Iterations(kBattleFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FrameUnderThePausePopup(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("the battle did not reach its second wave");
        return;
    }
    // The popup opens over the battle (its screen is made then) and settles, uncounted.
    Fight& f = fight();
    f.battle()->onBackPressed();
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < kPopupSettleFrames; ++i) director->mainLoop();
    BaseLayer* top = LayerManager::getInstance()->getTopLayer();
    story().popupShown = top != nullptr && top->getSceneName() == "PauseScene";
    size_t frames = 0;
    AllocationCounter counter(kStacksShown);
    for (auto _ : state) {
        state.SetIterationTime(bench::secondsOf([director] {
            director->mainLoop();
            return 0;
        }));
        ++frames;
    }
    const size_t allocated = counter.count();
    tally().add("the frames under the pause popup", frames, allocated, counter);
}
BENCHMARK(BM_FrameUnderThePausePopup)
    ->Iterations(kPopupFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ready() = fight().start() && fight().warmUp();
    if (!ready()) std::printf("the battle of stage %d did not reach its second wave\n", kStageIndex + 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Tally& counted = tally();
    const Story& s = story();
    std::printf(
        "second wave of stage %d: %zu frames counted with the frames under the pause popup; %d shots loosed, "
        "%zu of %zu enemies fell, %d gold dropped, bolts on the field in %d frames, pause popup shown: %s\n",
        kStageIndex + 1, counted.frames, s.shots, s.enemiesBefore - s.enemiesAfter, s.enemiesBefore,
        s.goldAfter - s.goldBefore, s.boltFrames, s.popupShown ? "yes" : "no");
    std::printf("allocations in the counted frames: %zu\n%s", counted.allocations, counted.parts.c_str());
    if (!counted.stacks.empty()) std::printf("where the first ones came from:\n%s", counted.stacks.c_str());
    // A battle that did not play as set up measures nothing.
    const bool played = ready() && counted.frames > 0 && s.shots > 0 &&
                        s.enemiesAfter + 2 <= s.enemiesBefore && s.goldAfter > s.goldBefore &&
                        s.boltFrames > 0 && s.popupShown;
    if (!played) std::printf("the battle did not play as set up: the frames counted are not the battle's\n");
    const double perFrame =
        played ? static_cast<double>(counted.allocations) / static_cast<double>(counted.frames)
               : std::numeric_limits<double>::infinity();
    bench::printRatio("battle_frame_allocations", perFrame, 0.0);
    fight().stop();
    return played ? 0 : 1;
}
