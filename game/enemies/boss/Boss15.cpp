#include "game/enemies/boss/Boss15.h"

#include "game/app/GlobalInitFunction.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

constexpr const char* kTag = "BOSS15";

const GlobalInitFunction registerBoss15([] {
    EnemyManager::getInstance()->addNewEnemyHandler("boss_15",
                                                    [](Character* node) { node->addComponent<Boss15>(); });
});

}  // namespace

Boss15* Boss15::create() {
    return engine::createInitialised(new Boss15());
}

void Boss15::lazyInit() {
    EnemyAI::lazyInit();
    initTeleport();
    if (_sound != nullptr) _sound->setSoundEffect(kSoundTeleport, kTeleportFile);
    BossSetup::initSounds(*this, 15, false);
}

void Boss15::initTeleport() {
    if (_enemyConfig == nullptr) return;
    const engine::ValueMap skill = _enemyConfig->getSkillData();
    auto list = [&skill](const char* key) {
        auto it = skill.find(key);
        return it != skill.end() && it->second.getType() == engine::Value::Type::VECTOR
                   ? it->second.asValueVector()
                   : engine::ValueVector();
    };
    _places = list("teleport_pos");
    _angleRanges = list("angle_range_list");
    _forceRanges = list("force_range_list");
    _period = Utils::getFloat(skill, "delay");
    _timer = _period;
    // Without places it never jumps; without a period it jumps every frame.
    for (const char* key : {"teleport_pos", "delay"}) {
        if (!Utils::keyExist(skill, key))
            LOG_WARN(kTag, "configs/enemies.json: boss 15 has no skill setting '%s'", key);
    }
    engine::Node* ground = _actor != nullptr ? _actor->getGroundNode() : nullptr;
    _origin = ground != nullptr ? ground->getPosition()
                                : (_actor != nullptr ? _actor->getPosition() : engine::Vec2());
}

void Boss15::update(float dt) {
    EnemyAI::update(dt);
    // The period keeps running while frozen; only the jump itself waits for the thaw.
    _timer -= dt;
    // Time spent frozen is not made up for: with a period of 5 and a freeze of 12 seconds, one
    // jump follows the thaw, because processTeleport() sets the timer back to the full period.
    if (_timer < 0.0f && _config != nullptr && !_config->isFrozen()) processTeleport();
}

void Boss15::processTeleport() {
    // Returns before the timer is reset, so without places the timer just keeps falling and each
    // later frame ends here.
    if (_places.empty() || _enemyState == nullptr || _enemyState->isDead()) return;
    const size_t index = static_cast<size_t>(_placeIndex) % _places.size();
    const engine::Vec2 target = _origin + Utils::pointFromValue(_places[index]);
    // Uses the same index as the target, so the ranges belong to the place being jumped to, not
    // the one being left.
    applyRanges(_enemyConfig, _angleRanges, _forceRanges, index);
    moveWithGround(this, _actor != nullptr ? _actor->getGroundNode() : nullptr, target);
    if (_sound != nullptr) _sound->play(kSoundTeleport);
    _timer = _period;
    // Wraps at the end of the list: three places are visited as 0, 1, 2, 0.
    _placeIndex = static_cast<int>((index + 1) % _places.size());
}

// The order matters: the ground node moves first, its physics transform is brought up to it, and
// only then is the character placed on it. Without a boss, a ground node or its PhysicsGround
// nothing moves at all.
void Boss15::moveWithGround(EnemyAI* boss, engine::Node* groundNode, const engine::Vec2& position) {
    if (boss == nullptr || groundNode == nullptr) return;
    auto* ground = groundNode->getComponent<PhysicsGround>();
    if (ground == nullptr) return;
    groundNode->setPosition(position);
    ground->updatePhysicsTransform();
    // Puts the boss's body on the platform and brings its node along.
    ground->updateCharacterPosition();
    // Arrows caught in the jump would hang in the air where the boss was.
    boss->setAllowStickArrow(false);
    engine::Node* owner = boss->getOwner();
    if (owner == nullptr) return;
    // Turns sticking back on after the short wait, so arrows that strike the boss at its new place
    // stick as before.
    owner->scheduleOnce([boss](float) { boss->setAllowStickArrow(true); }, kNoStickSeconds, kNoStickKey);
}

// A list that is too short or an entry that cannot be read leaves the range already in force: with
// three places and two angle ranges, place 2 is shot with the angles of place 1. Angle and force
// are handled apart, so one may change without the other.
void Boss15::applyRanges(EnemyConfig* config, const engine::ValueVector& angleRanges,
                         const engine::ValueVector& forceRanges, size_t index) {
    if (config == nullptr) return;
    int low = 0;
    int high = 0;
    if (index < angleRanges.size() && EnemyConfig::readRange(angleRanges[index], low, high)) {
        config->setShotAngleRange(low, high);
    }
    if (index < forceRanges.size() && EnemyConfig::readRange(forceRanges[index], low, high)) {
        config->setShotForceRange(low, high);
    }
}
