#include "game/battle/aim/GuideLine.h"

#include <cmath>

#include "game/battle/Character.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerPhysics.h"
#include "platform/engine/StableMath.h"

namespace GuideLine {

void draw(Character& actor, PlayerPhysics& body, float length) {
    actor.clearDraw();
    const float k = GamePhysicsWorld::kPointsPerMetre;
    // The most dots a line of this length takes, whatever its shape (a step near the top of an arc
    // covers a little less than the spacing): the pool is filled once, not a dot at a time as the
    // aims reach further.
    if (length > 0.0f) actor.reserveDots(static_cast<size_t>(length / (kDotSpacing * k) * 1.5f) + 4);
    const float g = -GamePhysicsWorld::kGravityY;  // metres/s^2, downward
    const float vx = body.getShotVec().x / k;      // metres per second
    const float vy = body.getShotVec().y / k;
    if (vx == 0.0f && vy == 0.0f) return;
    const engine::Vec2 origin = actor.getPosition() + body.getBulletOffset(engine::stableAtan2(vy, vx));

    // Each time step covers about kDotSpacing metres at the velocity predicted for its start.
    float t = 0.0f;
    float vyNow = vy;
    float dt = kDotSpacing / std::sqrt(vx * vx + vy * vy);
    float walked = -1.0f;
    engine::Vec2 previous;
    while (walked < length) {
        const engine::Vec2 p(vx * t, vy * t - 0.5f * g * t * t);  // metres from the origin
        walked = walked < 0.0f ? 0.0f : walked + k * (p - previous).length();
        previous = p;
        actor.drawDot(origin + p * k, kDotSize);
        vyNow -= g * dt;
        dt = kDotSpacing / std::sqrt(vx * vx + vyNow * vyNow);
        t += dt;
    }
}

}  // namespace GuideLine
