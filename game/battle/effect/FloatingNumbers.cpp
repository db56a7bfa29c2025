#include "game/battle/effect/FloatingNumbers.h"

#include <cstdio>

#include "game/app/GameFonts.h"
#include "platform/engine/Label.h"
#include "platform/engine/Ref.h"

namespace {

// The game's outline colour: numbers read on light fur and bright sky alike.
const engine::Color4B kOutline(0x2B, 0x1D, 0x14, 255);
constexpr const char* kWidestNumber = "-2147483648";
// Every glyph a number can show, laid out once so the font has them all before the first hit.
constexpr const char* kEveryGlyph = "-0123456789";

}  // namespace

FloatingNumbers* FloatingNumbers::of(engine::Node* parent) {
    if (parent == nullptr) return nullptr;
    if (auto* pool = dynamic_cast<FloatingNumbers*>(parent->getChildByTag(kTag))) return pool;
    auto* pool = new FloatingNumbers();
    if (!pool->init()) {
        delete pool;
        return nullptr;
    }
    pool->autorelease();
    pool->setTag(kTag);
    parent->addChild(pool, kZOrder);
    return pool;
}

bool FloatingNumbers::init() {
    if (!engine::Node::init()) return false;
    // The numbers stand still with the rest of the field while a popup is over the battle.
    scheduleUpdate();
    _entries.reserve(kPreparedLabels * 2);
    for (size_t i = 0; i < kPreparedLabels; ++i) makeEntry();
    _entries.front().label->setString(kEveryGlyph);
    _entries.front().label->setString(kWidestNumber);
    return true;
}

size_t FloatingNumbers::getShowingCount() const {
    size_t showing = 0;
    for (const Entry& entry : _entries) showing += entry.elapsed < kRiseSeconds ? 1 : 0;
    return showing;
}

FloatingNumbers::Entry& FloatingNumbers::freeEntry() {
    for (Entry& entry : _entries) {
        if (entry.elapsed >= kRiseSeconds) return entry;
    }
    return makeEntry();
}

FloatingNumbers::Entry& FloatingNumbers::makeEntry() {
    Entry made;
    // Laid out once with the longest number there is, so no later number outgrows its memory.
    made.label = engine::Label::createWithTTF(kWidestNumber, GameFonts::kDisplay, kFontSize);
    made.label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    made.label->enableOutline(kOutline, kOutlineWidth);
    made.label->setVisible(false);
    made.elapsed = kRiseSeconds;
    addChild(made.label);
    _entries.push_back(made);
    return _entries.back();
}

void FloatingNumbers::show(int number, const engine::Vec2& position) {
    Entry& entry = freeEntry();
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    entry.label->setString(text);
    entry.label->setPosition(position);
    entry.label->setVisible(true);
    // The newest number draws over older ones.
    reorderChild(entry.label, 0);
    entry.start = position;
    entry.elapsed = 0.0f;
}

void FloatingNumbers::update(float dt) {
    for (Entry& entry : _entries) {
        if (entry.elapsed >= kRiseSeconds) continue;
        entry.elapsed += dt;
        if (entry.elapsed >= kRiseSeconds) {
            entry.label->setVisible(false);
            continue;
        }
        entry.label->setPosition(entry.start + engine::Vec2(0.0f, kRise * entry.elapsed / kRiseSeconds));
    }
}
