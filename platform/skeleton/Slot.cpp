/*
 * Borrows an attachment and a bone and maps the attachment's local vertices through the bone's
 * world transform into one buffer shared by both overloads, so each call overwrites the previous
 * result.
 */
#include "platform/skeleton/Slot.h"

namespace skeleton {

Slot::Slot(const SlotData& data, Bone& bone) : color(data.color), _data(&data), _bone(&bone) {}

void Slot::setAttachment(const Attachment* attachment, const std::string& key) {
    _attachment = attachment;
    if (_attachmentKey != key) _attachmentKey = key;
}

const std::vector<engine::Vec2>& Slot::computeWorldVertices() {
    if (!_attachment) {
        // Clearing drops the last attachment's vertices but keeps the storage for the next one.
        _worldVertices.clear();
        return _worldVertices;
    }
    return computeWorldVertices(*_attachment);
}

const std::vector<engine::Vec2>& Slot::computeWorldVertices(const Attachment& attachment) {
    const std::vector<engine::Vec2>& local = attachment.getLocalVertices();
    // Grows to the largest attachment once; later frames reuse the storage.
    _worldVertices.resize(local.size());
    const engine::AffineTransform& world = _bone->getWorldTransform();
    for (size_t i = 0; i < local.size(); ++i) _worldVertices[i] = world.apply(local[i]);
    return _worldVertices;
}

}  // namespace skeleton
