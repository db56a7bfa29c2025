// A ground or platform of the battle field: a static body from the object's "size" or "shape",
// an optional picture, a looping movement along waypoints that carries a standing character,
// a rotation, and a durability that arrows and enemy bullets wear down.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "game/battle/component/PhysicsComponent.h"
#include "platform/engine/Geometry.h"

class ConfigComponent;
class SoundComponent;

class PhysicsGround : public PhysicsComponent {
public:
    static PhysicsGround* create();
    PhysicsGround();
    ~PhysicsGround() override;

    // Body, fixture, picture and movement from the configuration (once, before the first frame).
    void lazyInit() override;
    // While moving: the body follows the node and carries the standing character.
    void update(float dt) override;
    // Leaving its node (the node breaks or goes): the carried actor forgets this node as its ground.
    void onRemove() override;
    // Player arrows and enemy bullets play "hit" and wear the durability down.
    void onBeginContact(b2Fixture* other, b2Contact* contact) override;

    // Whether an arrow that hits this object may stick in it (false: the arrow is removed).
    virtual bool allowStick();
    // Durability ran out: the node removes itself through an action.
    virtual void onBreak();
    // A picture of the "image" sprite frame centred on the node, when "image" names one.
    virtual void initImage();
    // Reads "movement" and "rotation" (maps or JSON text) and starts them.
    virtual void initMovement();
    // A box of that size (points) centred on the node.
    virtual void initWithSize(const engine::Size& size);
    // A polygon from points relative to the node (points), friction 1.
    virtual void initWithPolygon(const std::vector<engine::Vec2>& points);

    // This ground carries `character`: while it moves, the character's body stands at the ground's
    // position + (0, offset) (points). Null stops carrying. The character's node is held until it
    // leaves the scene, so a character removed before its ground is let go, not followed.
    void setCharacterOnGround(PhysicsComponent* character, float offset);
    // Puts the standing character's body on the ground now and brings its node along.
    void updateCharacterPosition();
    PhysicsComponent* getStandingCharacter() const { return standingCharacter; }
    // Starts the looping movement (tag-1 action) when there are waypoints and it is not running.
    void startMovement();
    // Stops the looping movement; a rotation keeps going.
    void stopMovement();

    bool isMoving() const { return moving; }
    int getDurability() const { return durability; }
    float getSpeed() const { return speed; }  // points per second
    const std::vector<engine::Vec2>& getWaypoints() const { return waypoints; }
    const engine::Vec2& getHomePosition() const { return homePosition; }

    // The tag of the looping movement action on the owner node.
    static constexpr int kMovementTag = 1;

protected:
    PhysicsComponent* standingCharacter = nullptr;  // not owned; valid while standingNode is held
    engine::Node* standingNode = nullptr;           // the character's node, retained while carried
    float standOffset = 0.0f;                       // points above the ground's position
    ConfigComponent* config = nullptr;              // the owner's, not owned
    SoundComponent* sound = nullptr;                // the owner's, not owned
    engine::Vec2 homePosition;                      // points, the node's position after lazyInit
    bool moving = false;
    int durability = 0;                   // hits left before breaking; 0 never breaks
    float speed = 0.0f;                   // points per second
    std::vector<engine::Vec2> waypoints;  // points, home first and last

private:
    // False (and the character let go) once its node has left the scene or lost that component.
    bool holdsStandingCharacter();
};
