#include "game/enemies/boss/Boss17.h"

#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/GlobalInitFunction.h"
#include "game/app/Random.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

constexpr const char* kTag = "BOSS17";
constexpr float kWaiting = -1.0f;  // the timer while a drone lives, seconds

const GlobalInitFunction registerBoss17([] {
    EnemyManager::getInstance()->addNewEnemyHandler("boss_17",
                                                    [](Character* node) { node->addComponent<Boss17>(); });
});

// A missing key or a value of another type gives an empty list, so callers need only test the
// size.
engine::ValueVector listOf(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end() || it->second.getType() != engine::Value::Type::VECTOR) return {};
    return it->second.asValueVector();
}

}  // namespace

Boss17* Boss17::create() {
    return engine::createInitialised(new Boss17());
}

Boss17::Boss17() {
    attachEvent(EventId::ACTOR_DIED, *this);
}

Boss17::~Boss17() {
    detachEvent(EventId::ACTOR_DIED, *this);
    forgetDrone();
}

void Boss17::lazyInit() {
    EnemyAI::lazyInit();
    initSkill();
    BossSetup::initSounds(*this, 17, true);
}

void Boss17::initSkill() {
    if (_enemyConfig == nullptr) return;
    const engine::ValueMap skill = _enemyConfig->getSkillData();
    _period = Utils::getFloat(skill, "delay");
    _posts = listOf(skill, "drone_pos");
    _angleRanges = listOf(skill, "angle_range_list");
    _forceRanges = listOf(skill, "force_range_list");
    _timer = _period;
    // A period of 0 never starts the timer: no drone comes.
    if (!Utils::keyExist(skill, "delay"))
        LOG_WARN(kTag, "configs/enemies.json: boss 17 has no skill setting 'delay'");
}

void Boss17::update(float dt) {
    EnemyAI::update(dt);
    // A drone taken out of the field without dying (the field cleared) counts as gone.
    if (_drone != nullptr && _drone->getParent() == nullptr) {
        forgetDrone();
        _timer = _period;
    }
    if (_timer <= 0.0f || (_config != nullptr && _config->isFrozen())) return;
    _timer -= dt;
    if (_timer <= 0.0f) {
        // Set before createDrone, which may overwrite it: a failed creation puts the full delay
        // back, and the reverse order would lose that.
        _timer = kWaiting;  // the next drone waits for this one's death
        createDrone();
    }
}

void Boss17::createDrone() {
    if (_enemyState == nullptr || _enemyState->isDead() || _actor == nullptr) return;
    if (_posts.empty()) {
        if (!_warnedPosts) LOG_WARN(kTag, "boss 17 has no drone posts");
        _warnedPosts = true;
        return;
    }
    // One index picks the post and both ranges, so entry 2 of each list belongs to post 2. The
    // empty check above keeps the upper bound from becoming -1.
    const size_t i = static_cast<size_t>(Random::rangeInt(0, static_cast<int>(_posts.size()) - 1));
    engine::Node* ground = _actor->getGroundNode();
    const engine::Vec2 g = ground != nullptr ? ground->getPosition() : _actor->getPosition();
    const engine::Vec2 post = g + Utils::pointFromValue(_posts[i]);
    const engine::Vec2 offset = _config != nullptr ? _config->getArrow().bulletOffset : engine::Vec2();
    // The launch bay is mirrored with the boss: with the ground at x 300 and an offset of 40,
    // facing 1 starts the drone at 340 and facing -1 at 260. The height is not mirrored.
    const float face =
        _animation != nullptr ? static_cast<float>(_animation->getAnimationFaceDirection()) : 1.0f;
    // The drone leaves from the launch bay (where the boss's arrows start) and flies to its post.
    engine::ValueMap entry{
        {"pos", engine::Value(engine::ValueVector{engine::Value(post.x), engine::Value(post.y)})},
        {"x", engine::Value(g.x + offset.x * face)},
        {"y", engine::Value(g.y + offset.y)},
        {"name", engine::Value(kDroneName)}};
    // A range list shorter than the posts is allowed; the entry then simply carries no range of
    // its own.
    if (i < _angleRanges.size()) entry["angle_range"] = _angleRanges[i];
    if (i < _forceRanges.size()) entry["force_range"] = _forceRanges[i];
    Character* drone = EnemyManager::getInstance()->newEnemy(entry);
    engine::Node* parent = _actor->getParent();
    if (drone == nullptr || parent == nullptr) {
        _timer = _period;  // no drone to wait for
        return;
    }
    drone->setEnableGroundNode(false);
    parent->addChild(drone, _actor->getLocalZOrder());
    forgetDrone();
    // This reference is the boss's own, besides the parent's; forgetDrone gives it back.
    drone->retain();
    _drone = drone;
}

void Boss17::hit(b2Fixture* fixture, const HitInfo& hit) {
    EnemyAI::hit(fixture, hit);
    // Checked after the base hit, since that call is what may bring the hit points to 0.
    if (_drone != nullptr && _config != nullptr && _config->getHpPercent() <= 0.0f) {
        if (auto* state = _drone->getComponent<EnemyState>()) state->playerDie();
    }
}

void Boss17::handleEvent(kel::Event* event) {
    if (event == nullptr || event->getId() != EventId::ACTOR_DIED) return;
    auto* node = static_cast<engine::Node*>(event->getData());
    if (node == nullptr) return;
    // The event arrives for other actors too, so the node's address decides; one that is neither
    // the drone nor the boss is ignored.
    if (node == _drone) {
        forgetDrone();
        _timer = _period;
    } else if (node == getOwner() && _drone != nullptr) {
        // Whatever killed the boss (an arrow, fire, lightning), its drone goes with it.
        if (auto* state = _drone->getComponent<EnemyState>()) state->playerDie();
    }
}

void Boss17::forgetDrone() {
    if (_drone == nullptr) return;
    engine::Node* drone = _drone;
    _drone = nullptr;
    // Let go at the frame's end: this may run inside the drone's own death.
    drone->autorelease();
}
