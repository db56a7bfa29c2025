/*
 * Registers boss 9 with the enemy manager, raises its four walls and builds its fire balls. Set-up
 * stores the visible size first, because each wall takes its place and extent from it, and the
 * walls join the boss's parent, so the boss must be in a scene by then. A shot runs in two steps:
 * processAttack() takes the aim and starts the animation, and the skeleton's "attack" event later
 * calls attack(). The balls are the nodes createBullet() returns.
 */
#include "game/enemies/boss/Boss9.h"

#include <cmath>

#include "game/app/GlobalInitFunction.h"
#include "game/app/SpineManager.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/boss/Boss09BulletPhysics.h"
#include "game/enemies/boss/BossSetup.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

const GlobalInitFunction registerBoss9([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss9::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss9>(); });
});

}  // namespace

Boss9* Boss9::create() {
    return engine::createInitialised(new Boss9());
}

void Boss9::lazyInit() {
    EnemyAI::lazyInit();
    // Must come before the initWall calls, which read _windowSize.
    _windowSize = engine::Director::getInstance()->getVisibleSize();
    // Without a parent the walls have nowhere to go; the rest of the set-up still runs.
    if (getOwner() != nullptr && getOwner()->getParent() != nullptr) {
        initWall1();
        initWall2();
        initWall3();
        initWall4();
    } else {
        LOG_WARN("BOSS", "boss 9 is not in a scene at its set-up; it raises no walls");
    }
    // Pairs with getSateAfterAttack(): that returns None so the animation is not cut short, and
    // this supplies the idle state that follows it.
    BossSetup::setAttackNextStateIdle(*this);
    BossSetup::initSounds(*this, kBossNumber, true);
}

State Boss9::getSateAfterAttack() {
    return State::None;
}

void Boss9::processAttack() {
    BossSetup::startEventShot(*this, _targetAngle, _shotLength, _shotVec, _attackTimer);
}

void Boss9::onSpineEventCallback(const std::string& eventName) {
    if (eventName == kAttackEvent) {
        attack();
    }
}

engine::Node* Boss9::createBullet(const engine::Vec2& velocity) {
    // With no configuration there is no node, so past the null check below _enemyConfig can be
    // used without another test.
    engine::Node* node = _enemyConfig != nullptr ? newBulletNode(velocity) : nullptr;
    if (node == nullptr) {
        return nullptr;
    }
    // The skeleton is only the ball's picture: if it cannot be made, the ball still gets its
    // physics.
    if (skeleton::SkeletonNode* ball =
            Singleton<SpineManager>::_singleton->newAnim(kFireBallSkeleton, 1.0f)) {
        ball->setAnimation(0, kFireBallAnimation, true);
        node->addChild(ball);
    }

    const ArrowInfo& arrow = _enemyConfig->getArrow();
    float radius = arrow.bulletRadius;
    // Written as a negation so that NaN is caught along with zero and negative radii. A radius of
    // 0 becomes 20, which the log reports as 40 points across.
    if (!(radius > 0.0f)) {
        if (!_toldNoRadius) {
            LOG_WARN("BOSS",
                     "configs/enemies.json: boss 9's arrow has no bullet radius; its fire balls are %g "
                     "points across",
                     2.0f * kDefaultBallRadius);
            _toldNoRadius = true;
        }
        radius = kDefaultBallRadius;
    }
    Boss09BulletPhysics* ball = node->addComponent<Boss09BulletPhysics>();
    if (ball != nullptr) {
        // Straight flight: gravity does not bend it, so it keeps its line between the walls.
        ball->setGravityOverride(0.0f);
        ball->setRadius(radius);
        ball->setHitInfo(_enemyConfig->getHitInfo());
        // Fixed for this boss, whatever allowStick the arrow record holds.
        ball->setAllowStick(false);
        ball->setLaunchVelocity(velocity);
    }
    return node;
}

engine::Vec2 Boss9::getWallPos(const engine::Vec2& screenPoint) {
    engine::Node* owner = getOwner();
    engine::Node* parent = owner != nullptr ? owner->getParent() : nullptr;
    return parent != nullptr ? parent->convertToNodeSpace(screenPoint) : screenPoint;
}

void Boss9::addWall(const engine::Vec2& screenPoint, const engine::Size& size) {
    engine::Node* owner = getOwner();
    engine::Node* parent = owner != nullptr ? owner->getParent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const engine::Vec2 corner = getWallPos(screenPoint);
    engine::ValueMap settings{
        {"x", engine::Value(corner.x)},
        {"y", engine::Value(corner.y)},
        {"size", engine::Value(engine::ValueVector{engine::Value(size.width), engine::Value(size.height)})}};
    // A wall that cannot be made is skipped and the others still go up.
    if (engine::Node* wall = ObjectManager::getInstance()->newObject(settings, kWallObject)) {
        parent->addChild(wall);
    }
}

void Boss9::initWall1() {
    // Lies just outside the screen: for a 1280 x 720 window the corner is (-10, 0) and the size 10
    // x 720, so the inner face is at x = 0.
    addWall(engine::Vec2(-kWallThickness, 0.0f), engine::Size(kWallThickness, _windowSize.height));
}

void Boss9::initWall2() {
    addWall(engine::Vec2(0.0f, _windowSize.height), engine::Size(_windowSize.width, kWallThickness));
}

void Boss9::initWall3() {
    addWall(engine::Vec2(_windowSize.width, 0.0f), engine::Size(kWallThickness, _windowSize.height));
}

void Boss9::initWall4() {
    // Shifted down by its own thickness, so its top face is at y = 0; the top and right walls need
    // no shift, as they grow away from the screen.
    addWall(engine::Vec2(0.0f, -kWallThickness), engine::Size(_windowSize.width, kWallThickness));
}
