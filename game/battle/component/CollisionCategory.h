// The collision categories of the battle's bodies and the mask each kind of body is made with:
// two fixtures touch only when each one's mask holds the other's category.
#pragma once

#include <cstdint>

namespace CollisionCategory {

constexpr uint16_t kPlayerBody = 0x0001;
constexpr uint16_t kEnemyBody = 0x0002;
constexpr uint16_t kGround = 0x0004;  // grounds, platforms and wood logs
constexpr uint16_t kBlockShield = 0x0008;
constexpr uint16_t kPlayerArrow = 0x0010;
constexpr uint16_t kEnemyBullet = 0x0020;
constexpr uint16_t kBoss09Bullet = 0x0040;
constexpr uint16_t kBlackHole = 0x0080;
constexpr uint16_t kReflectWall = 0x0100;  // only boss 9's bullets bounce off it

// Enemy bullets and boss-9 bullets.
constexpr uint16_t kPlayerBodyMask = 0x0060;
// Player arrows.
constexpr uint16_t kEnemyBodyMask = 0x0010;
// Player arrows, enemy bullets and boss-9 bullets.
constexpr uint16_t kGroundMask = 0x0070;
constexpr uint16_t kBlockShieldMask = 0x0070;
constexpr uint16_t kBlackHoleMask = 0x0070;
// Enemy bodies, ground, block shields, boss-9 bullets and black holes.
constexpr uint16_t kPlayerArrowMask = 0x00CE;
// Player body, ground, block shields and black holes.
constexpr uint16_t kEnemyBulletMask = 0x008D;
// Player body, ground, block shields, player arrows, black holes and reflecting walls.
constexpr uint16_t kBoss09BulletMask = 0x019D;
// Boss-9 bullets only.
constexpr uint16_t kReflectWallMask = 0x0040;

}  // namespace CollisionCategory
