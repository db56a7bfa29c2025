// The player's skeleton: dressing it with the equipped items, the bow pose that follows the aim,
// the status effects shown over the actor (ice, fire, healing, revival, charge, critical and
// head-shot labels), and the per-frame reshaping of the body's hit boxes to the posed bounding
// boxes. EnemyAnimation derives from it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "game/battle/component/SpineComponent.h"
#include "platform/engine/Geometry.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/Slot.h"

class PlayerPhysics;
class PlayerState;
class PlayerConfig;
class SoundComponent;

class PlayerAnimation : public SpineComponent {
public:
    // Track of the bow pose and the hit flash (track 0 is the body's state animation).
    static constexpr int kDragTrack = 1;
    static constexpr const char* kDragAnimation = "drag";
    // "open_ice" ended sooner than this (seconds) is taken away at once, without "close_ice".
    static constexpr float kIceCloseAfter = 0.3f;
    // The skin worn without a body armor.
    static constexpr const char* kDefaultSkin = "armor_00";

    // The effect skeletons shown over the actor, each made once on first use.
    enum class Effect : int { Headshot, Crit, Ice, Fire, Heal, Revive, Charge, Count };
    static constexpr size_t kEffectCount = static_cast<size_t>(Effect::Count);
    // Z orders (in the actor) of the effects; the labels sit over everything of the actor's own.
    static constexpr int kIceZOrder = 4;
    static constexpr int kFireZOrder = 5;
    static constexpr int kOverlayZOrder = 6;
    static constexpr int kLabelZOrder = 11;
    // Update priority of the actor's skeletons: before the components (priority 0).
    static constexpr int kSkeletonUpdatePriority = -1;
    // Where the critical and head-shot labels stand from the effect offset (the head bar's centre),
    // points: right of the bar by more than the burst's reach at its widest, and above it by more
    // than the label's half height at its pop, so neither ever covers the bar as they play and rise.
    // To the right, towards the field: a label left of an archer near the screen's edge is cut off.
    static constexpr engine::Vec2 kLabelOffset{140.0f, 50.0f};
    // Height (points) of the revival effect above the actor's feet.
    static constexpr float kReviveY = 50.0f;

    // New, initialised and autoreleased; null on failure.
    static PlayerAnimation* create();
    ~PlayerAnimation() override;

    // Dresses the current skeleton: skin = the body armor's id (or "armor_00"), slots "bow",
    // "cord", "hat" and "arrow" from the equipped items. An attachment the skeleton lacks leaves
    // its slot as it was.
    virtual void setCharacterEquipment();
    // The critical / head-shot label plays its "effect" once, then hides.
    virtual void showEffectCrit();
    virtual void showEffectHeadshot();
    // Creates the two labels hidden, at kLabelOffset from the effect offset.
    virtual void addEffectHeadShotAndCrit();

    // The skeleton of the animation info (dressed, bounding slots found), the effect offset, the
    // labels.
    void lazyInit() override;
    // While alive: every hit box takes its slot's posed bounding polygon.
    void update(float dt) override;

    // The bow pose for an aim of `angle` degrees (-180..180, 0 pointing right, counter-clockwise):
    // faces the aim and holds "drag" on track 1 at dragFraction(angle) of its duration.
    void updateDragWeapon(float angle);
    // 0 aiming straight down, 0.5 level (either side), 1 straight up.
    static float dragFraction(float angle);
    // 1 right, -1 left: the x scale of the skeleton (and of the fire over it).
    void setAnimationFaceDirection(int direction);
    // The current skeleton's x scale; 1 without a skeleton.
    int getAnimationFaceDirection() const;
    // Drops the bow pose (track 1).
    void clearTrackDrag();

    void startEffectFreezing();
    void endEffectFreezing();
    void startEffectFire();
    void endEffectFire();
    // Animations run at `speed` (0..1) while slowed.
    void startEffectSlow(float speed);
    void endEffectSlow();
    // A hit flash on track 1, only when idle and alive.
    void startEffectHit();
    void endAllEffect();
    // The charge plays once; `callback` then runs (at once when the effect cannot be shown, so a
    // charged shot is never lost).
    void showEffectCharge(std::function<void()> callback);
    // The revival plays once; `callback` (may be empty) then runs, at once when it cannot be shown.
    void showEffectRevive(std::function<void()> callback);
    void showEffectHealing();

    // The skeleton slots whose bounding boxes are the hit boxes, head first.
    const std::vector<skeleton::Slot*>& getBoundingSlots() const { return _boundingSlots; }
    // Where effects sit relative to the actor (points), from the configuration's "effect_offset".
    const engine::Vec2& getEffectOffset() const { return _effectOffset; }
    // The effect skeleton if it was made, else null.
    skeleton::SkeletonNode* getEffect(Effect effect) const { return _effects[index(effect)]; }

protected:
    static size_t index(Effect effect) { return static_cast<size_t>(effect); }
    // The effect skeleton, made on first use from the skeleton `name` as a hidden child of the
    // owner at `zOrder`; null when there is no owner or it does not load (one log line, and no
    // further attempts: effects are asked for on every hit).
    skeleton::SkeletonNode* effectSpine(Effect effect, const char* name, int zOrder);
    // Shows the effect and plays `animation` once; when it completes the effect hides and `done`
    // runs. An animation the effect lacks hides it and runs `done` at once.
    static void playThenHide(skeleton::SkeletonNode* effect, const std::string& animation,
                             std::function<void()> done = nullptr);
    // Shows the effect playing `animation` (held on its last pose when not looping).
    static void playAndShow(skeleton::SkeletonNode* effect, const std::string& animation, bool loop);
    // The effect is made and on show.
    bool isShowing(Effect effect) const;
    // The speed of every skeleton's entry on track 0.
    void setBodyTrackTimeScale(float timeScale);
    // The speed track 0 returns to when a freeze or slow ends and the other may still run.
    float restingBodyTimeScale(bool endingFreeze) const;
    void reshapeHitBoxes();

    PlayerPhysics* _physics = nullptr;  // not owned
    PlayerState* _state = nullptr;      // not owned
    PlayerConfig* _config = nullptr;    // not owned
    SoundComponent* _sound = nullptr;   // not owned
    engine::Vec2 _effectOffset;         // points
    std::vector<skeleton::Slot*> _boundingSlots;
    // Effect skeletons by Effect (head-shot label, critical label, ice, fire, heal, revive,
    // charge): children of the actor, retained here too, made once each.
    std::array<skeleton::SkeletonNode*, kEffectCount> _effects{};
    std::array<bool, kEffectCount> _effectMissing{};
    // Reused by the per-frame hit-box reshaping, so it allocates nothing.
    std::array<b2Vec2, b2_maxPolygonVertices> _polygonPoints{};
    b2PolygonShape _polygon;
};
