// A named set of attachments keyed by slot and attachment name. A skeleton looks an attachment up in
// its current skin first and then in the default skin, so a skin only lists what it changes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/skeleton/Attachment.h"

namespace skeleton {

class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }
    // Takes the attachment; a second one under the same slot and key replaces the first.
    void add(int slotIndex, const std::string& key, std::unique_ptr<Attachment> attachment);
    // The attachment of that slot and key, or null.
    const Attachment* find(int slotIndex, const std::string& key) const;
    size_t size() const { return _attachments.size(); }
    // Every entry, ordered by slot then key.
    const std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>>& getAttachments() const {
        return _attachments;
    }

private:
    std::string _name;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> _attachments;
};

}  // namespace skeleton
