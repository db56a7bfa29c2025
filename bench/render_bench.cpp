// Drawing costs against the 16.7 ms frame budget: a battle-sized scene (300 sprites, 40 labels, 20
// polygons) drawn by the software renderer at 1280 x 720, and the processor's share alone (walking,
// transforming and batching 2,000 sprites with the rasteriser left out). Prints
// RATIO render_frame_vs_budget and RATIO render_submit_vs_budget: medians of interleaved runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"

namespace {

using bench::kFrameBudgetSeconds;
// The source folder is a compile-time macro, so the font path does not depend on the folder the
// benchmark is started from.
const std::string kFont = std::string(QUIVERLINE_BENCH_SOURCE_DIR) + "/assets/fonts/Lato-Bold.ttf";

// Returns a square RGBA texture holding one opaque disc on a transparent ground, with a reference
// already taken for the caller.
engine::Texture2D* disc(uint8_t r, uint8_t g, uint8_t b, int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 0);
    // The centre lies between pixels for an even size, and the same number serves as the radius.
    // Size 64 gives c = 31.5: pixel (1, 31) is about 30.5 away and gets filled, while corner (0,
    // 0) is about 44.5 away and stays clear.
    float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A skipped pixel keeps the zero fill of the vector, alpha included.
            if (std::hypot(x - c, y - c) > c) continue;
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    auto* texture = engine::Texture2D::createWithData(px, size, size);
    // This reference lets the static array in buildScene hold the pointer from one scene to the
    // next.
    texture->retain();
    return texture;
}

// A fresh running scene of `sprites` sprites over four textures; labels and polygons when asked.
void buildScene(int sprites, int labels, int polygons) {
    auto* director = engine::Director::getInstance();
    // main builds ten scenes in turn, so each build starts from a reset director and sets the view
    // and design size again.
    director->reset();
    director->setView(engine::View::create("bench", engine::Size(1280, 720)));
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
    auto* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(143, 211, 255, 255)));
    // Built on the first call only; later scenes reuse the same four textures.
    static engine::Texture2D* textures[4] = {disc(253, 190, 1, 64), disc(192, 57, 43, 96),
                                             disc(58, 123, 213, 48), disc(46, 204, 113, 128)};
    for (int i = 0; i < sprites; ++i) {
        auto* s = engine::Sprite::createWithTexture(textures[i % 4]);
        // 37 has no common factor with 1280, nor 53 with 720, so positions scatter and a pair
        // repeats only after 11,520 sprites. Sprite 35 lands at (15, 415).
        s->setPosition(static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 720));
        s->setRotation(static_cast<float>(i * 7 % 360));
        // Texture goes by i % 4 and z-order by i % 3, so neighbours within one z-order differ in
        // texture: sprites 0, 3, 6 and 9 use textures 0, 3, 2 and 1.
        scene->addChild(s, i % 3);
    }
    for (int i = 0; i < labels; ++i) {
        auto* label = engine::Label::createWithTTF("Gold " + std::to_string(i * 137), kFont, 28);
        label->enableOutline(engine::Color4B(43, 29, 20, 255), 3);
        // Eight labels to a row: 40 labels fill five rows, from (80, 60) to (1130, 580), each with
        // a different number in its text.
        label->setPosition(static_cast<float>(80 + (i % 8) * 150), static_cast<float>(60 + (i / 8) * 130));
        scene->addChild(label, 4);
    }
    for (int i = 0; i < polygons; ++i) {
        auto* shape = engine::DrawNode::create();
        engine::Vec2 p[5] = {{0, 0}, {80, 0}, {100, 50}, {40, 90}, {-20, 50}};
        shape->drawPolygon(p, 5, engine::Color4B(94, 187, 99, 255), 3, engine::Color4B(43, 29, 20, 255));
        // Twenty shapes stand in a row from x = 40 to x = 1180.
        shape->setPosition(static_cast<float>(40 + i * 60), 300);
        scene->addChild(shape, 2);
    }
    director->runWithScene(scene);
}

// Times one whole drawScene call; what that covers depends on the renderer last given to the
// director.
double drawSeconds() {
    auto start = std::chrono::steady_clock::now();
    engine::Director::getInstance()->drawScene();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SoftwareFrame(benchmark::State& state) {
    engine::OffscreenRenderer target(1280, 720);
    buildScene(300, 40, 20);
    engine::Director::getInstance()->setRenderer(target.getRenderer());
    for (auto _ : state) engine::Director::getInstance()->drawScene();
    // Runs while `target` still exists, since the director was handed its renderer.
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

void BM_SubmitOnly(benchmark::State& state) {
    engine::OffscreenRenderer target(1280, 720);
    // Leaves the rasteriser out, so the loop below measures only the processor's share.
    target.getRenderer()->setSubmitOnly(true);
    buildScene(2000, 0, 0);
    engine::Director::getInstance()->setRenderer(target.getRenderer());
    for (auto _ : state) engine::Director::getInstance()->drawScene();
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_SubmitOnly)->Unit(benchmark::kMicrosecond);

// Median of `batches` batches of ten draws, each batch after a fresh warm-up draw.
double medianDraw(engine::OffscreenRenderer& target, int batches) {
    engine::Director::getInstance()->setRenderer(target.getRenderer());
    // One draw whose time is dropped, made once per call before the first batch.
    drawSeconds();
    std::vector<double> samples;
    for (int b = 0; b < batches; ++b) {
        double sum = 0;
        for (int i = 0; i < 10; ++i) sum += drawSeconds();
        // A sample is the mean of ten draws, so one slow draw lifts it by a tenth of its excess,
        // and the median then sets aside a batch that stands out.
        samples.push_back(sum / 10);
    }
    return bench::medianOf(samples);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    engine::OffscreenRenderer frameTarget(1280, 720);
    engine::OffscreenRenderer submitTarget(1280, 720);
    submitTarget.getRenderer()->setSubmitOnly(true);
    std::vector<double> frame, submit;
    for (int round = 0; round < 5; ++round) {  // interleaved, so a busy moment hits both alike
        buildScene(300, 40, 20);
        // Five rounds of five batches of ten give 250 timed draws a side.
        frame.push_back(medianDraw(frameTarget, 5));
        buildScene(2000, 0, 0);
        submit.push_back(medianDraw(submitTarget, 5));
    }
    // Both targets are locals of main, so the director is reset before they are destroyed.
    engine::Director::getInstance()->reset();
    const double f = bench::medianOf(frame), s = bench::medianOf(submit);
    std::printf("software frame (300 sprites, 40 labels, 20 polygons): median %.3f ms\n", f * 1e3);
    std::printf("submit of 2000 sprites without rasterising: median %.3f ms\n", s * 1e3);
    // Both values are in seconds: a median of 8.35 ms against a 16.7 ms budget gives 0.5.
    bench::printRatio("render_frame_vs_budget", f / kFrameBudgetSeconds, 0.5);
    bench::printRatio("render_submit_vs_budget", s / kFrameBudgetSeconds, 0.05);
    return 0;
}
