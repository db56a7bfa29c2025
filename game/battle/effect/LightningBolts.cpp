/*
 * Recycles bolts by reference count. take() hands one out autoreleased; when its last reference
 * goes, LightningBolt::onLastRelease() either restores that reference and calls keep(), or calls
 * forget() and deletes the bolt. _made lists spare and flashing bolts alike, so the destructor can
 * clear their _pool pointers.
 */
#include "game/battle/effect/LightningBolts.h"

#include <algorithm>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scheduler.h"

LightningBolts* LightningBolts::of(engine::Node* field) {
    if (field == nullptr) return nullptr;
    if (auto* bolts = dynamic_cast<LightningBolts*>(field->getChildByTag(kTag))) return bolts;
    auto* bolts = engine::createInitialised(new LightningBolts());
    if (bolts == nullptr) return nullptr;
    bolts->_spare.reserve(kMaxSpare);
    bolts->_made.reserve(kMaxSpare);
    bolts->setTag(kTag);
    field->addChild(bolts);
    return bolts;
}

LightningBolts::~LightningBolts() {
    // Told first, so the spare ones are deleted (not kept) by their release below.
    for (LightningBolt* bolt : _made) bolt->_pool = nullptr;
    for (LightningBolt* bolt : _spare) bolt->release();
}

bool LightningBolts::hasRoomFor(const LightningBolt& bolt) const {
    // With 8 already spare, a ninth bolt coming back is deleted instead.
    return _spare.size() < kMaxSpare && bolt.getParent() == nullptr;
}

void LightningBolts::keep(LightningBolt* bolt) {
    // What a deleted bolt would have let go of, short of its own memory.
    bolt->getScheduler()->purgeTarget(bolt);
    bolt->getEventDispatcher()->removeEventListenersForTarget(bolt);
    _spare.push_back(bolt);
}

void LightningBolts::forget(LightningBolt* bolt) {
    // The destructor writes through every pointer in _made, so a deleted bolt must not stay
    // listed.
    _made.erase(std::remove(_made.begin(), _made.end(), bolt), _made.end());
}

LightningBolt* LightningBolts::take(const engine::Vec2& from, const engine::Vec2& to) {
    if (!_spare.empty()) {
        LightningBolt* bolt = _spare.back();
        _spare.pop_back();
        bolt->flash(from, to);
        // Hands over the reference _spare held, so there is no retain to match.
        bolt->autorelease();
        return bolt;
    }
    LightningBolt* bolt = LightningBolt::create(from, to);
    if (bolt == nullptr) return nullptr;
    // Set only after create() succeeds; from here the bolt's last release comes back to this node.
    bolt->_pool = this;
    _made.push_back(bolt);
    return bolt;
}
