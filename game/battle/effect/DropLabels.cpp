#include "game/battle/effect/DropLabels.h"

#include <algorithm>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scheduler.h"

namespace {

// Laid out once with the longest drop there is, so no later text outgrows the label's memory.
constexpr const char* kWidestDrop = "+2147483648";
// Every glyph a drop shows, laid out once so the font has them all before the first death.
constexpr const char* kEveryGlyph = "+0123456789";

}  // namespace

void DropLabel::onLastRelease() {
    if (_pool != nullptr && _pool->hasRoomFor(*this)) {
        restoreReference();  // the field's labels', from now on
        _pool->keep(this);
        return;
    }
    if (_pool != nullptr) {
        auto& made = _pool->_made;
        made.erase(std::remove(made.begin(), made.end(), this), made.end());
    }
    delete this;
}

DropLabels* DropLabels::of(engine::Node* field, const std::string& font, float fontSize) {
    if (field == nullptr) return nullptr;
    if (auto* labels = dynamic_cast<DropLabels*>(field->getChildByTag(kTag))) return labels;
    auto* labels = engine::createInitialised(new DropLabels());
    if (labels == nullptr) return nullptr;
    labels->_spare.reserve(kMaxSpare);
    labels->_made.reserve(kMaxSpare);
    for (size_t i = 0; i < kPreparedLabels; ++i) {
        DropLabel* label = labels->make(font, fontSize);
        if (label == nullptr) break;
        if (i == 0) label->setString(kEveryGlyph);
        label->retain();  // the spare list's reference
        labels->_spare.push_back(label);
    }
    labels->setTag(kTag);
    field->addChild(labels);
    return labels;
}

DropLabel* DropLabels::make(const std::string& font, float fontSize) {
    auto* label = engine::createInitialised(new DropLabel(this));
    if (label == nullptr) return nullptr;
    engine::TTFConfig config;
    config.fontFilePath = font;
    config.fontSize = fontSize;
    label->setTTFConfig(config);
    label->setString(kWidestDrop);
    _made.push_back(label);
    return label;
}

DropLabels::~DropLabels() {
    // Told first, so the spare ones are deleted (not kept) by their release below.
    for (DropLabel* label : _made) label->_pool = nullptr;
    for (DropLabel* label : _spare) label->release();
}

bool DropLabels::hasRoomFor(const DropLabel& label) const {
    return _spare.size() < kMaxSpare && label.getParent() == nullptr;
}

void DropLabels::keep(DropLabel* label) {
    // What a deleted label would have let go of, short of its own memory.
    label->getScheduler()->purgeTarget(label);
    label->getEventDispatcher()->removeEventListenersForTarget(label);
    _spare.push_back(label);
}

engine::Label* DropLabels::take(const std::string& text, const std::string& font, float fontSize,
                                const engine::Color4B& colour) {
    for (size_t i = _spare.size(); i-- > 0;) {
        DropLabel* label = _spare[i];
        const engine::TTFConfig& config = label->getTTFConfig();
        if (config.fontFilePath != font || config.fontSize != fontSize) continue;
        _spare.erase(_spare.begin() + static_cast<std::ptrdiff_t>(i));
        label->setString(text);
        label->setTextColor(colour);
        label->autorelease();
        return label;
    }
    DropLabel* label = make(font, fontSize);
    if (label == nullptr) return nullptr;
    label->setString(text);
    label->setTextColor(colour);
    return label;
}
