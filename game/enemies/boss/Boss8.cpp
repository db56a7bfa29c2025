/*
 * Keeps a black hole near the boss and shifts it from place to place for as long as the boss
 * lives. lazyInit() leads to initSkill(), which reads the places and the period, makes the first
 * hole and starts a repeating action on the boss's node. Each round of that action drops the old
 * hole, advances _placeIndex and makes the next hole. The death event stops the action and takes
 * the current hole away, so _blackHole and the tagged action have to be cleared together.
 */
#include "game/enemies/boss/Boss8.h"

#include "game/app/EventManager.h"
#include "game/app/GlobalInitFunction.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/RepeatForever.h"
#include "platform/engine/Sequence.h"

namespace {

const GlobalInitFunction registerBoss8([] {
    EnemyManager::getInstance()->addNewEnemyHandler(Boss8::kEnemyName,
                                                    [](Character* node) { node->addComponent<Boss8>(); });
});

}  // namespace

Boss8* Boss8::create() {
    return engine::createInitialised(new Boss8());
}

Boss8::Boss8() {
    // Paired with the detach in the destructor, so that no event is delivered to a destroyed
    // component.
    attachEvent(EventId::ACTOR_DIED, *this);
}

Boss8::~Boss8() {
    detachEvent(EventId::ACTOR_DIED, *this);
    engine::assignRetained<engine::Node>(_blackHole, nullptr);
}

void Boss8::lazyInit() {
    EnemyAI::lazyInit();
    BossSetup::initSounds(*this, kBossNumber, false);
    initSkill();
}

void Boss8::initSkill() {
    engine::Node* owner = getOwner();
    if (_enemyConfig == nullptr || owner == nullptr) {
        return;
    }
    const engine::ValueMap skill = _enemyConfig->getSkillData();
    _period = Utils::getFloat(skill, "delay");
    auto places = skill.find("back_hole_pos");
    _places.clear();
    // A missing or wrongly typed list leaves _places empty, which later means no hole and no move
    // action.
    if (places != skill.end() && places->second.getType() == engine::Value::Type::VECTOR) {
        _places = places->second.asValueVector();
    }
    _placeIndex = 0;
    if (_enemyState != nullptr && _enemyState->isDead()) {
        return;  // killed before its first frame: its death took no black hole away, so it makes none
    }
    initBlackHole();
    // With no period the hole would be remade every frame: it stays where it is instead.
    if (_period <= 0.0f || _places.empty()) {
        return;
    }
    // The wait comes first in the sequence because the first hole has just been made. With a
    // period of 5, the second hole appears after about 5 seconds and the third after about 10.
    auto* move = engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(_period), engine::CallFunc::create([this]() {
                                     dropBlackHole(false);
                                     ++_placeIndex;
                                     initBlackHole();
                                 })));
    // The tag is how handleEvent() finds this action again to stop it.
    move->setTag(kMoveActionTag);
    owner->runAction(move);
}

void Boss8::initBlackHole() {
    engine::Node* owner = getOwner();
    if (_places.empty() || owner == nullptr || owner->getParent() == nullptr) {
        return;
    }
    // The move action only increments the index, so the wrap happens here: with three places it
    // runs 0, 1, 2, then 3 becomes 0.
    if (_placeIndex >= static_cast<int>(_places.size())) {
        _placeIndex = 0;
    }
    const engine::Vec2 place = Utils::pointFromValue(_places[static_cast<size_t>(_placeIndex)]);
    // Places are offsets from where the boss stands at this moment: a boss at (600, 200) with the
    // place (-80, 40) puts the hole at (520, 240).
    const engine::ValueMap settings{{"x", engine::Value(owner->getPositionX() + place.x)},
                                    {"y", engine::Value(owner->getPositionY() + place.y)}};
    engine::Node* hole = ObjectManager::getInstance()->newObject(settings, kBlackHoleObject);
    if (hole == nullptr) {
        return;
    }
    owner->getParent()->addChild(hole);
    engine::assignRetained<engine::Node>(_blackHole, hole);
}

void Boss8::dropBlackHole(bool now) {
    if (_blackHole == nullptr) {
        return;
    }
    // A hole that something else has already detached needs no removal, only the release below.
    if (_blackHole->getParent() != nullptr) {
        if (now) {
            _blackHole->removeFromParent();
        } else {
            _blackHole->runAction(engine::RemoveSelf::create());
        }
    }
    engine::assignRetained<engine::Node>(_blackHole, nullptr);
}

void Boss8::handleEvent(kel::Event* event) {
    engine::Node* owner = getOwner();
    // The event is raised for other actors too, so its data is compared with this boss's node by
    // pointer.
    if (event == nullptr || event->getId() != EventId::ACTOR_DIED || owner == nullptr ||
        event->getData() != owner) {
        return;
    }
    // The action is stopped before the hole is dropped, otherwise its next round would make a new
    // hole for a dead boss.
    owner->stopActionByTag(kMoveActionTag);
    dropBlackHole(true);
}
