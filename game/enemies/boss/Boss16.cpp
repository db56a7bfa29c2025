#include "game/enemies/boss/Boss16.h"

#include <vector>

#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/GlobalInitFunction.h"
#include "game/app/Random.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/Boss15.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

constexpr const char* kTag = "BOSS16";
constexpr float kWaiting = -1.0f;  // the timer while an illusion lives, seconds

const GlobalInitFunction registerBoss16([] {
    EnemyManager::getInstance()->addNewEnemyHandler("boss_16",
                                                    [](Character* node) { node->addComponent<Boss16>(); });
});

engine::ValueVector listOf(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end() || it->second.getType() != engine::Value::Type::VECTOR) return {};
    return it->second.asValueVector();
}

}  // namespace

Boss16* Boss16::create() {
    return engine::createInitialised(new Boss16());
}

Boss16::Boss16() {
    attachEvent(EventId::ACTOR_DIED, *this);
}

Boss16::~Boss16() {
    detachEvent(EventId::ACTOR_DIED, *this);
    forgetIllusion();
}

void Boss16::lazyInit() {
    EnemyAI::lazyInit();
    initSkill();
    if (_sound != nullptr) _sound->setSoundEffect(kSoundTeleport, Boss15::kTeleportFile);
    BossSetup::initSounds(*this, 16, true);
}

void Boss16::initSkill() {
    engine::Node* ground = _actor != nullptr ? _actor->getGroundNode() : nullptr;
    if (_enemyConfig == nullptr) return;
    if (!Utils::keyExist(_enemyConfig->getData(), "skill")) {
        LOG_WARN(kTag, "configs/enemies.json: boss 16 has no skill settings: it never jumps");
        return;
    }
    _origin = ground != nullptr ? ground->getPosition() : _actor->getPosition();
    const engine::ValueMap skill = _enemyConfig->getSkillData();
    _places = listOf(skill, "teleport_pos");
    _angleRanges = listOf(skill, "angle_range_list");
    _forceRanges = listOf(skill, "force_range_list");
    _period = Utils::getFloat(skill, "delay");
    _timer = _period;
    // A period of 0 never starts the timer: no jump, no illusion.
    if (!Utils::keyExist(skill, "delay"))
        LOG_WARN(kTag, "configs/enemies.json: boss 16 has no skill setting 'delay'");
}

void Boss16::update(float dt) {
    EnemyAI::update(dt);
    // An illusion taken out of the field without dying (the field cleared) counts as gone.
    if (_illusion != nullptr && _illusion->getParent() == nullptr) {
        forgetIllusion();
        _timer = _period;
    }
    if (_timer <= 0.0f || (_config != nullptr && _config->isFrozen())) return;
    _timer -= dt;
    if (_timer <= 0.0f) {
        // Below 0 means waiting for the illusion's death (a timer landing on 0 would never move).
        _timer = kWaiting;
        processTeleport();
    }
}

void Boss16::processTeleport() {
    if (_enemyState == nullptr || _enemyState->isDead()) return;
    const size_t count = _places.size();
    if (count < 2) {
        // The boss and its illusion must stand apart: with one place there is nowhere to hide.
        if (!_warnedPlaces)
            LOG_WARN(kTag, "configs/enemies.json: boss 16 needs two teleport places, has %zu", count);
        _warnedPlaces = true;
        return;
    }
    std::vector<size_t> free;
    free.reserve(count);
    for (size_t i = 0; i < count; ++i) free.push_back(i);
    const size_t pick = static_cast<size_t>(Random::rangeInt(0, static_cast<int>(count) - 1));
    const size_t k = free[pick];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    const size_t m = free[static_cast<size_t>(Random::rangeInt(0, static_cast<int>(free.size()) - 1))];

    // The plank is asked of the actor at each jump: it may have left the field (a breakable plank
    // breaks), and the actor is told when it does.
    Boss15::moveWithGround(this, _actor != nullptr ? _actor->getGroundNode() : nullptr,
                           _origin + Utils::pointFromValue(_places[k]));
    Boss15::applyRanges(_enemyConfig, _angleRanges, _forceRanges, k);
    if (_sound != nullptr) _sound->play(kSoundTeleport);

    const engine::Vec2 there = _origin + Utils::pointFromValue(_places[m]);
    engine::ValueMap entry{
        {"x", engine::Value(there.x)}, {"y", engine::Value(there.y)}, {"name", engine::Value(kIllusionName)}};
    if (m < _angleRanges.size()) entry["angle_range"] = _angleRanges[m];
    if (m < _forceRanges.size()) entry["force_range"] = _forceRanges[m];
    Character* illusion = EnemyManager::getInstance()->newEnemy(entry);
    engine::Node* parent = _actor != nullptr ? _actor->getParent() : nullptr;
    if (illusion == nullptr || parent == nullptr) {
        _timer = _period;  // no illusion to wait for
        return;
    }
    if (_config != nullptr) illusion->setHpPercent(_config->getHpPercent() / 100.0f);
    parent->addChild(illusion, _actor->getLocalZOrder());
    forgetIllusion();
    illusion->retain();
    _illusion = illusion;
    // The timer stays below 0: the next jump waits for the illusion's death.
}

void Boss16::hit(b2Fixture* fixture, const HitInfo& hit) {
    EnemyAI::hit(fixture, hit);
    if (_illusion != nullptr && _config != nullptr && _config->getHpPercent() <= 0.0f) {
        if (auto* state = _illusion->getComponent<EnemyState>()) state->playerDie();
    }
}

void Boss16::handleEvent(kel::Event* event) {
    if (event == nullptr || event->getId() != EventId::ACTOR_DIED) return;
    auto* node = static_cast<engine::Node*>(event->getData());
    if (node == nullptr) return;
    if (node == _illusion) {
        forgetIllusion();
        _timer = _period;
    } else if (node == getOwner() && _illusion != nullptr) {
        // Whatever killed the boss (an arrow, fire, lightning), its illusion goes with it.
        if (auto* state = _illusion->getComponent<EnemyState>()) state->playerDie();
    }
}

void Boss16::forgetIllusion() {
    if (_illusion == nullptr) return;
    engine::Node* illusion = _illusion;
    _illusion = nullptr;
    // Let go at the frame's end: this may run inside the illusion's own death.
    illusion->autorelease();
}
