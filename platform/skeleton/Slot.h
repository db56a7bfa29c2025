// One slot of a skeleton instance: the bone it rides on, its current colour and attachment, and a
// buffer of the attachment's vertices in skeleton space that is reused every frame.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SlotData.h"

namespace skeleton {

class Slot {
public:
    Slot(const SlotData& data, Bone& bone);

    const SlotData& getData() const { return *_data; }
    Bone& getBone() const { return *_bone; }

    engine::Color4B color = engine::Color4B::WHITE;

    // The attachment shown, or null; its key is what skins are searched with on a skin change.
    const Attachment* getAttachment() const { return _attachment; }
    const std::string& getAttachmentKey() const { return _attachmentKey; }
    // Called by the skeleton, which resolves keys through its skins.
    void setAttachment(const Attachment* attachment, const std::string& key);

    // The vertices of the current attachment (empty without one) or of `attachment`, mapped
    // through the bone into skeleton space (points, before the node's own transform). The result
    // lives in the slot's buffer until the next call.
    const std::vector<engine::Vec2>& computeWorldVertices();
    const std::vector<engine::Vec2>& computeWorldVertices(const Attachment& attachment);

private:
    const SlotData* _data;
    Bone* _bone;
    const Attachment* _attachment = nullptr;
    std::string _attachmentKey;
    std::vector<engine::Vec2> _worldVertices;
};

}  // namespace skeleton
