/*
 * Replays a frame from a flat command list over shared vertex and index arrays. While recording,
 * draws append geometry and note textures by pointer only, so a texture must stay alive until
 * endFrame(), which copies the pixels and drops the pointers. Only then does drawInto() accept the
 * frame, sending the commands on in order and building each texture copy when a draw first needs
 * it. Those copies stay in their set until clear() or a new beginFrame() releases them.
 */
#include "platform/engine/backend/software/RecordedFrame.h"

#include "platform/engine/Texture2D.h"

namespace engine {

RecordedFrame::~RecordedFrame() {
    clear();
}

// Gives back the reference copyOf() took on each copy. Null entries are textures a set never
// needed or could not create.
void RecordedFrame::clear() {
    for (std::vector<Texture2D*>& set : _sets)
        for (Texture2D* texture : set)
            if (texture) texture->release();
    _sets.clear();
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _drawCount = 0;
    _textureIndex.clear();
    _sources.clear();
    _pixels.clear();
    _sizes.clear();
    _complete = false;
}

void RecordedFrame::beginFrame(const Size& visibleSize) {
    clear();
    _visibleSize = visibleSize;
}

void RecordedFrame::drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                  const uint16_t* indices, size_t indexCount, BlendMode blend) {
    // An empty draw leaves no command and is not counted, so replay can take the address of a
    // draw's first vertex and index.
    if (vertexCount == 0 || indexCount == 0) return;
    Command command;
    command.blend = blend;
    if (texture) {
        // emplace() keeps an existing entry, so textures A, B, A get numbers 0, 1, 0. A number is
        // also the position in _sources, the order endFrame() copies in.
        auto [at, added] = _textureIndex.emplace(texture, static_cast<int>(_sources.size()));
        if (added) _sources.push_back(texture);
        command.texture = at->second;
    }
    command.firstVertex = _vertices.size();
    command.vertexCount = vertexCount;
    command.firstIndex = _indices.size();
    command.indexCount = indexCount;
    // Indices are stored unchanged, relative to their own draw. After a first draw of 4 vertices,
    // the second has firstVertex 4 and its indices still start from 0.
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    _indices.insert(_indices.end(), indices, indices + indexCount);
    _commands.push_back(command);
    ++_drawCount;
}

void RecordedFrame::pushClip(const Rect& worldRect) {
    Command command;
    command.kind = Command::Kind::PUSH_CLIP;
    command.clip = worldRect;
    _commands.push_back(command);
}

void RecordedFrame::popClip() {
    Command command;
    command.kind = Command::Kind::POP_CLIP;
    _commands.push_back(command);
}

void RecordedFrame::endFrame() {
    for (const Texture2D* texture : _sources) {
        // Four bytes per pixel, so a 2 by 3 texture copies 24 bytes.
        const size_t bytes =
            static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4;
        _pixels.emplace_back(texture->getPixels(), texture->getPixels() + bytes);
        _sizes.emplace_back(static_cast<float>(texture->getPixelsWide()),
                            static_cast<float>(texture->getPixelsHigh()));
    }
    // The sources may go once the frame is over; only their copies are drawn from.
    _sources.clear();
    _textureIndex.clear();
    _complete = true;
}

Texture2D* RecordedFrame::copyOf(int texture, int textureSet) {
    // Grow before taking the reference below, since resizing may move the sets. Asking for set 2
    // first makes three sets, with 0 and 1 left empty.
    if (textureSet >= static_cast<int>(_sets.size())) _sets.resize(static_cast<size_t>(textureSet) + 1);
    std::vector<Texture2D*>& set = _sets[static_cast<size_t>(textureSet)];
    if (set.empty()) set.assign(_pixels.size(), nullptr);
    Texture2D*& copy = set[static_cast<size_t>(texture)];
    if (!copy) {
        const Size& size = _sizes[static_cast<size_t>(texture)];
        copy = Texture2D::createWithData(_pixels[static_cast<size_t>(texture)], static_cast<int>(size.width),
                                         static_cast<int>(size.height));
        // The set's own reference, which clear() releases. After a failed creation the slot stays
        // null, so the next draw with this texture tries again.
        if (copy) copy->retain();
    }
    return copy;
}

bool RecordedFrame::drawInto(Renderer& target, int textureSet) {
    if (!_complete || textureSet < 0) return false;
    target.beginFrame(_visibleSize);
    for (const Command& command : _commands) {
        switch (command.kind) {
            case Command::Kind::PUSH_CLIP:
                target.pushClip(command.clip);
                break;
            case Command::Kind::POP_CLIP:
                target.popClip();
                break;
            case Command::Kind::DRAW: {
                const Texture2D* texture =
                    command.texture >= 0 ? copyOf(command.texture, textureSet) : nullptr;
                // This leaves only the switch; the commands after it are still replayed, so clips
                // stay paired as recorded.
                if (command.texture >= 0 && !texture) break;  // a copy that could not be made draws nothing
                target.drawTriangles(texture, &_vertices[command.firstVertex], command.vertexCount,
                                     &_indices[command.firstIndex], command.indexCount, command.blend);
                break;
            }
        }
    }
    target.endFrame();
    return true;
}

}  // namespace engine
