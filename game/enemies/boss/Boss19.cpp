#include "game/enemies/boss/Boss19.h"

#include <cmath>

#include "game/app/EventManager.h"
#include "game/app/GlobalInitFunction.h"
#include "game/app/Random.h"
#include "game/app/SpineManager.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

constexpr const char* kTag = "BOSS19";

const GlobalInitFunction registerBoss19([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss19::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss19>(); });
});

}  // namespace

Boss19* Boss19::create() {
    return engine::createInitialised(new Boss19());
}

Boss19::Boss19() {
    attachEvent(EventId::ACTOR_DIED, *this);
}

Boss19::~Boss19() {
    *_alive = false;
    detachEvent(EventId::ACTOR_DIED, *this);
    engine::assignRetained<engine::Node>(_trooper, nullptr);
}

void Boss19::lazyInit() {
    EnemyAI::lazyInit();
    initSkill();
    BossSetup::initSounds(*this, kBossNumber, true);
    BossSetup::setAttackNextStateIdle(*this);
}

void Boss19::initSkill() {
    if (_enemyConfig == nullptr) {
        return;
    }
    const engine::ValueMap skill = _enemyConfig->getSkillData();
    auto positions = skill.find("tropper_pos");
    _trooperPositions.clear();
    if (positions != skill.end() && positions->second.getType() == engine::Value::Type::VECTOR) {
        _trooperPositions = positions->second.asValueVector();
    }
    _summonDelay = Utils::getFloat(skill, "delay");
    _summonTimer = _summonDelay;
}

void Boss19::update(float dt) {
    EnemyAI::update(dt);
    if (_summoning && !isPlayingSummon()) {
        _summoning = false;  // the gesture was cut off (a death, a revival): it will not complete
    }
    if (_trooper != nullptr && _trooper->getParent() == nullptr) {
        // Taken out of the world without dying (the world cleared, another system): as good as dead.
        forgetTrooper();
    }
    if (_enemyConfig == nullptr || _enemyConfig->isFrozen() || _summonDelay <= 0.0f) {
        return;
    }
    if (_summonTimer > 0.0f) {
        _summonTimer -= dt;
        if (_summonTimer <= 0.0f) {
            createTrooper();
        }
    } else if (_trooper == nullptr && !_summoning) {
        // The timer ran out while a shot was under way: the summon waits for the shot, it is not
        // given up for the rest of the battle.
        createTrooper();
    }
}

bool Boss19::isPlayingSummon() const {
    skeleton::SkeletonNode* spine = _enemyAnimation != nullptr ? _enemyAnimation->getCurrentSpine() : nullptr;
    const skeleton::TrackEntry* entry = spine != nullptr ? spine->getCurrent(0) : nullptr;
    return entry != nullptr && entry->getAnimation().getName() == kSummonAnimation;
}

void Boss19::createTrooper() {
    engine::Node* owner = getOwner();
    if (owner == nullptr || _trooper != nullptr || _summoning) {
        return;
    }
    if (_enemyState == nullptr || _enemyState->isDead()) {
        return;
    }
    if (_trooperPositions.empty()) {
        if (!_warnedNoPositions) {
            LOG_WARN(kTag, "configs/enemies.json: no \"tropper_pos\" in the skill settings: no troopers");
            _warnedNoPositions = true;
        }
        _summonDelay = 0.0f;  // never again
        return;
    }
    // Between the attack animation's start and the last arrow the summon gesture would cut the
    // shot off; it waits for the next frame instead.
    if (_attacking || _enemyState->getCurrentState() == State::Attack) {
        return;
    }
    _summoning = true;
    if (_enemyAnimation != nullptr) {
        std::weak_ptr<bool> alive = _alive;
        const bool playing = _enemyAnimation->setTrackAnimation(
            0, kSummonAnimation, false, nullptr, [this, alive](skeleton::TrackEntry&) {
                if (alive.expired() || !*alive.lock()) {
                    return;
                }
                _summoning = false;
                if (_enemyState != nullptr && !_enemyState->isDead()) {
                    // Idle again: restarted even when the state never left idle, so the boss does
                    // not stand frozen on the gesture's last pose.
                    _enemyState->setNewState(State::Idle, 0);
                }
            });
        if (!playing) {
            _summoning = false;  // no gesture to wait for
        }
    } else {
        _summoning = false;
    }

    const int index = Random::rangeInt(0, static_cast<int>(_trooperPositions.size()) - 1);
    const engine::Vec2 place = Utils::pointFromValue(_trooperPositions[static_cast<size_t>(index)]);
    engine::Node* ground = _actor != nullptr ? _actor->getGroundNode() : nullptr;
    // Without a platform the places are taken from the boss's own feet.
    const engine::Vec2 origin = ground != nullptr ? ground->getPosition() : owner->getPosition();
    const engine::ValueMap entry{{"x", engine::Value(origin.x + place.x)},
                                 {"y", engine::Value(origin.y + place.y)},
                                 {"name", engine::Value(kTrooperName)}};
    Character* trooper = EnemyManager::getInstance()->newEnemy(entry);
    if (trooper == nullptr || owner->getParent() == nullptr) {
        return;
    }
    trooper->setEnableGroundNode(false);
    owner->getParent()->addChild(trooper, owner->getLocalZOrder());
    engine::assignRetained<engine::Node>(_trooper, trooper);
}

void Boss19::forgetTrooper() {
    engine::assignRetained<engine::Node>(_trooper, nullptr);
    _summonTimer = _summonDelay;
}

void Boss19::handleEvent(kel::Event* event) {
    if (event == nullptr || event->getId() != EventId::ACTOR_DIED || event->getData() == nullptr) {
        return;
    }
    if (_trooper != nullptr && event->getData() == _trooper) {
        forgetTrooper();
    } else if (event->getData() == getOwner() && _trooper != nullptr) {
        // Whatever killed the boss (an arrow, a burn, lightning), the trooper goes with it.
        if (auto* state = _trooper->getComponent<EnemyState>()) {
            state->playerDie();  // posts ACTOR_DIED for the trooper: forgotten above
        }
    }
}

void Boss19::hit(b2Fixture* fixture, const HitInfo& hit) {
    EnemyAI::hit(fixture, hit);
    if (_trooper != nullptr && _config != nullptr && _config->getHpPercent() <= 0.0f) {
        if (auto* state = _trooper->getComponent<EnemyState>()) {
            state->playerDie();
        }
    }
}

State Boss19::getSateAfterAttack() {
    return State::None;
}

void Boss19::processAttack() {
    if (_summoning) {
        return;
    }
    BossSetup::startEventShot(*this, _targetAngle, _shotLength, _shotVec, _attackTimer);
}

void Boss19::onSpineEventCallback(const std::string& eventName) {
    if (eventName == BossSetup::kAttackEvent) {
        attack();
    }
}

engine::Node* Boss19::createBullet(const engine::Vec2& velocity) {
    engine::Node* node = _config != nullptr ? newBulletNode(velocity) : nullptr;
    if (node == nullptr) {
        return nullptr;
    }

    if (skeleton::SkeletonNode* ball =
            Singleton<SpineManager>::_singleton->newAnim(kFireBallSkeleton, 1.0f)) {
        ball->setPosition(engine::Vec2(kFireBallX, kFireBallY));
        ball->setAnimation(0, kFireBallAnimation, true);
        node->addChild(ball);
    }  // else the skeleton cache logs it and the ball flies unseen
    const ArrowInfo& arrow = _config->getArrow();
    auto* bullet = node->addComponent<EnemyBulletPhysics>();
    if (bullet != nullptr) {
        bullet->setPolygon(arrow.bulletShape, static_cast<int>(node->getScaleY()));
        bullet->setRadius(arrow.bulletRadius);
        bullet->setHitInfo(_config->getHitInfo());
        bullet->setAllowStick(false);
        bullet->setLaunchVelocity(velocity);
    }
    return node;
}
