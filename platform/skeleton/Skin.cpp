/*
 * Keeps attachments in a map ordered by slot and then key; the skin owns them, so a pointer from
 * find dies when its entry is replaced.
 */
#include "platform/skeleton/Skin.h"

#include <cassert>

namespace skeleton {

void Skin::add(int slotIndex, const std::string& key, std::unique_ptr<Attachment> attachment) {
    assert(attachment && "a skin entry needs an attachment");
    _attachments[{slotIndex, key}] = std::move(attachment);
}

const Attachment* Skin::find(int slotIndex, const std::string& key) const {
    auto it = _attachments.find({slotIndex, key});
    return it == _attachments.end() ? nullptr : it->second.get();
}

}  // namespace skeleton
