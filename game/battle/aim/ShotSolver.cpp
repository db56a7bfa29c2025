#include "game/battle/aim/ShotSolver.h"

#include <cmath>
#include <cstdlib>

#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "platform/engine/Node.h"

namespace ShotSolver {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

std::optional<engine::Vec2> dragThrough(PlayerPhysics& body, const engine::Vec2& target, float angle) {
    engine::Node* owner = body.getOwner();
    const PlayerConfig* config = owner != nullptr ? owner->getComponent<PlayerConfig>() : nullptr;
    if (owner == nullptr || config == nullptr || config->getWeapon().speedRatio <= 0.0f) return std::nullopt;

    // After n steps of dt Box2D has the arrow at y0 + vy t - g t^2 / 2 - g dt t / 2 (t = n dt):
    // velocity is integrated before position. With vx = S cos a and vy = S sin a that is a
    // quadratic in u = 1 / S.
    const double g = -GamePhysicsWorld::kGravityY * GamePhysicsWorld::kPointsPerMetre;  // points/s^2
    const double dt = GamePhysicsWorld::kMaxStep;
    const engine::Vec2 from = owner->getPosition() + body.getBulletOffset(angle);
    const double dx = target.x - from.x;
    const double dy = target.y - from.y;
    const double c = std::cos(angle);
    if (std::abs(c) < 1e-6 || dx * c <= 0.0) return std::nullopt;  // straight up, or facing away
    const double a2 = g * dx * dx / (2.0 * c * c);
    const double a1 = g * dt * dx / (2.0 * c);
    const double a0 = -(dx * std::tan(angle) - dy);
    const double disc = a1 * a1 - 4.0 * a2 * a0;
    if (disc < 0.0) return std::nullopt;
    const double u = (-a1 + std::sqrt(disc)) / (2.0 * a2);
    if (u <= 0.0) return std::nullopt;
    const double length = 1.0 / u / config->getWeapon().speedRatio;
    if (length > PlayerPhysics::kMaxDragLength) return std::nullopt;
    return engine::Vec2(static_cast<float>(length * c), static_cast<float>(length * std::sin(angle)));
}

std::optional<engine::Vec2> bestDragThrough(PlayerPhysics& body, const engine::Vec2& target, int minDegrees,
                                            int maxDegrees, int preferredDegrees) {
    engine::Node* owner = body.getOwner();
    if (owner == nullptr) return std::nullopt;
    const bool toTheLeft = target.x < owner->getPosition().x;
    std::optional<engine::Vec2> best;
    int bestDistance = 0;
    for (int degrees = minDegrees; degrees <= maxDegrees; ++degrees) {
        const int distance = std::abs(degrees - preferredDegrees);
        if (best && distance >= bestDistance) continue;
        const double radians = degrees * kPi / 180.0;
        const float angle = static_cast<float>(toTheLeft ? kPi - radians : radians);
        if (auto drag = dragThrough(body, target, angle)) {
            best = drag;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace ShotSolver
