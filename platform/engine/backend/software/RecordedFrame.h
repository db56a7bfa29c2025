// One frame's drawing kept to be drawn again: every triangle, blend and clip in submission order,
// with copies of the textures it used, so the same frame can be drawn by several renderers (our
// rasteriser against another back end) any number of times. Each renderer draws from a texture
// set of its own, so none takes another's uploads away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace engine {

class Texture2D;

class RecordedFrame : public Renderer {
public:
    RecordedFrame() = default;
    ~RecordedFrame() override;
    RecordedFrame(const RecordedFrame&) = delete;
    RecordedFrame& operator=(const RecordedFrame&) = delete;

    // Recording: a frame begun here replaces the one kept before.
    void beginFrame(const Size& visibleSize) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, BlendMode blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    // Copies the pixels of every texture the frame used, as they stand at its end.
    void endFrame() override;

    // Draws the kept frame into `target`, from texture set `textureSet` (0 and up: one per target;
    // a set is made the first time it is asked for). False when no whole frame was recorded.
    bool drawInto(Renderer& target, int textureSet);

    // Lets the kept frame and its texture copies go.
    void clear();

    size_t getDrawCount() const { return _drawCount; }
    size_t getTriangleCount() const { return _indices.size() / 3; }
    size_t getTextureCount() const { return _pixels.size(); }

private:
    struct Command {
        enum class Kind : uint8_t { DRAW, PUSH_CLIP, POP_CLIP } kind = Kind::DRAW;
        BlendMode blend = BlendMode::ALPHA;
        int texture = -1;  // index into the frame's textures, -1 for plain colour
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Rect clip;  // world points, for PUSH_CLIP
    };

    Texture2D* copyOf(int texture, int textureSet);

    bool _complete = false;
    Size _visibleSize;
    std::vector<Command> _commands;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    size_t _drawCount = 0;
    // The textures of the frame, by first use; their pixels at the frame's end.
    std::unordered_map<const Texture2D*, int> _textureIndex;
    std::vector<const Texture2D*> _sources;  // while recording
    std::vector<std::vector<uint8_t>> _pixels;
    std::vector<Size> _sizes;  // pixels
    // _sets[s][t]: texture t of set s (retained).
    std::vector<std::vector<Texture2D*>> _sets;
};

}  // namespace engine
