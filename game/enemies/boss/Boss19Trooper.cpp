/*
 * Runs the summoned trooper from arrival to the loss of its shield. Set-up plays the arrival and
 * starts a delay, after which the shield box begins to collide. Two flags steer every blow from
 * then on: a shield that is raised and not lost takes it, otherwise it falls through to the
 * ordinary enemy's hit. Flags change at once, whereas the box's filter changes through the physics
 * world's action queue, so deferred work checks again that component and fixture still exist.
 */
#include "game/enemies/boss/Boss19Trooper.h"

#include "game/app/GlobalInitFunction.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace {

// The name must match Boss19::kTrooperName, which the summon puts in the entry it passes to
// newEnemy().
const GlobalInitFunction registerBoss19Trooper([] {
    EnemyManager::getInstance()->addNewEnemyHandler(
        Boss19Trooper::kEnemyName, [](Character* node) { node->addComponent<Boss19Trooper>(); });
});

}  // namespace

Boss19Trooper* Boss19Trooper::create() {
    return engine::createInitialised(new Boss19Trooper());
}

Boss19Trooper::~Boss19Trooper() {
    *_alive = false;
}

void Boss19Trooper::lazyInit() {
    EnemyAI::lazyInit();
    // With fewer than two hit boxes this stays null: the shield is then never raised and each blow
    // goes to the enemy's hit.
    _shieldFixture = _hitBoxes.size() > 1 ? _hitBoxes[1] : nullptr;
    _shieldLost = false;
    _shieldRaised = false;
    if (engine::Node* owner = getOwner()) {
        if (auto* sound = owner->getComponent<SoundComponent>()) {
            sound->setSoundEffect(BossSetup::kSoundDie, kDieSound);
            sound->setSoundEffect(BossSetup::kSoundAppear, kAppearSound);
        }
    }
    if (_enemyState != nullptr) {
        _enemyState->setDieSfxList({BossSetup::kSoundDie});
    }
    setAllowStickArrow(false);
    setShieldContact(false);
    // Killed with its boss before its first frame, it keeps its death: the arrival would cut the
    // death animation off and the dead trooper would stand in the field for good.
    if (_enemyState != nullptr && _enemyState->isDead()) {
        return;
    }

    // Callbacks hold a weak reference, so they neither keep the flag alive nor touch a destroyed
    // component.
    std::weak_ptr<bool> alive = _alive;
    if (_enemyState != nullptr) {
        _enemyState->setState(State::None, 0);
    }
    if (_enemyAnimation != nullptr) {
        _enemyAnimation->setTrackAnimation(
            0, kActiveAnimation, false, nullptr, [this, alive](skeleton::TrackEntry&) {
                if (!alive.expired() && *alive.lock() && _enemyState != nullptr) {
                    _enemyState->setState(State::Idle, 0);
                }
            });
    }
    if (engine::Node* owner = getOwner()) {
        owner->runAction(engine::Sequence::create(
            engine::DelayTime::create(kShieldDelay), engine::CallFunc::create([this, alive]() {
                if (alive.expired() || !*alive.lock()) {
                    return;
                }
                // A trooper that dies within the first half second does not raise its shield.
                if (!_shieldLost && (_enemyState == nullptr || !_enemyState->isDead())) {
                    setShieldContact(true);
                }
            })));
    }
    if (_sound != nullptr) {
        _sound->play(BossSetup::kSoundAppear);
    }
}

void Boss19Trooper::setShieldContact(bool on) {
    GamePhysicsWorld* world = getWorld();
    if (world == nullptr || _shieldFixture == nullptr) {
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    b2Fixture* shield = _shieldFixture;
    // Queued because hit() runs inside the physics step.
    world->addAction([this, alive, shield, on]() {
        // Looked for afresh: the body or its shapes may have gone since (a death, a new world).
        if (alive.expired() || !*alive.lock() || _shieldFixture != shield || !ownsFixture(shield)) {
            return;
        }
        b2Filter filter = shield->GetFilterData();
        // With category 0 the other shape's mask test yields 0, so the pair makes no contact; the
        // mask itself need not change.
        filter.categoryBits = on ? EnemyAI::kCategory : 0;
        shield->SetFilterData(filter);
        // A raise still queued when the shield is lost must not mark it raised again.
        _shieldRaised = on && !_shieldLost;
    });
}

void Boss19Trooper::hit(b2Fixture* fixture, const HitInfo& hit) {
    // The null test matters when there is no shield fixture: null would otherwise equal null and
    // count as a shield hit.
    if (fixture == nullptr || fixture != _shieldFixture) {
        EnemyAI::hit(fixture, hit);
        return;
    }
    if (_shieldLost) {
        return;  // a second arrow in the same step strikes a shield already gone
    }
    loseShieldToBlow();
}

void Boss19Trooper::hit(const HitInfo& hit) {
    // A shock names no fixture, so the raised flag decides instead.
    if (_shieldRaised && !_shieldLost) {
        loseShieldToBlow();
        return;
    }
    EnemyAI::hit(hit);
}

// The box keeps its category until the queued action runs, but removeShield() marks the loss
// immediately; further strikes in the same step rely on that mark.
void Boss19Trooper::loseShieldToBlow() {
    setShieldContact(false);
    removeShield();
    clearStickArrows();
}

void Boss19Trooper::removeShield() {
    _shieldLost = true;
    _shieldRaised = false;
    if (_enemyState != nullptr) {
        StateInfo idle = _enemyState->getStateInfo(State::Idle);
        idle.animationName = kIdleWithoutShield;
        // Stored in the state's own settings, so later returns to idle, after a hit for instance,
        // use the shieldless animation too.
        _enemyState->setStateInfo(State::Idle, idle);
        _enemyState->setState(State::None, 0);
        _enemyState->setState(State::Idle, 0);
    }
    if (engine::Node* owner = getOwner()) {
        std::weak_ptr<bool> alive = _alive;
        // Waiting a frame keeps sticking off for the arrow that broke the shield.
        owner->scheduleOnce(
            [this, alive](float) {
                if (!alive.expired() && *alive.lock()) {
                    setAllowStickArrow(true);
                }
            },
            0.0f, kStickKey);
    }
}

engine::Vec2 Boss19Trooper::getLightingEffectOffset() {
    return engine::Vec2();
}

void Boss19Trooper::processAttack() {
    // The enemy's own attack is not called, so no shot begins; resetting the timer merely spaces
    // out the next call.
    _attackTimer = _enemyConfig != nullptr ? _enemyConfig->getShotDelay() : EnemyConfig::kDefaultShotDelay;
}

bool Boss19Trooper::ownsFixture(const b2Fixture* fixture) const {
    if (_body == nullptr) {
        return false;
    }
    // Compares addresses without dereferencing the argument, so a pointer to a destroyed fixture
    // can be tested.
    for (const b2Fixture* f = _body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f == fixture) {
            return true;
        }
    }
    return false;
}

void Boss19Trooper::removeAllShape() {
    // Cleared before the shapes go, so a queued filter change finds a different pointer and does
    // nothing.
    _shieldFixture = nullptr;
    _shieldRaised = false;
    EnemyAI::removeAllShape();
}
