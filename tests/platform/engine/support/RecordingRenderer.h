// A renderer for tests that keeps every draw call of a frame (texture, corners, indices, blend)
// and every clip pushed, so drawing can be checked without a window.
#pragma once

#include <vector>

#include "platform/engine/Renderer.h"

class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        const engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<uint16_t> indices;
        engine::BlendMode blend;
        size_t clipDepth;
    };

    void beginFrame(const engine::Size&) override {
        calls.clear();
        clips.clear();
        events.clear();
    }
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, engine::BlendMode blend) override {
        calls.push_back({texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount),
                         std::vector<uint16_t>(indices, indices + indexCount), blend, _depth});
        events.push_back('d');
    }
    void pushClip(const engine::Rect& worldRect) override {
        clips.push_back(worldRect);
        ++_depth;
        events.push_back('(');
    }
    void popClip() override {
        --_depth;
        events.push_back(')');
    }
    void endFrame() override {}

    std::vector<Call> calls;
    std::vector<engine::Rect> clips;
    // '(' push, 'd' draw, ')' pop, in order.
    std::vector<char> events;

private:
    size_t _depth = 0;
};
