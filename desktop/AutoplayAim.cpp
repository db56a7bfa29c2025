#include "desktop/AutoplayAim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/aim/ShotSolver.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/object/PhysicBlackHole.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace {

using engine::Vec2;

constexpr double kPi = 3.14159265358979323846;
constexpr float kStep = GamePhysicsWorld::kMaxStep;
constexpr float kPointsPerMetre = GamePhysicsWorld::kPointsPerMetre;
// What stops an arrow short of its target.
constexpr uint16_t kObstacles =
    CollisionCategory::kGround | CollisionCategory::kBlockShield | CollisionCategory::kBlackHole;
// An arrow leaves a shield it is born in, so obstacles this close to the bow do not count (points).
constexpr float kLaunchClearance = 70.0f;
// How far ahead of a moving enemy a shot is led at most (points), and the longest flight followed.
constexpr float kMostLead = 300.0f;
constexpr int kMostFlightSteps = 300;
// Share of a new frame's movement in the smoothed enemy velocity.
constexpr float kVelocitySmoothing = 0.2f;
// Half the length and the width of an arrow's body, with a little room (points).
constexpr float kArrowHalfLength = 26.0f;
constexpr float kArrowHalfWidth = 8.0f;
// A flight passing this close to the middle of the head strikes it (points).
constexpr float kHeadReach = 14.0f;
// A pull shorter than this shows no guide line, so its release would shoot nothing (points).
constexpr float kShortestPull = 12.0f;

// Whether anything that stops an arrow lies on a segment (metres). Sensors (a black hole's circles)
// stop nothing themselves: the flight feels their pull instead.
class ObstacleRay : public b2RayCastCallback {
public:
    explicit ObstacleRay(const Vec2& launch) : _launch(launch) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float) override {
        if (fixture->IsSensor() || (fixture->GetFilterData().categoryBits & kObstacles) == 0) return -1.0f;
        const Vec2 at(point.x * kPointsPerMetre, point.y * kPointsPerMetre);
        if (at.distance(_launch) < kLaunchClearance) return -1.0f;
        blocked = true;
        return 0.0f;
    }
    bool blocked = false;

private:
    Vec2 _launch;
};

// Follows a launch step by step as the world integrates it (velocity, then position) until it
// passes the target's x: false when an obstacle is in the way first, or a black hole swallows it
// (one whose pull cannot be reckoned, the arrow's mass being unknown yet, counts as a wall).
bool flightIsClear(const AutoplayAim::Flight& flight, const Vec2& from, const Vec2& launch,
                   const Vec2& target, float reach) {
    const float direction = target.x >= from.x ? 1.0f : -1.0f;
    const float gravity = GamePhysicsWorld::kGravityY * kPointsPerMetre;
    Vec2 position = from;
    Vec2 velocity = launch;
    ObstacleRay ray(from);
    for (int i = 0; i < kMostFlightSteps; ++i) {
        Vec2 acceleration(0.0f, gravity);
        for (const AutoplayAim::Hole& hole : flight.holes) {
            const Vec2 offset = position - hole.centre;
            const float distance = offset.length();
            if (distance < hole.core) return false;
            if (distance >= hole.pull || distance <= 0.0f) continue;
            if (flight.arrowMass <= 0.0f) return false;
            // F = force / distance in metres, towards the centre; a = F / m, in points.
            const float metres = distance / kPointsPerMetre;
            acceleration = acceleration - offset * (1.0f / distance) *
                                              (hole.force / metres / flight.arrowMass * kPointsPerMetre);
        }
        velocity = velocity + acceleration * kStep;
        Vec2 next = position + velocity * kStep;
        if (next.distance(target) < reach) return true;
        if ((next.x - target.x) * direction >= 0.0f) {
            // The last piece ends at the target's x.
            const float share = (target.x - position.x) / (next.x - position.x);
            next = position + (next - position) * share;
        }
        // The arrow is a body, not a point: its head runs ahead of its centre and its shaft has
        // width, so it catches the corner of a log a thin line would pass.
        const Vec2 along = next - position;
        const float length = along.length();
        if (length > 0.0f) {
            const Vec2 forward = along * (1.0f / length);
            const Vec2 side(-forward.y * kArrowHalfWidth, forward.x * kArrowHalfWidth);
            const Vec2 tip = next + forward * kArrowHalfLength;
            for (const Vec2& shift : {Vec2(), side, side * -1.0f}) {
                const Vec2 a = position + shift;
                const Vec2 b = tip + shift;
                flight.world->RayCast(&ray, b2Vec2(a.x / kPointsPerMetre, a.y / kPointsPerMetre),
                                      b2Vec2(b.x / kPointsPerMetre, b.y / kPointsPerMetre));
                if (ray.blocked) return false;
            }
        }
        if ((next.x - target.x) * direction >= -0.001f) return next.distance(target) < reach;
        position = next;
    }
    return false;
}

// Launch angles in the order a player tries them: the preferred, then one degree either side.
const std::vector<int>& anglesToTry() {
    static const std::vector<int> angles = [] {
        std::vector<int> list;
        for (int d = AutoplayAim::kLowestDegrees; d <= AutoplayAim::kHighestDegrees; ++d) list.push_back(d);
        std::stable_sort(list.begin(), list.end(), [](int a, int b) {
            return std::abs(a - AutoplayAim::kPreferredDegrees) <
                   std::abs(b - AutoplayAim::kPreferredDegrees);
        });
        return list;
    }();
    return angles;
}

// The pull at one angle, led for the enemy's movement over the arrow's flight; the launch
// velocity it gives comes back in `launch` and the led target in `led`.
std::optional<Vec2> ledPull(PlayerPhysics& body, const Vec2& target, const Vec2& velocity, float angle,
                            Vec2& launch, Vec2& led) {
    const Vec2 from = body.getOwner()->getPosition() + body.getBulletOffset(angle);
    led = target;
    std::optional<Vec2> pull;
    for (int round = 0; round < 3; ++round) {
        pull = ShotSolver::dragThrough(body, led, angle);
        if (!pull) return std::nullopt;
        launch = body.calculateBulletVec(*pull);
        if (std::abs(launch.x) < 1.0f) return std::nullopt;
        const float flight = std::abs((led.x - from.x) / launch.x);
        Vec2 lead = velocity * flight;
        if (lead.length() > kMostLead) lead = lead * (kMostLead / lead.length());
        led = target + lead;
    }
    return pull;
}

}  // namespace

std::optional<Vec2> AutoplayAim::headOf(Character& actor) {
    auto* body = actor.getComponent<PlayerPhysics>();
    if (body == nullptr || body->getHitBoxes().empty()) return std::nullopt;
    const b2Fixture* head = body->getHitBoxes()[0];
    if (head->GetShape()->GetType() != b2Shape::e_polygon) return std::nullopt;
    const auto* polygon = static_cast<const b2PolygonShape*>(head->GetShape());
    const b2Vec2 centre = head->GetBody()->GetWorldPoint(polygon->m_centroid);
    return Vec2(centre.x * kPointsPerMetre, centre.y * kPointsPerMetre);
}

AutoplayAim::Flight AutoplayAim::survey(GamePhysicsWorld* world, float arrowMass) {
    Flight flight;
    survey(world, arrowMass, flight);
    return flight;
}

void AutoplayAim::survey(GamePhysicsWorld* world, float arrowMass, Flight& flight) {
    flight.world = world;
    flight.holes.clear();
    flight.arrowMass = arrowMass;
    if (world == nullptr) return;
    for (b2Body* body = world->getB2World()->GetBodyList(); body != nullptr; body = body->GetNext()) {
        auto* hole = dynamic_cast<PhysicBlackHole*>(PhysicsComponent::fromBody(body));
        if (hole != nullptr) {
            const b2Vec2 centre = body->GetPosition();
            flight.holes.push_back(Hole{Vec2(centre.x * kPointsPerMetre, centre.y * kPointsPerMetre),
                                        hole->getMassRadius(), hole->getCoreRadius(), hole->getForce()});
        } else if (flight.arrowMass <= 0.0f && body->GetFixtureList() != nullptr &&
                   (body->GetFixtureList()->GetFilterData().categoryBits & CollisionCategory::kPlayerArrow) !=
                       0) {
            flight.arrowMass = body->GetMass();
        }
    }
}

std::optional<Vec2> AutoplayAim::solvePull(PlayerPhysics& body, const Flight* flight, const Vec2& target,
                                           const Vec2& velocity, bool* clear) {
    if (clear != nullptr) *clear = false;
    engine::Node* owner = body.getOwner();
    if (owner == nullptr) return std::nullopt;
    const bool toTheLeft = target.x < owner->getPosition().x;
    std::optional<Vec2> firstReachable;
    for (int degrees : anglesToTry()) {
        const double radians = degrees * kPi / 180.0;
        const float angle = static_cast<float>(toTheLeft ? kPi - radians : radians);
        Vec2 launch;
        Vec2 led;
        auto pull = ledPull(body, target, velocity, angle, launch, led);
        if (!pull || pull->length() < kShortestPull) continue;
        if (flight == nullptr || flight->world == nullptr) return pull;
        const Vec2 from = owner->getPosition() + body.getBulletOffset(angle);
        if (flightIsClear(*flight, from, launch, led, kHeadReach)) {
            if (clear != nullptr) *clear = true;
            return pull;
        }
        if (!firstReachable) firstReachable = pull;
    }
    return firstReachable;
}

void AutoplayAim::reset() {
    if (_phase != Phase::Idle) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(kTouchId, _down);
    }
    _phase = Phase::Idle;
    _frame = 0;
    _pauseLeft = kPauseFrames;
    _tracks.clear();
}

void AutoplayAim::follow(GameLayer& battle) {
    for (auto& entry : _tracks) entry.second.seen = false;
    for (Character* enemy : battle.getAliveEnemies()) {
        if (enemy == nullptr) continue;
        auto head = headOf(*enemy);
        if (!head) continue;
        auto found = _tracks.find(enemy);
        if (found == _tracks.end()) {
            _tracks[enemy] = Track{*head, Vec2(), true};
            continue;
        }
        Track& track = found->second;
        const Vec2 moved = (*head - track.head) * (1.0f / kStep);
        track.velocity = track.velocity * (1.0f - kVelocitySmoothing) + moved * kVelocitySmoothing;
        track.head = *head;
        track.seen = true;
    }
    for (auto it = _tracks.begin(); it != _tracks.end();) {
        it = it->second.seen ? std::next(it) : _tracks.erase(it);
    }
}

std::optional<Vec2> AutoplayAim::choosePull(GameLayer& battle, bool tutorialAim) {
    if (tutorialAim) return Vec2(std::cos(kTutorialAngle), std::sin(kTutorialAngle)) * kTutorialPull;
    Character* player = battle.getPlayer();
    auto* body = player != nullptr ? player->getComponent<PlayerPhysics>() : nullptr;
    if (body == nullptr) return std::nullopt;
    survey(battle.getPhysicsWorld(), _arrowMass, _flight);
    _arrowMass = _flight.arrowMass;
    // Nearest first: the enemy about to reach the player matters most.
    std::vector<std::pair<float, Character*>>& enemies = _nearest;
    enemies.clear();
    for (const auto& entry : _tracks) {
        auto* state = entry.first->getComponent<PlayerState>();
        if (state != nullptr && state->isDead()) continue;
        enemies.emplace_back(std::abs(entry.second.head.x - player->getPositionX()), entry.first);
    }
    // Ties go by where the heads are, never by the nodes' addresses, so a seed replays exactly.
    std::sort(enemies.begin(), enemies.end(), [this](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const Vec2& ha = _tracks[a.second].head;
        const Vec2& hb = _tracks[b.second].head;
        return ha.y != hb.y ? ha.y < hb.y : ha.x < hb.x;
    });
    std::optional<Vec2> firstReachable;
    for (const auto& entry : enemies) {
        const Track& track = _tracks[entry.second];
        // A clear shot at a farther enemy beats a blocked one at the nearest.
        bool clear = false;
        auto pull = solvePull(*body, &_flight, track.head, track.velocity, &clear);
        if (!pull) continue;
        if (clear) return pull;
        if (!firstReachable) firstReachable = pull;
    }
    return firstReachable;
}

bool AutoplayAim::step(GameLayer& battle, bool tutorialAim) {
    follow(battle);
    Character* player = battle.getPlayer();
    auto* state = player != nullptr ? player->getComponent<PlayerState>() : nullptr;
    auto* body = player != nullptr ? player->getComponent<PlayerPhysics>() : nullptr;
    if (state == nullptr || body == nullptr) return false;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (state->isDead() || battle.isGameOver()) {
        if (_phase != Phase::Idle) dispatcher->dispatchTouchCancelled(kTouchId, _down);
        _phase = Phase::Idle;
        return false;
    }
    if (_phase == Phase::Idle) {
        if (_pauseLeft > 0) {
            --_pauseLeft;
            return false;
        }
        if (body->isAttacking() || battle.getAliveEnemies().empty()) return false;
        auto pull = choosePull(battle, tutorialAim);
        if (!pull) return false;
        _error = tutorialAim ? AutoplaySpread::Error{} : _spread.draw();
        _pull = AutoplaySpread::apply(*pull, _error);
        _frame = 0;
        _phase = Phase::Moving;
        // Half the pull either side of the middle keeps the whole drag on the screen.
        _down = Vec2(kTouchX + _pull.x * 0.5f, kTouchY + _pull.y * 0.5f);
        dispatcher->dispatchTouchBegan(kTouchId, _down);
        return false;
    }
    ++_frame;
    // The finger goes down where the first solution put it; later solutions move only its end.
    // The hand keeps its error for the whole shot.
    if (auto pull = choosePull(battle, tutorialAim)) _pull = AutoplaySpread::apply(*pull, _error);
    const float share = std::min(1.0f, static_cast<float>(_frame) / kMoveFrames);
    const Vec2 at = _down - _pull * share;
    dispatcher->dispatchTouchMoved(kTouchId, at);
    if (_frame < kMoveFrames) return false;
    dispatcher->dispatchTouchEnded(kTouchId, at);
    _phase = Phase::Idle;
    _pauseLeft = kPauseFrames;
    return true;
}
