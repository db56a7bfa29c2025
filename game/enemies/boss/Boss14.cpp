/*
 * Runs a boss that is hurt only through its first hit box and that places breakable logs at
 * offsets from itself. initSkill() reads the skill data, adds the logs to the boss's parent and
 * gives the wooden ones a callback. onLogGone() takes each reported log off the list and, once the
 * list is empty, starts a delay that ends in initSkill() again. The callbacks and the delay hold
 * weak references to the _alive token, so they do nothing once the boss is destroyed.
 */
#include "game/enemies/boss/Boss14.h"

#include <algorithm>

#include "game/app/GlobalInitFunction.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/PhysicsWoodLog.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace {

// Registered while the library loads; newEnemy() then finds this builder by name and adds Boss14
// in place of the plain EnemyAI.
const GlobalInitFunction registerBoss14([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss14::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss14>(); });
});

}  // namespace

Boss14* Boss14::create() {
    return engine::createInitialised(new Boss14());
}

// Only the token's lifetime matters, not its value: the weak copies handed to callbacks expire
// when the boss releases it.
Boss14::Boss14() : _alive(std::make_shared<char>(0)) {}

Boss14::~Boss14() = default;

void Boss14::lazyInit() {
    EnemyAI::lazyInit();
    BossSetup::initSounds(*this, kBossNumber, false);
    initSkill();
}

void Boss14::update(float dt) {
    EnemyAI::update(dt);
}

void Boss14::hit(b2Fixture* fixture, const HitInfo& hit) {
    // Only the head is hurtable, and every hit there counts as a head shot.
    if (_hitBoxes.empty() || fixture != _hitBoxes.front() || _enemyConfig == nullptr) {
        return;
    }
    // The caller's hit is const, so the struck part is overwritten in a copy.
    _struck = hit;
    _struck.hitPart = 0;
    _enemyConfig->onTakeDamage(true, _struck);
    if (_sound != nullptr) {
        _sound->play(kSoundHit);
    }
}

// Without a fixture there is no telling whether the head was struck, so this form does no damage.
void Boss14::hit(const HitInfo&) {}

void Boss14::initSkill() {
    const engine::ValueMap skill =
        _enemyConfig != nullptr ? _enemyConfig->getSkillData() : engine::ValueMap();
    auto places = skill.find("object_pos");
    const std::vector<engine::Vec2> positions =
        places != skill.end() ? Utils::vectorPointFromValue(places->second) : std::vector<engine::Vec2>();
    const int durability = Utils::getInt(skill, "object_durability");
    _rebuildDelay = Utils::getFloat(skill, "delay");
    engine::Node* owner = getOwner();
    if (owner == nullptr || (_enemyState != nullptr && _enemyState->isDead())) {
        return;
    }
    engine::Node* parent = owner->getParent();
    if (parent == nullptr) {
        if (!positions.empty()) {
            LOG_WARN("BOSS", "boss 14 is not in a scene; its logs are not placed");
        }
        return;
    }
    const std::weak_ptr<char> alive = _alive;
    for (const engine::Vec2& place : positions) {
        // The offsets count from where the boss stands now, so a rebuild follows a boss that has
        // moved: at (800, 200), an offset of (-100, 50) puts the log at (700, 250).
        const engine::ValueMap settings{{"x", engine::Value(owner->getPositionX() + place.x)},
                                        {"y", engine::Value(owner->getPositionY() + place.y)},
                                        {"durability", engine::Value(durability)}};
        engine::Node* log = ObjectManager::getInstance()->newObject(settings, kLogObject);
        if (log == nullptr) {
            continue;
        }
        if (auto* wood = dynamic_cast<PhysicsWoodLog*>(log->getComponent<PhysicsComponent>())) {
            // The log may break after the boss has gone: then the boss is not reached.
            wood->breakCallback = [this, alive](engine::Node* gone) {
                if (!alive.expired()) {
                    onLogGone(gone);
                }
            };
        }
        parent->addChild(log, kLogZOrder);
        _logs.push_back(log);
    }
}

void Boss14::onLogGone(engine::Node* log) {
    auto it = std::find(_logs.begin(), _logs.end(), log);
    // A log that is not on the list, such as one reported twice, must not restart the wait.
    if (it == _logs.end()) {
        return;
    }
    _logs.erase(it);
    engine::Node* owner = getOwner();
    // Of three logs, the first two to break only shorten the list; the third empties it and starts
    // the wait.
    if (!_logs.empty() || owner == nullptr) {
        return;
    }
    // A wait on the boss node: it runs out also while the boss is frozen. initSkill() makes nothing
    // for a boss that has died meanwhile.
    owner->stopActionByTag(kRebuildTag);
    engine::Action* rebuild =
        engine::Sequence::create(engine::DelayTime::create(_rebuildDelay),
                                 engine::CallFunc::create([this, alive = std::weak_ptr<char>(_alive)]() {
                                     if (!alive.expired()) initSkill();
                                 }));
    // The tag lets the stop above find a wait that is still running, so two never overlap and
    // place the logs twice.
    rebuild->setTag(kRebuildTag);
    owner->runAction(rebuild);
}
