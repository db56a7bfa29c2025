// The body of an actor: hit boxes from its skeleton's bounding slots, arrows stuck on its bones,
// the platform it stands on, its shields, and its shot (the aim vector and the release of arrows).
// EnemyAI and every boss derive from it.
#pragma once

#include <typeinfo>
#include <vector>

#include <box2d/box2d.h>

#include "game/battle/component/PhysicsComponent.h"
#include "game/battle/component/State.h"
#include "game/battle/player/HitInfo.h"
#include "game/meta/ArrowInfo.h"
#include "game/meta/WeaponInfo.h"
#include "platform/engine/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
namespace skeleton {
class Slot;
}  // namespace skeleton
class PlayerAnimation;
class PlayerBulletPhysics;
class PlayerConfig;
class PlayerState;
class SoundComponent;

class PlayerPhysics : public PhysicsComponent {
public:
    // One arrow shown on the actor, riding the bone of the slot it struck.
    struct StickArrow {
        engine::Vec2 tail;                 // points, in the struck slot's bone space
        engine::Vec2 head;                 // points, in the struck slot's bone space
        engine::Sprite* sprite = nullptr;  // child of the skeleton node; retained here too
        skeleton::Slot* slot = nullptr;    // the struck slot
        float time = 0.0f;                 // seconds left
    };

    // At most this many arrows are shown stuck at once; each stays this long (seconds).
    static constexpr int kMaxStickArrows = 10;
    static constexpr float kStickArrowSeconds = 3.0f;
    // What an actor adds to the world's pool when it is made: arrows and trails per arrow of its
    // shot, and pictures of its arrow stuck in others. Enough for its busiest moment, so its shots
    // never make a new arrow in a battle: the player's arrows stay five seconds in a log, and a
    // fan of them loosed every two thirds of a second is some thirty arrows on the field; a late
    // wave of six, each taking several arrows before it falls, holds some thirty stuck in them.
    struct PreparedArrows {
        int arrows = 0;
        int trails = 0;
        int stuck = 0;
    };
    static constexpr PreparedArrows kPlayerPrepared{10, 3, 36};
    // A drag longer than this (points) shoots no harder.
    static constexpr float kMaxDragLength = 150.0f;
    // Seconds between the arrows of a shot without spread.
    static constexpr float kSequenceDelay = 0.1f;
    // The platform sits this far (points) below the actor's configured y.
    static constexpr float kGroundOffset = 7.0f;
    // Tag of the owner's endless one-hit shield action.
    static constexpr int kOneHitShieldTag = 1;
    // Name and z order of the shield node on the owner.
    static constexpr const char* kShieldName = "shield";
    static constexpr int kShieldZOrder = 1;
    // Sound key of a released arrow.
    static constexpr const char* kSoundAttack = "attack";
    // Hit-box skin radius, metres.
    static constexpr float kHitBoxRadius = 0.01f;

    static PlayerPhysics* create();
    // Category 0x0001 (player body), mask 0x0060 (enemy and boss-9 bullets).
    PlayerPhysics();
    ~PlayerPhysics() override;

    // --- virtual operations added here, in this order ---
    // Shot vector := calculateBulletVec(drag). With showAim the bow bends toward it (the
    // animation's updateDragWeapon); without, the state becomes drag on track 0.
    virtual void dragWeapon(const engine::Vec2& drag, bool showAim);
    // Whether the arrow's start offset turns with the shot (true), or only mirrors with the actor.
    virtual bool isArrowOffsetAutoRotate();
    // Releases the shot: nothing but idle for a zero shot vector; a charging bow fires when its
    // charge effect completes, any other at once.
    virtual void attack();
    // Replaces the owner's "shield" child by a new block shield from the shield settings, lasting
    // `time` seconds when > 0 and absorbing `hp` contacts; restarts the one-hit shield count.
    virtual void useShield(float time, int hp);
    // Every `interval` seconds, a one-hit shield unless a shield is up (the owner's tag-1 action).
    virtual void useOneHitShield(float interval);
    // Every hit box touches (category 0x0001 back) or touches nothing (category 0).
    virtual void setAllShapesContact(bool on);
    // After the last arrow of a shot; nothing here (bosses use it).
    virtual void onEndAttack();
    // Whether arrows that strike this actor stay visible on it.
    virtual bool allowStickArrow();
    virtual void setAllowStickArrow(bool allow);
    // A struck hit box: the configuration's damage intake, a head shot on box 0. A fixture that is
    // not one of the hit boxes does nothing. Runs inside the physics step.
    virtual void hit(b2Fixture* fixture, const HitInfo& hit);
    // A hit on no particular box (lightning): never a head shot.
    virtual void hit(const HitInfo& hit);
    // Where a lightning bolt starts or lands, relative to the body (points).
    virtual engine::Vec2 getLightingEffectOffset();
    // The state after the last arrow of a shot (idle).
    virtual State getSateAfterAttack();
    // Whether each shot posts ARROWS_CHANGED (the battle's arrow counter).
    virtual bool sendEventUpdateArrow();
    // A new arrow node launched with `velocity` (points per second), placed at the shooter's
    // position plus getBulletOffset, carrying its component. Not yet in the scene.
    virtual engine::Node* createBullet(const engine::Vec2& velocity);
    // The arrow component for a new arrow node (PlayerBulletPhysics for the player).
    virtual PlayerBulletPhysics* addBulletComponent(engine::Node* node);
    // The class of the component addBulletComponent adds: an arrow of that class waiting in the
    // world's pool is reused instead of a new one.
    virtual const std::type_info& getBulletType() const;
    // What this actor prepares in the world's pool (the player's: kPlayerPrepared).
    virtual PreparedArrows getPreparedArrows() const;

    // Body, hit boxes, facing, platform.
    void lazyInit() override;
    // Stuck arrows follow their bones and go after kStickArrowSeconds.
    void update(float dt) override;
    // Arrows and bullets striking a hit box stay visible on it.
    void onBeginContact(b2Fixture* other, b2Contact* contact) override;
    // Destroys every fixture and forgets the hit boxes.
    void removeAllShape() override;
    // Fixtures go with their body: whenever the body is destroyed, or the world (and with it the
    // body) goes, the hit boxes are forgotten, so nothing later reaches a freed fixture.
    void destroyBody() override;
    void setPhysicsWorld(GamePhysicsWorld* world) override;

    // --- non-virtual ---
    // A fixture from the slot's current bounding polygon in body space (mirrored by the skeleton's
    // x scale), the slot as its user data; null without a slot or without a usable polygon.
    b2Fixture* createPolygonFixture(int index, skeleton::Slot* slot);
    // The platform from the ground settings, at the configured x and y - 7, carrying this body.
    void addPlayerGround();
    // min(|drag|, 150) x the bow's speedRatio along drag (points per second); zero for zero.
    engine::Vec2 calculateBulletVec(const engine::Vec2& drag);
    // Where an arrow shot at `angle` (radians, counter-clockwise) starts, relative to the shooter.
    engine::Vec2 getBulletOffset(float angle);

    // A Box2D polygon from `count` points in metres, when they make one Box2D accepts without
    // falling back to a box: 3 to 8 points spanning a non-degenerate area.
    static bool makePolygon(const b2Vec2* points, int count, b2PolygonShape& shape);
    // The first angle offset (degrees) of a shot of `count` arrows `splash` degrees apart: the fan
    // is centred on the aim (2 arrows: s/2, -s/2; 3: s, 0, -s; 5: 2s ... -2s).
    static float firstAngleOffset(int count, float splash);
    // `v` turned by `degrees` about (0, v.y): (x cos a, y + x sin a).
    static engine::Vec2 rotateShot(const engine::Vec2& v, float degrees);

    // The hit boxes, one per bounding slot that had a polygon, head first. The animation reshapes
    // them every frame.
    const std::vector<b2Fixture*>& getHitBoxes() const { return _hitBoxes; }
    // Points per second; zero while not aiming.
    const engine::Vec2& getShotVec() const { return _shotVec; }
    bool isAttacking() const { return _attacking; }
    const std::vector<StickArrow>& getStickArrows() const { return _stickArrows; }
    bool isOneHitShieldRunning() const { return _oneHitShieldRunning; }

protected:
    // A new empty node for a shot launched with `velocity` (points per second): turned along it,
    // mirrored when it flies left (so its top stays up), at the shooter's position plus
    // getBulletOffset. Null without an owner.
    engine::Node* newBulletNode(const engine::Vec2& velocity);
    // Turns, mirrors and places an arrow node as newBulletNode does.
    void placeBulletNode(engine::Node* node, const engine::Vec2& velocity);
    // A new arrow node of the world's pool (or a plain one without a world) with the arrow's
    // picture and component, not placed; autoreleased. Null without a component.
    engine::Node* makeBullet(const ArrowInfo& info, PlayerBulletPhysics*& bullet);
    // Fills the world's pool with the arrows, trails and stuck pictures this actor shoots, when it
    // is made: its shots in a battle then find them there.
    void prepareArrows();
    // The release with the bow as it was when the shot began.
    void fire(const WeaponInfo& weapon);
    // Arrow `index` of `count`, turned by `offset` degrees from `shot`.
    void launchArrow(int index, int count, float offset, const engine::Vec2& shot);
    // Shows an arrow that struck the hit box `own` (inside the physics step; creates no body).
    void stickArrow(b2Fixture* own, b2Fixture* other);
    void clearStickArrows();
    // (Re)starts the owner's tag-1 action: every _oneHitShieldInterval s, a one-hit shield.
    void startOneHitShieldCount();

    engine::Vec2 _shotVec;  // points per second
    std::vector<b2Fixture*> _hitBoxes;
    bool _attacking = false;
    bool _allowStickArrow = true;
    SoundComponent* _sound = nullptr;  // not owned
    std::vector<StickArrow> _stickArrows;
    PlayerAnimation* _animation = nullptr;  // not owned
    PlayerConfig* _config = nullptr;        // not owned
    PlayerState* _state = nullptr;          // not owned
    int _bossValue = 0;                     // used only by bosses
    bool _oneHitShieldRunning = false;
    float _oneHitShieldInterval = 0.0f;  // seconds
    bool _raisingOneHitShield = false;   // inside the one-hit count's own call
    // The hit being taken, with the struck box's part: kept between hits, so that copying one in
    // reuses its lists and a hit allocates nothing.
    HitInfo _struck;
};
