// A battle's worth of skeletons against the 16.7 ms frame budget: 200 skeletons of 20 bones, each
// frame advancing their animations (sampling curved keys, events), rebuilding the bone transforms,
// posing two hit boxes each and submitting the draw calls to a renderer that only copies them (the
// rasteriser left out). Prints RATIO skeletons_frame_vs_budget: the median frame over the budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

using bench::kFrameBudgetSeconds;
// The animation step is fixed and independent of the measured time, so every run samples the same
// poses.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kSkeletons = 200;
// The parents table in creatureJson has one entry per bone. A larger count without new entries
// would leave null pointers there, which the function dereferences.
constexpr int kBones = 20;

// Keeps what a GPU renderer would upload, so the submission cost is real, and draws nothing.
class CopyingRenderer : public engine::Renderer {
public:
    // The counters start again each frame, so after a frame they hold that frame's totals alone.
    void beginFrame(const engine::Size&) override { calls = triangles = 0; }
    void drawTriangles(const engine::Texture2D*, const engine::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, engine::BlendMode) override {
        // The buffers only grow. Once the largest batch has been seen, a call costs the two copies
        // and no allocation.
        if (_vertices.size() < vertexCount) _vertices.resize(vertexCount);
        if (_indices.size() < indexCount) _indices.resize(indexCount);
        std::memcpy(_vertices.data(), vertices, vertexCount * sizeof(engine::Vertex));
        std::memcpy(_indices.data(), indices, indexCount * sizeof(uint16_t));
        ++calls;
        // Three indices make one triangle.
        triangles += indexCount / 3;
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}

    size_t calls = 0;
    size_t triangles = 0;

private:
    std::vector<engine::Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

// A creature of 20 bones (a back of 6 bones, two arms, two legs, a head, a tail), a picture on every
// bone from one atlas page, a head box and a body box, and a looping walk keying every bone.
std::string creatureJson() {
    // Entry i names the parent of bone i, and the empty name marks the root. Each parent has a
    // lower index than its child, so bones are written out parent first.
    static const char* parents[kBones] = {"",   "b0",  "b1",  "b2", "b3",  "b4",  "b5", "b3",  "b7",  "b8",
                                          "b3", "b10", "b11", "b0", "b13", "b14", "b0", "b16", "b17", "b5"};
    std::string bones, slots, skin, timelines;
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        // Only bones with a parent get an offset and a rotation. The rotation stays within -45 to
        // 44 degrees: bone 3 gives 111 % 90 - 45 = -24.
        bones += std::string(i ? "," : "") + R"({"name": ")" + name + "\"" +
                 (parents[i][0] ? std::string(R"(, "parent": ")") + parents[i] +
                                      R"(", "x": 18, "rotation": )" + std::to_string((i * 37) % 90 - 45)
                                : std::string()) +
                 "}";
        slots += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "bone": ")" + name +
                 R"(", "attachment": "part"})";
        // Pictures cycle through r0 to r7, so bone 9 shows r1. These names must match the eight
        // regions Crowd puts in its atlas.
        skin += std::string(i ? "," : "") + "\"" + name + R"(": {"part": {"region": "r)" +
                std::to_string(i % 8) + R"(", "x": 9}})";
        // The swing starts and ends at angle 0, so the loop closes without a jump.
        timelines += std::string(i ? "," : "") + "\"" + name + R"(": {"rotate": [
            {"time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1]}, {"time": 0.5, "angle": 20, "curve": [0.42, 0, 0.58, 1]},
            {"time": 1, "angle": 0}]})";
    }
    skin += R"(, "box_head": {"box": {"type": "box", "points": [[-20, -20], [20, -20], [20, 20], [-20, 20]]}},
               "box_body": {"box": {"type": "box", "points": [[-30, -50], [30, -50], [30, 50], [-30, 50]]}})";
    // Crowd looks these two slots up by name, so a rename has to be made in both places. The
    // leading commas continue the lists written by the loop above.
    slots += R"(, {"name": "box_head", "bone": "b6", "attachment": "box"}, {"name": "box_body", "bone": "b3",
               "attachment": "box"})";
    // The walk lasts one second and carries two step events, at 0 and 0.5, which feed the listener
    // set in Crowd.
    return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" + skin +
           R"(}}, "events": {"step": {}}, "animations": {"walk": {"duration": 1, "bones": {)" + timelines +
           R"(, "b0": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}],
                       "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 4}, {"time": 1, "x": 0, "y": 0}]}},
               "events": [{"time": 0, "name": "step"}, {"time": 0.5, "name": "step"}]}}})";
}

// Owns the atlas, the skeleton data and 200 nodes that share that data. The nodes are in no scene:
// frame() updates and draws them by hand.
class Crowd {
public:
    Crowd() {
        engine::Director::getInstance()->reset();
        std::string regions;
        for (int i = 0; i < 8; ++i) {
            // Regions sit 32 pixels apart and are 30 wide, so the last one, r7, spans 224 to 254
            // and fits the 256 pixel page.
            regions += std::string(i ? "," : "") + "\"r" + std::to_string(i) + "\": [" +
                       std::to_string(i * 32) + ", 0, 30, 12]";
        }
        _atlas = skeleton::Atlas::parse(
            R"({"pages": [{"image": "crowd.png", "size": [256, 16], "regions": {)" + regions + "}}]}",
            "crowd.atlas", "");
        skeleton::SkeletonJson reader(_atlas.get());
        _data = reader.readJson(creatureJson(), "crowd.json");
        // Without data there is nothing to measure, so the reader's message is printed and the run
        // stops.
        if (!_data) {
            std::fprintf(stderr, "skeleton_bench: %s\n", reader.getError().c_str());
            std::abort();
        }
        for (int i = 0; i < kSkeletons; ++i) {
            skeleton::SkeletonNode* node = skeleton::SkeletonNode::create(_data.get());
            // Keeps the node alive through the pool clearing below; the destructor gives this
            // reference back.
            node->retain();
            // A grid of 20 columns and 10 rows: member 47 is in column 7 of row 2, at (460, 220).
            node->setPosition(static_cast<float>(40 + (i % 20) * 60),
                              static_cast<float>(100 + (i / 20) * 60));
            if (i % 2) node->setScaleX(-1.0f);  // half of them face left
            skeleton::TrackEntry* walk = node->setAnimation(0, "walk", true);
            // Staggered starts put the skeletons at different points of the walk, so poses differ
            // and the step events spread over many frames. Member 199 starts at 2.587 s, in its
            // third loop.
            walk->setTrackTime(static_cast<float>(i) * 0.013f);
            // The listener holds a pointer to this Crowd, one reason the class cannot be copied.
            walk->setEventListener([this](skeleton::TrackEntry&, const skeleton::Event&) { ++events; });
            // The slots are looked up once here, and frame() dereferences them without a check, so
            // both names must exist in the skeleton.
            _members.push_back({node, node->findSlot("box_head"), node->findSlot("box_body")});
        }
        // Drops what the factories left in the pool now, so that this work does not fall into a
        // timed frame.
        engine::AutoreleasePool::getInstance().clear();
        for (int i = 0; i < 3; ++i) frame();  // warm-up: every buffer at its size
    }
    ~Crowd() {
        // The destructor body runs before the members are destroyed, so the nodes let go while the
        // data and atlas they were made from still exist.
        for (const Member& member : _members) member.node->release();
        engine::Director::getInstance()->reset();
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    void frame() {
        renderer.beginFrame(engine::Size(1280, 720));
        for (const Member& member : _members) {
            // The update comes first, so the hit boxes below are posed from this frame's bones.
            member.node->update(kFrameTime);
            // The hit boxes follow the animation every frame, as the actors' bodies need them.
            benchmark::DoNotOptimize(member.node->getBoundingBoxVertices(*member.head).data());
            benchmark::DoNotOptimize(member.node->getBoundingBoxVertices(*member.body).data());
        }
        // Drawing starts only after every skeleton has been updated.
        for (const Member& member : _members)
            member.node->draw(renderer, member.node->getNodeToParentTransform());
        renderer.endFrame();
    }

    CopyingRenderer renderer;
    size_t events = 0;

private:
    // Only the node is reference counted here; the slot pointers are plain and are used only while
    // the node is held.
    struct Member {
        skeleton::SkeletonNode* node;
        skeleton::Slot* head;
        skeleton::Slot* body;
    };

    // Declared before the data, so it is destroyed after it.
    std::unique_ptr<skeleton::Atlas> _atlas;
    std::unique_ptr<skeleton::SkeletonData> _data;
    std::vector<Member> _members;
};

void BM_SkeletonFrame(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) crowd.frame();
    state.counters["skeletons"] = kSkeletons;
    // Read after the loop, this is the triangle count of the last frame and not a sum over the
    // run.
    state.counters["triangles"] = static_cast<double>(crowd.renderer.triangles);
}
BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMillisecond);

double frameSeconds(Crowd& crowd) {
    auto start = std::chrono::steady_clock::now();
    crowd.frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double median = 0.0, slowest = 0.0;
    size_t triangles = 0, calls = 0;
    {
        // A new crowd for the printed figures, destroyed at the end of this block, so the results
        // are copied to the variables outside.
        Crowd crowd;
        std::vector<double> frames;
        // 600 steps of 1/60 s make ten seconds of animation, ten full loops of the walk.
        for (int i = 0; i < 600; ++i) frames.push_back(frameSeconds(crowd));
        std::sort(frames.begin(), frames.end());
        // With 600 sorted samples this is index 300, the upper of the two middle ones.
        median = frames[frames.size() / 2];
        slowest = frames.back();
        triangles = crowd.renderer.triangles;
        calls = crowd.renderer.calls;
    }
    std::printf("%d skeletons of %d bones: %zu triangles in %zu calls, median %.3f ms, slowest %.3f ms\n",
                kSkeletons, kBones, triangles, calls, median * 1e3, slowest * 1e3);
    // The ratio uses the median alone; the slowest frame is only printed above. A median of 1.67
    // ms gives 0.1.
    bench::printRatio("skeletons_frame_vs_budget", median / kFrameBudgetSeconds, 0.1);
    return 0;
}
