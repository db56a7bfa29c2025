// The autoplay's bow arm: picks the enemy to shoot, solves the pull that puts an arrow through its
// head (the guide line's ballistics, led for a moving target, and clear of the ground, logs and
// shields on the way), and draws it as a player's finger would, straying by a person's spread
// (AutoplaySpread): a touch down, a few moves along the pull, a release, all through the engine's
// touch dispatch.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "desktop/AutoplaySpread.h"
#include "platform/engine/Geometry.h"

class Character;
class GameLayer;
class GamePhysicsWorld;
class PlayerPhysics;

class AutoplayAim {
public:
    // Frames of moves from the touch down to the full pull; frames a player waits between shots.
    static constexpr int kMoveFrames = 8;
    static constexpr int kPauseFrames = 20;
    // The finger the bot draws with.
    static constexpr int kTouchId = 7;
    // Where the finger goes down: the middle of the field, clear of the heads-up display (points).
    static constexpr float kTouchX = 640.0f;
    static constexpr float kTouchY = 380.0f;
    // The first battle's hint wants a pull between 0.18 and 0.3 radians and longer than 110 points.
    static constexpr float kTutorialAngle = 0.24f;
    static constexpr float kTutorialPull = 130.0f;
    // Launch angles tried, degrees above level toward the target, the preferred first.
    static constexpr int kLowestDegrees = -10;
    static constexpr int kHighestDegrees = 80;
    static constexpr int kPreferredDegrees = 25;

    // One frame of the battle, before the engine runs it: follows the enemies, then goes on with the
    // drag in progress or begins the next one. `tutorialAim`: draw the first battle's hinted pull.
    // Returns true on the frame the finger lifts.
    bool step(GameLayer& battle, bool tutorialAim);
    // Forgets the drag and the enemies followed (a new battle, or a popup over this one: the battle
    // has dropped its drag).
    void reset();
    bool isDragging() const { return _phase != Phase::Idle; }
    // How far the hand strays from the solved pull; the first battle's hinted pull is drawn as shown.
    void setSpread(const AutoplaySpread& spread) { _spread = spread; }
    const AutoplaySpread& getSpread() const { return _spread; }

    // A black hole as a flight feels it: inside `pull` (points) its force bends the arrow, inside
    // `core` it swallows it.
    struct Hole {
        engine::Vec2 centre;  // points
        float pull = 0.0f;
        float core = 0.0f;
        float force = 0.0f;  // newtons at one metre
    };
    // What an arrow meets on its way: the world's walls, logs and shields, and its black holes.
    struct Flight {
        GamePhysicsWorld* world = nullptr;
        std::vector<Hole> holes;
        float arrowMass = 0.0f;  // kilograms; 0 until an arrow of the player has been seen
    };
    // The world's black holes, and the mass of a flying arrow of the player's if there is one
    // (else `arrowMass`, what was learnt before).
    static Flight survey(GamePhysicsWorld* world, float arrowMass);
    // The same into a flight kept between frames (its list keeps its room).
    static void survey(GamePhysicsWorld* world, float arrowMass, Flight& flight);

    // The pull (points, along the shot) through `target` (points, the world node's space) for an
    // enemy moving at `velocity` (points per second): the first launch angle, nearest the
    // preferred, whose flight reaches the target through `flight` (`clear` then true); else the
    // nearest solvable one. Without a flight, the nearest solvable one. None when no angle reaches.
    static std::optional<engine::Vec2> solvePull(PlayerPhysics& body, const Flight* flight,
                                                 const engine::Vec2& target, const engine::Vec2& velocity,
                                                 bool* clear);
    // Where the middle of an actor's head box is (points, the world node's space); none before its
    // hit boxes exist.
    static std::optional<engine::Vec2> headOf(Character& actor);

private:
    enum class Phase { Idle, Moving };
    struct Track {
        engine::Vec2 head;      // points
        engine::Vec2 velocity;  // points per second, smoothed
        bool seen = false;      // seen on the frame being followed
    };

    void follow(GameLayer& battle);
    // The pull at the best target now: the nearest enemy with a clear shot, else the nearest reachable.
    std::optional<engine::Vec2> choosePull(GameLayer& battle, bool tutorialAim);

    Phase _phase = Phase::Idle;
    int _frame = 0;      // frames into the phase
    int _pauseLeft = 0;  // frames before the next touch down
    engine::Vec2 _pull;  // the pull being drawn (points), the error applied
    AutoplaySpread _spread;
    AutoplaySpread::Error _error;         // this shot's, drawn at its touch down
    engine::Vec2 _down;                   // where the finger went down (points)
    std::map<Character*, Track> _tracks;  // the alive enemies of the current wave
    float _arrowMass = 0.0f;              // kilograms, of the player's arrows as last seen
    // Kept between frames so an aim allocates nothing once warm.
    Flight _flight;
    std::vector<std::pair<float, Character*>> _nearest;
};
