// A flying arrow of the player: a dynamic bullet body that turns with its velocity, its trail,
// and what it does on touching a body, the ground, a wood log, a shield or a boss bullet.
// EnemyBulletPhysics differs only in its collision filter.
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "game/battle/component/PhysicsComponent.h"
#include "game/battle/player/HitInfo.h"
#include "platform/engine/Geometry.h"

namespace engine {
class MotionStreak;
}  // namespace engine

class PlayerBulletPhysics : public PhysicsComponent {
public:
    // A welded arrow goes this long (seconds) after welding.
    static constexpr float kWeldSeconds = 5.0f;
    // The trail: fade time (seconds), minimum segment and stroke width (points). A 1-point
    // stroke fading in 0.07 s is a hairline a few frames long at 1280 x 720: the trail is as wide
    // as the glow painted in the streak textures and about a fifth of a full shot's second long.
    static constexpr float kTailFade = 0.15f;
    static constexpr float kTailMinSegment = 1.0f;
    static constexpr float kTailStroke = 10.0f;
    // The node counts as moved from its launch position beyond this distance (points).
    static constexpr float kLaunchTolerance = 0.01f;

    static PlayerBulletPhysics* create();
    // Category 0x0010 (player arrow), mask 0x00CE.
    PlayerBulletPhysics();
    ~PlayerBulletPhysics() override;

    // --- virtual operations added here, in this order ---
    // The node's position, in world space, lies outside the range (0, 0, width, 2 x height).
    virtual bool checkBulletOutOfRange();
    // Whether this arrow may weld into a wood log.
    virtual bool allowStick();
    // A motion streak of tail image + ".png" in the node's parent (z -1); nothing without one.
    virtual void addTail();
    // Takes the streak out of its parent and forgets it.
    virtual void removeTail();

    // The dynamic bullet body from the shape (or a circle of the radius), its launch velocity.
    void lazyInit() override;
    // Turns with the velocity, welds, follows the body, leaves the range, drags the trail.
    void update(float dt) override;
    void onBeginContact(b2Fixture* other, b2Contact* contact) override;
    // Leaving a shield makes shields passable from then on.
    void onEndContact(b2Fixture* other, b2Contact* contact) override;
    // A shield contact is enabled exactly while shields are passable.
    void onPreSolve(b2Fixture* other, b2Contact* contact, const b2Manifold* oldManifold) override;
    // The arrow left the scene: its trail goes too.
    void onOwnerExit() override;

    // --- non-virtual ---
    // The arrow went back to its world's pool (at the moment it would have been deleted): its
    // body goes, its flight is forgotten, and it is initialised afresh when it flies again.
    void retire();
    // The polygon (points, relative to the node); with scaleY < 0 every y is multiplied by it.
    void setPolygon(const std::vector<engine::Vec2>& points, int scaleY);

    // Set by the shooter before the first frame.
    void setImageName(const std::string& name) { _imageName = name; }
    void setTailImage(const std::string& name) { _tailImage = name; }
    void setRadius(float radius) { _radius = radius; }  // points
    void setAllowStick(bool allow) { _allowStick = allow; }
    void setHitInfo(const HitInfo& hit) { _hit = hit; }
    void setLaunchVelocity(const engine::Vec2& velocity) { _launchVelocity = velocity; }  // points/s
    // A gravity scale for the body; negative keeps the world's.
    void setGravityOverride(float scale) { _gravityOverride = scale; }

    const std::string& getImageName() const { return _imageName; }
    const std::string& getTailImage() const { return _tailImage; }
    const std::vector<engine::Vec2>& getShape() const { return _shape; }
    const engine::Vec2& getLaunchVelocity() const { return _launchVelocity; }
    const engine::Vec2& getLaunchPosition() const { return _launchPosition; }
    const engine::Rect& getRange() const { return _range; }
    const engine::Vec2& getCurrentVelocity() const { return _currentVelocity; }  // points/s
    float getRadius() const { return _radius; }
    const HitInfo& getHitInfo() const { return _hit; }
    engine::MotionStreak* getTail() const { return _tail; }
    bool isStopped() const { return _stopped; }
    // Still where it was launched: an arrow touching a shield now was born inside it.
    bool isAtLaunchPosition() const;
    bool isShieldPassable() const { return _shieldPassable; }
    bool isWelded() const { return _welded; }

protected:
    // The fixture the arrow flies with.
    void addBulletFixture();
    // Zero velocity now, the fixture refiltered after the step (its contacts are rebuilt).
    void halt();
    // Stops updating, removes the trail and, next frame, the node.
    void finish();
    // The weld into the body asked for by the last contact.
    void weld();
    // Takes the node out of its parent through an action (next frame).
    void removeNodeLater(float delay);
    void forgetWeldTarget();

    std::string _imageName;
    std::string _tailImage;
    std::vector<engine::Vec2> _shape;  // points, relative to the node
    engine::Vec2 _launchVelocity;      // points per second
    engine::Vec2 _launchPosition;      // points, the node's position at initialisation
    engine::Rect _range;               // world space, points
    // The body the arrow is to be welded to in the next update. Its component is retained with
    // it, so a body destroyed in between is noticed instead of dangling.
    b2Body* _weldTo = nullptr;
    PhysicsComponent* _weldToComponent = nullptr;
    engine::Vec2 _halfSize;                 // points, half the node's content size
    engine::Vec2 _currentVelocity;          // points per second
    engine::MotionStreak* _tail = nullptr;  // in the node's parent; not owned
    bool _stopped = false;
    bool _shieldPassable = false;
    bool _welded = false;
    bool _allowStick = true;
    float _gravityOverride = -1.0f;
    float _radius = 0.0f;  // points
    HitInfo _hit;
};
