/*
 * Dresses and poses an actor's skeleton, fits its physics hit boxes to the pose and shows status
 * effects as separate skeletons over it. lazyInit loads the configuration, builds and dresses the
 * body and makes the two labels; after that, update copies the posed bounding boxes into the Box2D
 * fixtures while the actor lives. Track 0 carries the body's state animation, track 1 either the
 * aiming pose or the hit flash. Effect skeletons come from effectSpine and are run by playAndShow
 * or playThenHide. Freeze and slow share the ice skeleton and the speed of track 0, so ending one
 * has to consider the other.
 */
#include "game/battle/player/PlayerAnimation.h"

#include <cmath>
#include <cstdlib>

#include "game/app/SpineManager.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

// Skeleton names of the effects, by PlayerAnimation::Effect.
constexpr const char* kHeadshotSkeleton = "headshot_left";
constexpr const char* kCritSkeleton = "critical_hit";
constexpr const char* kIceSkeleton = "character_ice";
constexpr const char* kFireSkeleton = "character_fire";
constexpr const char* kHealSkeleton = "character_heal";
constexpr const char* kReviveSkeleton = "character_revive";
constexpr const char* kChargeSkeleton = "character_charge";

// Sound keys the configuration registers.
constexpr const char* kSoundFrozen = "frozen";
constexpr const char* kSoundFire = "fire";

// Compares by name because track 1 is shared: the hit flash may be on it when the bow pose is
// asked for. An empty track counts as not playing.
bool isPlaying(skeleton::SkeletonNode* node, int track, const char* name) {
    skeleton::TrackEntry* entry = node->getCurrent(track);
    return entry != nullptr && entry->getAnimation().getName() == name;
}

}  // namespace

PlayerAnimation* PlayerAnimation::create() {
    return engine::createInitialised(new PlayerAnimation());
}

// Gives back the retain taken in effectSpine; entries of effects that were not made are still
// null.
PlayerAnimation::~PlayerAnimation() {
    for (skeleton::SkeletonNode* effect : _effects) {
        if (effect != nullptr) effect->release();
    }
}

// --- Set-up --------------------------------------------------------------------------------

void PlayerAnimation::lazyInit() {
    engine::Node* owner = getOwner();
    if (owner == nullptr) return;
    _physics = owner->getComponent<PlayerPhysics>();
    _state = owner->getComponent<PlayerState>();
    _config = owner->getComponent<PlayerConfig>();
    _sound = owner->getComponent<SoundComponent>();
    // Returns before any skeleton or label is made. The aiming and effect methods then find no
    // current spine and do nothing, except that the charge and the revival still run their
    // callbacks.
    if (_config == nullptr) {
        LOG_WARN("ANIMATION", "an actor without a configuration shows no skeleton");
        return;
    }
    // The animation info comes from the configuration's loading.
    _config->initComponent();
    const AnimationInfo& info = _config->getAnimationInfo();

    // An empty name or a skeleton that does not load leaves no current spine, yet the effect
    // offset below is still read and passed on to the actor.
    if (!info.name.empty() && addSpine(info.name, -1) != nullptr) selectSpine(0);
    // Skeletons pose before the actor's components update, so the hit boxes (and the arrows stuck
    // on the bones) take this frame's pose, not the previous one.
    for (skeleton::SkeletonNode* node : _spines) {
        node->unscheduleUpdate();
        node->scheduleUpdateWithPriority(kSkeletonUpdatePriority);
    }
    if (skeleton::SkeletonNode* body = getCurrentSpine()) {
        body->setSlotsToSetupPose();
        // The info's skin goes on first; setCharacterEquipment, which is virtual, replaces it in
        // this class with the armor's skin or the default one.
        if (!info.skin.empty() && !body->setSkin(info.skin)) {
            LOG_WARN("ANIMATION", "skeleton '%s' has no skin '%s'", info.name.c_str(), info.skin.c_str());
        }
        setCharacterEquipment();
        for (const std::string& name : info.bounding) {
            skeleton::Slot* slot = body->findSlot(name);
            if (slot != nullptr) {
                _boundingSlots.push_back(slot);
            } else {
                LOG_WARN("ANIMATION", "skeleton '%s' has no bounding slot '%s'", info.name.c_str(),
                         name.c_str());
            }
        }
    }

    const engine::ValueMap& data = _config->getData();
    auto offset = data.find("effect_offset");
    // Without the entry the offset is (0, 0). It has to be set before addEffectHeadShotAndCrit
    // runs, which places the labels from it.
    _effectOffset = offset != data.end() ? Utils::pointFromValue(offset->second) : engine::Vec2();
    if (Character* actor = dynamic_cast<Character*>(owner)) actor->setHeadBarOffset(_effectOffset);

    addEffectHeadShotAndCrit();
}

// Uses each equipped item's id as the name of a skin or attachment, on the current skeleton only.
// An empty id leaves its slot as it was, except for the armor, where it selects the default skin.
// PlayerConfig::playerRevive calls this again after a revival.
void PlayerAnimation::setCharacterEquipment() {
    skeleton::SkeletonNode* body = getCurrentSpine();
    if (body == nullptr || _config == nullptr) return;
    // Each call below leaves its slot (or the skin) as it was when the skeleton lacks the item.
    const std::string& armor = _config->getBodyArmor().id;
    body->setSkin(armor.empty() ? std::string(kDefaultSkin) : armor);
    const std::string& bow = _config->getWeapon().id;
    if (!bow.empty()) {
        // The length test below guards substr(3), which throws on an id shorter than three
        // characters; such an id still sets the bow but leaves the cord alone.
        body->setAttachment("bow", bow);
        // The cord drawn for "bow_07" is "cord_07".
        if (bow.size() >= 3) body->setAttachment("cord", "cord" + bow.substr(3));
    }
    const std::string& hat = _config->getHeadArmor().id;
    if (!hat.empty()) body->setAttachment("hat", hat);
    const std::string& arrow = _config->getArrow().id;
    if (!arrow.empty()) body->setAttachment("arrow", arrow);
}

void PlayerAnimation::addEffectHeadShotAndCrit() {
    // An effect offset of (0, 100) puts both labels at (140, 150) in the actor's coordinates. They
    // are made here, ahead of the first hit, because showEffectCrit and showEffectHeadshot only
    // look them up.
    const engine::Vec2 at = _effectOffset + kLabelOffset;
    if (skeleton::SkeletonNode* label = effectSpine(Effect::Headshot, kHeadshotSkeleton, kLabelZOrder)) {
        label->setPosition(at);
    }
    if (skeleton::SkeletonNode* label = effectSpine(Effect::Crit, kCritSkeleton, kLabelZOrder)) {
        label->setPosition(at);
    }
}

// --- Frame ---------------------------------------------------------------------------------

void PlayerAnimation::update(float dt) {
    SpineComponent::update(dt);
    if (_state != nullptr && _state->isDead()) return;  // after death the boxes keep their shape
    reshapeHitBoxes();
}

// Rewrites the polygons in place instead of replacing the fixtures, so pointers to the fixtures
// and their user data stay valid. Each box goes from slot to posed points to metres to polygon;
// one that fails on the way is skipped with its old shape while the others go on.
void PlayerAnimation::reshapeHitBoxes() {
    skeleton::SkeletonNode* body = getCurrentSpine();
    if (body == nullptr || _physics == nullptr) return;
    b2Body* physicsBody = _physics->getBody();
    const std::vector<b2Fixture*>& boxes = _physics->getHitBoxes();
    if (physicsBody == nullptr || boxes.empty()) return;
    // Fixtures are never changed while Box2D steps.
    GamePhysicsWorld* world = _physics->getWorld();
    if ((world != nullptr && world->isBlocked()) || physicsBody->GetWorld()->IsLocked()) return;

    const float scaleX = body->getScaleX();
    bool changed = false;
    for (size_t i = 0; i < boxes.size(); ++i) {
        b2Fixture* fixture = boxes[i];
        // Only a polygon fixture can take the cast to b2PolygonShape further down.
        if (fixture == nullptr || fixture->GetType() != b2Shape::e_polygon) continue;
        // The body keeps each box's slot as the fixture's user data.
        auto* slot = reinterpret_cast<skeleton::Slot*>(fixture->GetUserData().pointer);
        // A fixture without user data falls back on the bounding slot of the same index, which
        // relies on both lists having the same order.
        if (slot == nullptr && i < _boundingSlots.size()) slot = _boundingSlots[i];
        if (slot == nullptr) continue;
        const std::vector<engine::Vec2>& posed = body->getBoundingBoxVertices(*slot);
        // A slot showing no bounding box now, or one Box2D cannot take, keeps its last shape.
        if (posed.size() < 3 || posed.size() > _polygonPoints.size()) continue;
        const int count = static_cast<int>(posed.size());
        for (int k = 0; k < count; ++k) {
            // Only x takes the skeleton's scale, which mirrors the boxes with the facing: at
            // scaleX -1 a point at (20, 90) becomes (-20, 90) before the change to metres.
            const engine::Vec2& p = posed[static_cast<size_t>(k)];
            _polygonPoints[static_cast<size_t>(k)].Set(p.x * scaleX * GamePhysicsWorld::kMetresPerPoint,
                                                       p.y * GamePhysicsWorld::kMetresPerPoint);
        }
        if (!PlayerPhysics::makePolygon(_polygonPoints.data(), count, _polygon)) continue;
        auto* shape = static_cast<b2PolygonShape*>(fixture->GetShape());
        // Assigning the whole polygon would overwrite the fixture's own radius, so it is saved
        // here and put back afterwards.
        const float radius = shape->m_radius;
        *shape = _polygon;
        shape->m_radius = radius;
        changed = true;
    }
    if (!changed) return;
    // Box2D does not see a shape changed in place: refresh the mass (a dynamic body's only) and
    // the broad-phase boxes, so contacts are found against the new polygons.
    if (physicsBody->GetType() == b2_dynamicBody) physicsBody->ResetMassData();
    // The position and angle are the body's own, so nothing moves; the call is made for its side
    // effect on the broad phase.
    physicsBody->SetTransform(physicsBody->GetPosition(), physicsBody->GetAngle());
}

// --- Aiming --------------------------------------------------------------------------------

float PlayerAnimation::dragFraction(float angle) {
    // Folds aims to the left onto the same range as aims to the right. At 135 degrees the result
    // is (270 - 135) / 180 = 0.75, as for 45; at -135 it is -45 / -180 = 0.25, as for -45. The
    // branches meet at 90 (1) and -90 (0), so the pose does not jump when the aim passes straight
    // up or down.
    if (angle > 90.0f) return (270.0f - angle) / 180.0f;
    if (angle < -90.0f) return (angle + 90.0f) / -180.0f;
    return (angle + 90.0f) / 180.0f;
}

void PlayerAnimation::updateDragWeapon(float angle) {
    skeleton::SkeletonNode* body = getCurrentSpine();
    if (body == nullptr) return;
    // Starts the animation only when the current skeleton does not have it on the track yet, so
    // moving the aim does not replace the entry each time. If it cannot be started, the actor does
    // not turn either.
    if (!isPlaying(body, kDragTrack, kDragAnimation) &&
        !setTrackAnimation(kDragTrack, kDragAnimation, false, nullptr, nullptr, 0.0f)) {
        return;
    }
    // Exactly 90 or -90 degrees counts as facing left.
    setAnimationFaceDirection(std::fabs(angle) < 90.0f ? 1 : -1);
    const float fraction = dragFraction(angle);
    // The pose is scrubbed by hand: the entry's own speed is 0.
    for (skeleton::SkeletonNode* node : _spines) {
        skeleton::TrackEntry* entry = node->getCurrent(kDragTrack);
        if (entry == nullptr || entry->getAnimation().getName() != kDragAnimation) continue;
        // With a "drag" animation of 2 seconds, a level aim sets the time to 0.5 * 2 = 1 second.
        entry->setTrackTime(fraction * entry->getAnimation().getDuration());
    }
}

void PlayerAnimation::setAnimationFaceDirection(int direction) {
    skeleton::SkeletonNode* body = getCurrentSpine();
    if (body == nullptr) return;
    // Zero counts as right. The fire is turned as well because it is a child of the actor, not of
    // the body's skeleton, and does not inherit this scale.
    const float scaleX = direction < 0 ? -1.0f : 1.0f;
    body->setScaleX(scaleX);
    if (skeleton::SkeletonNode* fire = getEffect(Effect::Fire)) fire->setScaleX(scaleX);
}

int PlayerAnimation::getAnimationFaceDirection() const {
    skeleton::SkeletonNode* body = getCurrentSpine();
    return body != nullptr && body->getScaleX() < 0.0f ? -1 : 1;
}

void PlayerAnimation::clearTrackDrag() {
    clearTrack(kDragTrack);
}

// --- Effects -------------------------------------------------------------------------------

skeleton::SkeletonNode* PlayerAnimation::effectSpine(Effect effect, const char* name, int zOrder) {
    // A reference into _effects, so the assignment near the end stores the new skeleton for later
    // calls.
    skeleton::SkeletonNode*& slot = _effects[index(effect)];
    if (slot != nullptr || _effectMissing[index(effect)] || getOwner() == nullptr) return slot;
    skeleton::SkeletonNode* node = SpineManager::_singleton->newAnim(name, 1.0f);
    if (node == nullptr) {
        // Not asked again: a missing file would otherwise be looked for on every hit.
        _effectMissing[index(effect)] = true;
        LOG_WARN("ANIMATION", "effect skeleton '%s' does not load; the effect is not shown", name);
        return nullptr;
    }
    // This hold is separate from the parent's, so the pointer in _effects stays valid if the child
    // is removed. The node starts hidden so that making an effect early shows nothing.
    node->retain();
    node->setVisible(false);
    getOwner()->addChild(node, zOrder);
    slot = node;
    return slot;
}

bool PlayerAnimation::isShowing(Effect effect) const {
    skeleton::SkeletonNode* node = getEffect(effect);
    return node != nullptr && node->isVisible();
}

void PlayerAnimation::playAndShow(skeleton::SkeletonNode* effect, const std::string& animation, bool loop) {
    // When the effect lacks the animation, its visibility is left as it was.
    if (effect->setAnimation(0, animation, loop) != nullptr) effect->setVisible(true);
}

void PlayerAnimation::playThenHide(skeleton::SkeletonNode* effect, const std::string& animation,
                                   std::function<void()> done) {
    skeleton::TrackEntry* entry = effect->setAnimation(0, animation, false);
    if (entry == nullptr) {
        effect->setVisible(false);
        // The callback runs here too, because the caller may be waiting for it to go on.
        if (done) done();
        return;
    }
    effect->setVisible(true);
    // The listener lives in the effect's own animation state, so the effect outlives it.
    entry->setCompleteListener([effect, done](skeleton::TrackEntry&) {
        // Hidden before done runs, so a callback that shows this effect again is not undone.
        effect->setVisible(false);
        if (done) done();
    });
}

void PlayerAnimation::setBodyTrackTimeScale(float timeScale) {
    for (skeleton::SkeletonNode* node : _spines) {
        // Changes only the entry on track 0 at this moment; the bow pose on track 1 keeps its own
        // speed.
        if (skeleton::TrackEntry* entry = node->getCurrent(0)) entry->setTimeScale(timeScale);
    }
}

// Asks about the effect that goes on, not the one that ends. With a slow of 0.4 running, the end
// of a freeze gives 0.4; with the actor still frozen, the end of a slow gives 0. Without a state
// or configuration to ask, the speed is 1.
float PlayerAnimation::restingBodyTimeScale(bool endingFreeze) const {
    // A freeze ending under a slow leaves the body slowed; a slow ending under a freeze leaves it
    // still.
    if (endingFreeze) return _state != nullptr ? _state->getTimeScale() : 1.0f;
    return _config != nullptr && _config->isFrozen() ? 0.0f : 1.0f;
}

void PlayerAnimation::startEffectFreezing() {
    if (getCurrentSpine() == nullptr) return;
    if (_sound != nullptr) _sound->play(kSoundFrozen);
    if (skeleton::SkeletonNode* ice = effectSpine(Effect::Ice, kIceSkeleton, kIceZOrder)) {
        playAndShow(ice, "open_ice", false);
    }
    // Stands outside the block above, so the body stops even when the ice skeleton cannot be
    // shown.
    setBodyTrackTimeScale(0.0f);
}

void PlayerAnimation::endEffectFreezing() {
    if (getCurrentSpine() == nullptr) return;
    if (isShowing(Effect::Ice)) {
        skeleton::SkeletonNode* ice = getEffect(Effect::Ice);
        skeleton::TrackEntry* entry = ice->getCurrent(0);
        // Ended after 0.2 seconds the ice is simply removed; after 0.5 it plays "close_ice". If a
        // slow has put "slow_down" on the track meanwhile, the name differs and the closing
        // animation plays.
        if (entry != nullptr && entry->getAnimation().getName() == "open_ice" &&
            entry->getTrackTime() < kIceCloseAfter) {
            // The ice has barely formed: no closing animation over it.
            ice->clearTrack(0);
            ice->setVisible(false);
        } else {
            playThenHide(ice, "close_ice");
        }
    }
    setBodyTrackTimeScale(restingBodyTimeScale(true));
}

void PlayerAnimation::startEffectFire() {
    skeleton::SkeletonNode* body = getCurrentSpine();
    if (body == nullptr) return;
    if (_sound != nullptr) _sound->play(kSoundFire);
    if (skeleton::SkeletonNode* fire = effectSpine(Effect::Fire, kFireSkeleton, kFireZOrder)) {
        // Takes the facing at the start; later turns reach the fire through
        // setAnimationFaceDirection.
        fire->setScaleX(body->getScaleX());
        playAndShow(fire, "fire", true);
    }
}

void PlayerAnimation::endEffectFire() {
    // The isShowing test keeps "fire_off" from appearing on an actor that is not burning, since
    // endAllEffect calls this without asking.
    if (getCurrentSpine() == nullptr || !isShowing(Effect::Fire)) return;
    playThenHide(getEffect(Effect::Fire), "fire_off");
}

void PlayerAnimation::startEffectSlow(float speed) {
    if (getCurrentSpine() == nullptr) return;
    if (skeleton::SkeletonNode* ice = effectSpine(Effect::Ice, kIceSkeleton, kIceZOrder)) {
        playAndShow(ice, "slow_down", false);
    }
    // Kept in the state as well, because restingBodyTimeScale reads it back when a freeze ends
    // during the slow.
    if (_state != nullptr) _state->setTimeScale(speed);
    setBodyTrackTimeScale(speed);
}

void PlayerAnimation::endEffectSlow() {
    if (getCurrentSpine() == nullptr) return;
    if (isShowing(Effect::Ice)) playThenHide(getEffect(Effect::Ice), "end_slow_down");
    // Reset even while the actor is frozen, so a freeze that ends later returns the body to 1 and
    // not to the old slow.
    if (_state != nullptr) _state->setTimeScale(1.0f);
    setBodyTrackTimeScale(restingBodyTimeScale(false));
}

void PlayerAnimation::startEffectHit() {
    if (getCurrentSpine() == nullptr || _state == nullptr) return;
    // The flash uses the track of the bow pose, so in any other state it could replace a pose
    // being held there.
    if (_state->getCurrentState() != State::Idle || _state->isDead()) return;
    setTrackAnimation(kDragTrack, "hit", false, nullptr,
                      [this](skeleton::TrackEntry&) { clearTrack(kDragTrack); });
}

// Can be called with no effect active, as the end methods check what is on show. The end of the
// freeze sets track 0 to the state's scale; the end of the slow then resets that scale, leaving
// the body at speed 1 unless the configuration still reports it frozen.
void PlayerAnimation::endAllEffect() {
    clearTrackDrag();
    endEffectFire();
    endEffectFreezing();
    endEffectSlow();
}

void PlayerAnimation::showEffectCharge(std::function<void()> callback) {
    skeleton::SkeletonNode* charge =
        getCurrentSpine() != nullptr ? effectSpine(Effect::Charge, kChargeSkeleton, kOverlayZOrder) : nullptr;
    if (charge == nullptr) {
        // The shot waits for the charge; without one it goes at once rather than never.
        if (callback) callback();
        return;
    }
    playThenHide(charge, "charge", std::move(callback));
}

void PlayerAnimation::showEffectRevive(std::function<void()> callback) {
    skeleton::SkeletonNode* revive = nullptr;
    if (getCurrentSpine() != nullptr) {
        // Read before effectSpine fills the entry, so the height is set only by the call that
        // makes the skeleton.
        const bool made = getEffect(Effect::Revive) != nullptr;
        revive = effectSpine(Effect::Revive, kReviveSkeleton, kOverlayZOrder);
        if (revive != nullptr && !made) revive->setPositionY(kReviveY);
    }
    if (revive == nullptr) {
        if (callback) callback();
        return;
    }
    playThenHide(revive, "animation", std::move(callback));
}

void PlayerAnimation::showEffectHealing() {
    if (getCurrentSpine() == nullptr) return;
    if (skeleton::SkeletonNode* heal = effectSpine(Effect::Heal, kHealSkeleton, kOverlayZOrder)) {
        playThenHide(heal, "effect_heal");
    }
}

void PlayerAnimation::showEffectCrit() {
    if (getCurrentSpine() == nullptr) return;
    // Another critical hit while the label plays sets the animation anew.
    if (skeleton::SkeletonNode* label = getEffect(Effect::Crit)) playThenHide(label, "effect");
}

void PlayerAnimation::showEffectHeadshot() {
    if (getCurrentSpine() == nullptr) return;
    if (skeleton::SkeletonNode* label = getEffect(Effect::Headshot)) playThenHide(label, "effect");
}
