// Fuzzes the skeleton and atlas readers with the same bytes: as an atlas, as a skeleton text (with
// and without an atlas to resolve regions), and as a packed skeleton. What reads is then played:
// every skin set, every animation applied and run over long and short frames, every slot's
// vertices posed and the node drawn, so an index or key the reader let through is caught.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Renderer.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

class CountingRenderer : public engine::Renderer {
public:
    void beginFrame(const engine::Size&) override {}
    void drawTriangles(const engine::Texture2D*, const engine::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, engine::BlendMode) override {
        for (size_t i = 0; i < indexCount; ++i) {
            if (indices[i] >= vertexCount) std::abort();  // an index past the vertices it came with
        }
        if (vertexCount) _sum = _sum + static_cast<unsigned>(vertices[vertexCount - 1].color.a);
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}

private:
    volatile unsigned _sum = 0;
};

// A page with the region names the seed skeletons use, so skeleton texts also reach the region path.
const skeleton::Atlas& seedAtlas() {
    static const std::unique_ptr<skeleton::Atlas> atlas = skeleton::Atlas::parse(
        R"({"pages": [{"image": "p.png", "size": [64, 64],
            "regions": {"a": [0, 0, 8, 8], "b": [8, 0, 8, 8], "scout/head": [0, 8, 32, 32]}}]})",
        "seed.atlas", "");
    return *atlas;
}

void play(const skeleton::SkeletonData& data) {
    skeleton::Skeleton posed(data);
    for (const auto& skin : data.skins) {
        if (!posed.setSkin(skin->getName())) std::abort();  // every skin the reader kept can be set
    }
    for (const auto& animation : data.animations) {
        for (float at : {0.0f, animation->getDuration() * 0.5f, animation->getDuration()})
            animation->apply(posed, at);
    }
    posed.updateWorldTransform();
    for (skeleton::Slot& slot : posed.getSlots()) {
        if (slot.computeWorldVertices().size() !=
            (slot.getAttachment() ? slot.getAttachment()->getVertexCount() : 0)) {
            std::abort();
        }
    }

    skeleton::SkeletonNode node;
    if (!node.initWithData(&data)) std::abort();
    CountingRenderer renderer;
    int track = 0;
    for (const auto& animation : data.animations) {
        skeleton::TrackEntry* entry = node.getState().setAnimation(track, *animation, track % 2 == 0);
        entry->setEventListener([](skeleton::TrackEntry& e, const skeleton::Event& event) {
            if (event.getName().empty() || e.hasEnded()) std::abort();
        });
        track = (track + 1) % 3;
    }
    for (float dt : {0.0f, 0.016f, 0.5f, 7.0f, 0.016f}) {
        node.update(dt);
        node.draw(renderer, engine::AffineTransform::IDENTITY);
    }
    node.clearTracks();
    node.setToSetupPose();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!skeleton::Atlas::parse(text, "fuzz.atlas", "", &error) && error.empty()) std::abort();

    for (const skeleton::Atlas* atlas : {static_cast<const skeleton::Atlas*>(nullptr), &seedAtlas()}) {
        skeleton::SkeletonJson reader(atlas, atlas ? 0.5f : 1.0f);
        std::unique_ptr<skeleton::SkeletonData> skeleton = reader.readJson(text, "fuzz.json");
        // A failure always says why; a success leaves no message behind.
        if (skeleton.get() == nullptr ? reader.getError().empty() : !reader.getError().empty()) std::abort();
        if (skeleton) play(*skeleton);
    }
    skeleton::SkeletonJson packedReader(&seedAtlas());
    std::unique_ptr<skeleton::SkeletonData> packed =
        packedReader.readSkel(std::vector<uint8_t>(data, data + size), "fuzz.skel");
    if (packed) play(*packed);
    return 0;
}
