// A renderer for tests that keeps a copy of every draw call instead of drawing it.
#pragma once

#include <vector>

#include "platform/engine/Renderer.h"

namespace skeletontest {

// Stands in for a real renderer and appends each drawTriangles call to calls, in draw order, until
// beginFrame empties the list. Clips are ignored.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        const engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<uint16_t> indices;
        engine::BlendMode blend;
    };

    void beginFrame(const engine::Size&) override { calls.clear(); }
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, engine::BlendMode blend) override {
        // Copies the corners and indices, so a recorded call stays readable after the caller
        // reuses or frees its arrays.
        calls.push_back({texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount),
                         std::vector<uint16_t>(indices, indices + indexCount), blend});
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}

    std::vector<Call> calls;
};

}  // namespace skeletontest
