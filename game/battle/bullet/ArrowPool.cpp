/*
 * Recycles a battle's flying arrows, trails and stuck arrows through their reference counts. When
 * a piece's last reference goes, its onLastRelease either restores one reference and hands the
 * piece to keep, or deletes it. The take methods search the spare lists and pass that reference on
 * to the autorelease pool, so a piece nobody retains finds its own way back. The spare lists own a
 * reference per piece and run from oldest to newest return; the made lists own nothing and exist
 * so that pieces still in use can be told when the pool goes.
 */
#include "game/battle/bullet/ArrowPool.h"

#include <algorithm>

#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TextureCache.h"

namespace {

// Fills the gap with the last item, so the order changes. That suits the made lists; the spare
// lists must keep their order by age and use erase instead.
template <class T>
void forget(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

}  // namespace

PlayerBulletPhysics* PooledArrow::getBullet() const {
    return getComponent<PlayerBulletPhysics>();
}

void PooledArrow::onLastRelease() {
    if (_pool != nullptr && _pool->hasRoomFor(*this)) {
        restoreReference();  // the pool's, from now on
        _pool->keep(this);
        return;
    }
    // Must come before the delete, or the pool's destructor would later write to a piece that no
    // longer exists.
    if (_pool != nullptr) forget(_pool->_madeArrows, this);
    delete this;
}

void ArrowTrail::onLastRelease() {
    if (_pool != nullptr && _pool->hasRoomFor(*this)) {
        restoreReference();  // the pool's, from now on
        _pool->keep(this);
        return;
    }
    if (_pool != nullptr) forget(_pool->_madeTrails, this);
    delete this;
}

void StuckArrow::onLastRelease() {
    if (_pool != nullptr && _pool->hasRoomFor(*this)) {
        restoreReference();  // the pool's, from now on
        _pool->keep(this);
        return;
    }
    if (_pool != nullptr) forget(_pool->_madeStuck, this);
    delete this;
}

ArrowPool::ArrowPool() {
    _arrows.reserve(kMaxSpare);
    _trails.reserve(kMaxSpare);
    _stuck.reserve(kMaxSpare);
    // These also count pieces in use, so unlike the spare lists they can outgrow this reserve.
    _madeArrows.reserve(kMaxSpare);
    _madeTrails.reserve(kMaxSpare);
    _madeStuck.reserve(kMaxSpare);
}

ArrowPool::~ArrowPool() {
    // Told first, so the spare ones are deleted (not kept) by their release below.
    for (PooledArrow* arrow : _madeArrows) arrow->_pool = nullptr;
    for (ArrowTrail* trail : _madeTrails) trail->_pool = nullptr;
    for (StuckArrow* stuck : _madeStuck) stuck->_pool = nullptr;
    // With the back pointer null, onLastRelease leaves the lists alone, so they do not change
    // under these loops.
    for (PooledArrow* arrow : _arrows) arrow->release();
    for (ArrowTrail* trail : _trails) trail->release();
    for (StuckArrow* stuck : _stuck) stuck->release();
}

void ArrowPool::forgetSchedulesAndListeners(engine::Node* node) {
    node->getScheduler()->purgeTarget(node);
    node->getEventDispatcher()->removeEventListenersForTarget(node);
}

// Does not look at the list's size, since keep makes room itself. The component is required
// because keep and takeArrow use it without a null check.
bool ArrowPool::hasRoomFor(const PooledArrow& arrow) const {
    return arrow.getBullet() != nullptr && arrow.getParent() == nullptr;
}

bool ArrowPool::hasRoomFor(const ArrowTrail& trail) const {
    return trail.getParent() == nullptr;
}

bool ArrowPool::hasRoomFor(const StuckArrow& stuck) const {
    return stuck.getParent() == nullptr;
}

template <class Piece>
void ArrowPool::makeRoom(std::vector<Piece*>& spare, std::vector<Piece*>& made) {
    if (spare.size() < kMaxSpare) return;
    // The one that has waited longest goes: what comes back is what the battle shoots now (the
    // arrows of enemies long fallen are the ones left over).
    Piece* oldest = spare.front();
    // At 96 spare pieces this leaves 95, and the caller's push brings the list back to 96.
    spare.erase(spare.begin());
    forget(made, oldest);
    // Cleared before the release; otherwise onLastRelease would hand the piece straight back to
    // keep.
    oldest->_pool = nullptr;
    oldest->release();
}

void ArrowPool::keep(PooledArrow* arrow) {
    PlayerBulletPhysics* bullet = arrow->getBullet();
    // Its body goes now, when it went with the arrow before.
    bullet->retire();
    forgetSchedulesAndListeners(arrow);
    // Records the component's dynamic type, which tells an enemy's arrow from the player's
    // although getBullet returns the base class.
    arrow->_bulletType = &typeid(*bullet);
    makeRoom(_arrows, _madeArrows);
    _arrows.push_back(arrow);
}

void ArrowPool::keep(ArrowTrail* trail) {
    forgetSchedulesAndListeners(trail);
    makeRoom(_trails, _madeTrails);
    _trails.push_back(trail);
}

void ArrowPool::keep(StuckArrow* stuck) {
    forgetSchedulesAndListeners(stuck);
    makeRoom(_stuck, _madeStuck);
    _stuck.push_back(stuck);
}

PooledArrow* ArrowPool::takeArrow(const std::type_info& bulletType, const std::string& image) {
    // Searches from the newest return. Testing i before decrementing it keeps the unsigned index
    // from wrapping: a size of 3 visits 2, 1, 0, and an empty list visits nothing.
    for (size_t i = _arrows.size(); i-- > 0;) {
        PooledArrow* arrow = _arrows[i];
        PlayerBulletPhysics* bullet = arrow->getBullet();
        if (*arrow->_bulletType != bulletType || bullet->getImageName() != image) continue;
        _arrows.erase(_arrows.begin() + static_cast<std::ptrdiff_t>(i));
        arrow->setRotation(0.0f);
        arrow->setScale(1.0f);
        arrow->autorelease();
        return arrow;
    }
    return nullptr;
}

PooledArrow* ArrowPool::makeArrow() {
    auto* arrow = engine::createInitialised(new PooledArrow(this));
    if (arrow != nullptr) _madeArrows.push_back(arrow);
    return arrow;
}

engine::MotionStreak* ArrowPool::takeTrail(const std::string& image, float fadeSeconds, float minSegment,
                                           float strokeWidth, const engine::Color3B& color) {
    for (size_t i = _trails.size(); i-- > 0;) {
        ArrowTrail* trail = _trails[i];
        // Only the image is compared. The fade, segment, stroke and color apply to a new trail
        // alone; a spare one keeps those it was made with.
        if (trail->_image != image) continue;
        _trails.erase(_trails.begin() + static_cast<std::ptrdiff_t>(i));
        trail->reset();
        trail->autorelease();
        return trail;
    }
    return makeTrail(image, fadeSeconds, minSegment, strokeWidth, color);
}

ArrowTrail* ArrowPool::makeTrail(const std::string& image, float fadeSeconds, float minSegment,
                                 float strokeWidth, const engine::Color3B& color) {
    // A missing image gives a plain ribbon, as an arrow's trail always had.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image + ".png");
    auto* trail = engine::createInitialised(new ArrowTrail(this), [&](ArrowTrail& made) {
        return made.init() && made.initStreak(fadeSeconds, minSegment, strokeWidth, color, texture);
    });
    if (trail == nullptr) return nullptr;
    trail->_image = image;
    _madeTrails.push_back(trail);
    return trail;
}

void ArrowPool::prepareTrails(const std::string& image, size_t count, float fadeSeconds, float minSegment,
                              float strokeWidth, const engine::Color3B& color) {
    for (size_t i = 0; i < count; ++i) {
        ArrowTrail* trail = makeTrail(image, fadeSeconds, minSegment, strokeWidth, color);
        if (trail == nullptr) return;
        // The new trail is autoreleased, so without this reference it would be released while
        // still listed.
        trail->retain();  // the spare list's
        // A full list gives up its oldest trail for each one added: with 90 spare and a count of
        // 10, the last four push out four.
        makeRoom(_trails, _madeTrails);
        _trails.push_back(trail);
    }
}

void ArrowPool::prepareStuckArrows(const std::string& frame, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        StuckArrow* stuck = makeStuckArrow(frame);
        if (stuck == nullptr) return;
        stuck->retain();
        makeRoom(_stuck, _madeStuck);
        _stuck.push_back(stuck);
    }
}

engine::Sprite* ArrowPool::takeStuckArrow(const std::string& frame) {
    for (size_t i = _stuck.size(); i-- > 0;) {
        StuckArrow* stuck = _stuck[i];
        if (stuck->_frame != frame) continue;
        _stuck.erase(_stuck.begin() + static_cast<std::ptrdiff_t>(i));
        stuck->setRotation(0.0f);
        stuck->setScale(1.0f);
        // No retain is needed: the reference the spare list held becomes the one released later.
        stuck->autorelease();
        return stuck;
    }
    return makeStuckArrow(frame);
}

StuckArrow* ArrowPool::makeStuckArrow(const std::string& frame) {
    auto* stuck = engine::createInitialised(new StuckArrow(this));
    if (stuck == nullptr) return nullptr;
    stuck->setSpriteFrame(frame);
    // The key takeStuckArrow compares, so it must name the frame actually set.
    stuck->_frame = frame;
    _madeStuck.push_back(stuck);
    return stuck;
}
