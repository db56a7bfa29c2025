// Our rasteriser against SDL2's own software renderer on the same battle frame: stage 148 at its
// last wave (boss 7 with a frost elf and an orc, two logs, a crystal and two shields, the player
// loosing solved shots), one frame recorded with every sprite, label and particle it drew, then
// drawn again and again at 1280 x 720 by both: ours into a pixel buffer, SDL's
// (SDL_CreateSoftwareRenderer into a surface, SDL_RenderGeometryRaw for our triangles) into a
// surface, each from textures uploaded once. The same batching front half feeds both.
// RATIO raster_vs_sdl_software: ours on one thread over SDL's (which draws on one), medians of
// interleaved batches. Also printed: ours on every core, and how far the two pictures differ
// (--pictures=FOLDER writes them and a map of their differences).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BattleRun.h"
#include "bench/support/Ratio.h"
#include "platform/engine/Director.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/SdlSoftwareTarget.h"
#include "platform/engine/backend/software/PictureDifference.h"
#include "platform/engine/backend/software/RecordedFrame.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"

namespace {

constexpr int kStageIndex = 147;  // stage 148: five waves, the last a boss with two escorts
constexpr int kWarmUpFrames = 300;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesPerBatch = 5;
constexpr int kBatches = 15;
constexpr double kLimit = 0.5;
// A channel further apart than this counts the pixel as different.
constexpr int kTolerance = 8;
// Pixels around a pixel whose range it may lie in: SDL's triangles take the nearest texel, ours
// filter, and SDL places magnified edges up to about one and a half pixels from ours.
constexpr int kReach = 2;

// The recorded frame, made once per process from the running battle (taken down before it goes).
struct Recording {
    std::unique_ptr<bench::BattleRun> battle;
    engine::RecordedFrame frame;
    engine::Rect viewport;
    float scaleX = 1, scaleY = 1;
    bool ready = false;
};

Recording& recording() {
    static Recording r;
    static bool tried = false;
    if (tried) return r;
    tried = true;
    r.battle = std::make_unique<bench::BattleRun>(kStageIndex);
    if (!r.battle->isReady()) return r;
    r.battle->warmUp(kWarmUpFrames);
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    r.viewport = view->getViewport();
    r.scaleX = view->getScaleX();
    r.scaleY = view->getScaleY();
    r.battle->betweenFrames();
    director->setRenderer(&r.frame);
    director->mainLoop();
    director->setRenderer(nullptr);
    r.ready = r.frame.getDrawCount() > 0 && r.battle->waveIntact();
    return r;
}

// Ours, drawing into plain pixels.
class OurTarget {
public:
    explicit OurTarget(int threads)
        : _pixels(static_cast<size_t>(kWidth) * kHeight * 4),
          _renderer(_pixels.data(), kWidth, kHeight, kWidth, threads) {
        const Recording& r = recording();
        _renderer.setViewport(r.viewport, r.scaleX, r.scaleY);
    }
    void draw(int textureSet) { recording().frame.drawInto(_renderer, textureSet); }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    int threads() const { return _renderer.getThreadCount(); }

private:
    std::vector<uint8_t> _pixels;
    engine::SoftwareRenderer _renderer;
};

// SDL's software renderer drawing into a surface.
class SdlTarget {
public:
    SdlTarget() : _target(kWidth, kHeight) {
        const Recording& r = recording();
        if (_target.isValid()) _target.getRenderer()->setViewport(r.viewport, r.scaleX, r.scaleY);
    }
    bool valid() const { return _target.isValid(); }
    void draw(int textureSet) { recording().frame.drawInto(*_target.getRenderer(), textureSet); }
    std::vector<uint8_t> pixels() const { return _target.readPixels(); }

private:
    engine::SdlSoftwareTarget _target;
};

// Texture sets of the recorded frame: one per target, so no target takes another's uploads.
enum TextureSet { kOursOneThread = 0, kOursAllCores = 1, kSdl = 2 };

template <class Target>
double batchSeconds(Target& target, int textureSet) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerBatch; ++i) target.draw(textureSet);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFramesPerBatch;
}

void BM_OursOneThread(benchmark::State& state) {
    if (!recording().ready) return state.SkipWithError("no battle frame was recorded");
    OurTarget target(1);
    target.draw(kOursOneThread);
    for (auto _ : state) target.draw(kOursOneThread);
}
void BM_OursAllCores(benchmark::State& state) {
    if (!recording().ready) return state.SkipWithError("no battle frame was recorded");
    OurTarget target(0);
    target.draw(kOursAllCores);
    for (auto _ : state) target.draw(kOursAllCores);
}
void BM_SdlSoftware(benchmark::State& state) {
    if (!recording().ready) return state.SkipWithError("no battle frame was recorded");
    SdlTarget target;
    if (!target.valid()) return state.SkipWithError("SDL made no software renderer");
    target.draw(kSdl);
    for (auto _ : state) target.draw(kSdl);
}
BENCHMARK(BM_OursOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursAllCores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlSoftware)->Unit(benchmark::kMillisecond);

void savePng(const std::vector<uint8_t>& rgba, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr || IMG_SavePNG(surface, path.c_str()) != 0)
        std::printf("cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // --pictures=FOLDER writes both pictures and the map of their differences there, for a look.
    std::string picturesFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--pictures=", 0) == 0) picturesFolder = argument.substr(11);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Recording& r = recording();
    double ratio = std::numeric_limits<double>::infinity();
    if (r.ready) {
        OurTarget one(1), all(0);
        SdlTarget sdl;
        if (sdl.valid()) {
            // The uploads, once, before any timing.
            one.draw(kOursOneThread);
            all.draw(kOursAllCores);
            sdl.draw(kSdl);
            std::vector<double> oneTimes, allTimes, sdlTimes;
            for (int b = 0; b < kBatches; ++b) {  // interleaved, so a busy moment hits all alike
                oneTimes.push_back(batchSeconds(one, kOursOneThread));
                sdlTimes.push_back(batchSeconds(sdl, kSdl));
                allTimes.push_back(batchSeconds(all, kOursAllCores));
            }
            const double o = bench::medianOf(oneTimes), a = bench::medianOf(allTimes),
                         s = bench::medianOf(sdlTimes);
            const engine::PictureDifference d = engine::PictureDifference::between(
                one.pixels(), sdl.pixels(), kWidth, kHeight, kTolerance, kReach);
            std::printf(
                "battle frame of stage %d at %d x %d: %zu draws, %zu triangles, %zu textures\n"
                "median ours on one thread %.3f ms, ours on %d threads %.3f ms, SDL's software renderer %.3f "
                "ms\n"
                "pictures: %.3f %% of the pixels differ by more than %d in a channel (largest %d), %.3f %% "
                "beyond that of the range the other picture spans within %d pixels\n",
                kStageIndex + 1, kWidth, kHeight, r.frame.getDrawCount(), r.frame.getTriangleCount(),
                r.frame.getTextureCount(), o * 1e3, all.threads(), a * 1e3, s * 1e3,
                d.shareOverTolerance() * 100.0, kTolerance, d.largest, d.shareOutsideRange() * 100.0, kReach);
            std::printf("ours on %d threads over SDL's: %.3f\n", all.threads(), a / s);
            if (!picturesFolder.empty()) {
                const std::string& folder = picturesFolder;
                savePng(one.pixels(), folder + "/ours.png");
                savePng(sdl.pixels(), folder + "/sdl.png");
                savePng(engine::PictureDifference::map(one.pixels(), sdl.pixels(), kWidth, kHeight,
                                                       kTolerance, kReach),
                        folder + "/differences.png");
            }
            ratio = o / s;
        }
    } else {
        std::printf("no battle frame was recorded\n");
    }
    bench::printRatio("raster_vs_sdl_software", ratio, kLimit);
    r.frame.clear();
    r.battle.reset();
    return ratio == std::numeric_limits<double>::infinity() ? 1 : 0;
}
