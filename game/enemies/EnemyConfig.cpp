/*
 * Turns an enemy's data record and the current stage into fighting values, and pays out rewards
 * when it is hit or killed. loadEquipment computes the stats, drops, shot ranges and equipment
 * from _data, then builds the hit template. onTakeDamage stores the reward modifiers a hit carries
 * before the base class takes the damage, and playerDie reads them for the drops. Rewards leave as
 * events whose payload is the address of a local variable, so a receiver has to read it during the
 * call.
 */
#include "game/enemies/EnemyConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/app/EventManager.h"
#include "game/app/GameFonts.h"
#include "game/app/JSONParser.h"
#include "game/app/Random.h"
#include "game/app/Utils.h"
#include "game/battle/effect/DropLabels.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerState.h"
#include "game/meta/EquipmentManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/Sequence.h"

namespace {

constexpr const char* kTag = "ENEMY";
constexpr const char* kEnemyFile = "configs/enemies.json";
const engine::Color4B kGemLabelColour(76, 171, 237, 255);
const engine::Color4B kGoldLabelColour(253, 252, 1, 255);

// The drop labels' font as text once: a death's labels make no text of their own.
const std::string& dropFont() {
    static const std::string font(GameFonts::kDisplay);
    return font;
}

// The draw has 100 equal outcomes, so "draw100() < n" holds n times in a hundred: with 25 it is
// true for 0 to 24. A value of 0 or less fails and 100 or more succeeds.
int draw100() {
    return Random::rangeInt(0, 99);
}

// The result points into the map itself, so it is good only while that map lives and the entry
// stays; null means the key is absent.
const engine::Value* find(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() ? &it->second : nullptr;
}

// The whole of `text` (spaces around it allowed) as a decimal integer.
bool readWholeInteger(const std::string& text, long& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol skips leading spaces by itself and leaves end at begin when it finds no digits.
    // Trailing blanks are skipped by hand below, and whatever else follows the number makes the
    // text invalid.
    value = std::strtol(begin, &end, 10);
    if (end == begin) {
        return false;
    }
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    return *end == '\0';
}

// Accepts null, so the result of find can be passed straight in.
bool isMap(const engine::Value* value) {
    return value != nullptr && value->getType() == engine::Value::Type::MAP;
}

}  // namespace

EnemyConfig* EnemyConfig::create() {
    return engine::createInitialised(new EnemyConfig());
}

EnemyConfig::EnemyConfig() = default;

void EnemyConfig::lazyInit() {
    // The player's: siblings, sounds, loadEquipment (ours), ground and shield settings.
    PlayerConfig::lazyInit();
}

// The stored stage counts from 0 and the level from 1: stage 0 gives level 1, stage 9 gives level
// 10. With no stage manager the level is 1, which keeps the formulas in loadEquipment usable.
int EnemyConfig::stageLevel() {
    StageManager* stages = StageManager::_singleton;
    return (stages != nullptr ? stages->currentStage : 0) + 1;
}

int EnemyConfig::getAttack(const engine::ValueMap& map) {
    return Utils::getInt(map, "atk", 0);
}

int EnemyConfig::getDef(const engine::ValueMap& map) {
    return Utils::getInt(map, "def", 0);
}

int EnemyConfig::getHp(const engine::ValueMap& map) {
    return Utils::getInt(map, "hp", 0);
}

// Reads "30,60" as text or [30, 60] as a list. Both outputs are zeroed first, so a failed read
// leaves 0 and 0. List items after the second are ignored, while a second comma in the text fails
// because "60,70" is not a whole integer. The order of the two numbers is not checked.
bool EnemyConfig::readRange(const engine::Value& value, int& minimum, int& maximum) {
    minimum = 0;
    maximum = 0;
    if (value.getType() == engine::Value::Type::STRING) {
        const std::string text = value.asString();
        const size_t comma = text.find(',');
        if (comma == std::string::npos) {
            return false;
        }
        long a = 0;
        long b = 0;
        if (!readWholeInteger(text.substr(0, comma), a) || !readWholeInteger(text.substr(comma + 1), b)) {
            return false;  // "steep,60" is not a range, rather than a silent 0 to 60
        }
        minimum = static_cast<int>(a);
        maximum = static_cast<int>(b);
        return true;
    }
    if (value.getType() == engine::Value::Type::VECTOR) {
        const engine::ValueVector& list = value.asValueVector();
        if (list.size() < 2 || !list[0].isNumber() || !list[1].isNumber()) {
            return false;
        }
        minimum = list[0].asInt();
        maximum = list[1].asInt();
        return true;
    }
    return false;
}

// Works from _data and the stage level alone, so it can run again: defaults are set first, then
// the record's own entries are laid over them, and the hit template is built last from the
// finished values.
void EnemyConfig::loadEquipment() {
    const int level = stageLevel();
    const int a = getAttack(_data);
    const int d = getDef(_data);
    const int h = getHp(_data);

    // Loading again starts from a clean template, so nothing is counted twice.
    _hitInfo = HitInfo();
    _hitPassives.clear();

    // The floor covers the multiplier and not the product, so attack grows in whole steps of the
    // base: with a = 20, level 5 gives floor(1.9375) = 1 and 20, level 6 gives floor(2.125) = 2
    // and 40.
    _attack = static_cast<int>(std::floor(1.0 + 1.5 * level * 0.125) * a);
    // With d = 4 at level 10 this is 40 / 5 + 2 = 10. The added 2 applies even when the record
    // gives no defence.
    _defence = static_cast<int>(std::floor(static_cast<double>(d * level) / 5.0 + 2.0));
    // Each level adds a third of the base, rounded down before it is multiplied: h = 100 at level
    // 3 gives 100 + 33 * 3 = 199.
    _hp = static_cast<int>(h + std::floor(static_cast<double>(h) / 3.0) * level);
    _levelAttack = _attack;
    _levelDefence = _defence;
    _levelHp = _hp;
    _levelArrow = 0;
    _levelExtra = 0;
    _defenceSkipChance = 0;

    EquipmentManager* equipment = EquipmentManager::getInstance();
    // The defaults stand in for whatever the record leaves out; "bow" and "arrow" below replace
    // all or part of them.
    _weapon = equipment->getDefaultWeapon();
    _arrow = equipment->getDefaultArrow();
    _headArmor = ArmorInfo();
    _bodyArmor = ArmorInfo();

    const engine::Value* angle = find(_data, "angle_range");
    // A missing range quietly becomes 0 to 0, while one that is present but unreadable also logs a
    // warning. The force range below follows the same rule.
    if (angle == nullptr || !readRange(*angle, _shotAngleMin, _shotAngleMax)) {
        _shotAngleMin = _shotAngleMax = 0;
        if (angle != nullptr)
            LOG_WARN(kTag, "%s or its wave entry: '%s': unreadable angle_range", kEnemyFile,
                     getOwnerName().c_str());
    }
    const engine::Value* force = find(_data, "force_range");
    if (force == nullptr || !readRange(*force, _shotForceMin, _shotForceMax)) {
        _shotForceMin = _shotForceMax = 0;
        if (force != nullptr)
            LOG_WARN(kTag, "%s or its wave entry: '%s': unreadable force_range", kEnemyFile,
                     getOwnerName().c_str());
    }

    _goldDrop = 0;
    const engine::Value* gold = find(_data, "gold_drop_range");
    int goldMin = 0;
    int goldMax = 0;
    if (gold != nullptr && readRange(*gold, goldMin, goldMax)) {
        const int g = Random::rangeInt(goldMin, goldMax);
        // A draw of 12 at level 3 gives 12 * 3 / 6 + 8 = 14. Zero is kept apart so that the added
        // 8 does not turn "no gold" into gold, and playerDie takes 0 as no gold and no gem.
        _goldDrop = g != 0 ? static_cast<int>(std::floor(static_cast<double>(g) * level / 6.0 + 8.0)) : 0;
    } else if (gold != nullptr) {
        LOG_WARN(kTag, "%s or its wave entry: '%s': unreadable gold_drop_range, no gold", kEnemyFile,
                 getOwnerName().c_str());
    }
    const int e = Utils::getInt(_data, "exp", 0);
    // Same shape as the gold: 4 at level 3 gives 4 * 3 * 0.25 + 6 = 9, and 0 stays 0 without the
    // added 6.
    _exp = e != 0 ? static_cast<int>(std::floor(e * level * 0.25 + 6.0)) : 0;
    _shotDelay = Utils::getFloat(_data, "delay", kDefaultShotDelay);

    const engine::Value* bow = find(_data, "bow");
    if (isMap(bow)) {
        // The bow replaces the default weapon as a whole, unlike the arrow, which is merged field
        // by field.
        _weapon = EquipmentManager::loadWeaponFromValue(*bow, "");
    }
    const engine::Value* arrow = find(_data, "arrow");
    if (isMap(arrow)) {
        // Only how the arrow flies and looks is the record's; its damage stays the enemy's.
        const ArrowInfo own = EquipmentManager::loadArrowFromValue(*arrow, "");
        if (!own.bulletShape.empty()) _arrow.bulletShape = own.bulletShape;
        // Any offset the record gives, (0, 0) too: a drone shoots from its centre.
        if (find(arrow->asValueMap(), "bullet_offset") != nullptr) _arrow.bulletOffset = own.bulletOffset;
        // A radius wins over a shape name, even one given in the same record: the name is cleared
        // so that the default arrow's shape does not remain beside the radius.
        if (own.bulletRadius != 0.0f) {
            _arrow.bulletRadius = own.bulletRadius;
            _arrow.bulletShape.clear();
        }
        // These two are copied without a test, so a record with an "arrow" map takes the loader's
        // result for them even when it does not mention them.
        _arrow.allowStick = own.allowStick;
        _arrow.tailImage = own.tailImage;
    }

    _isBoss = Utils::getBool(_data, "isBoss", false);
    // A boss gets an arrow id of its own, so an owner named "x" gives "arrow_x"; other enemies,
    // and a boss without an owner node, share kEnemyArrowId.
    _arrow.id = _isBoss && getOwner() != nullptr ? "arrow_" + getOwner()->getName() : kEnemyArrowId;

    // Started afresh because the bounding slots are appended below and would pile up on a second
    // load.
    _animationInfo = AnimationInfo();
    const engine::Value* animation = find(_data, "animation");
    if (isMap(animation)) {
        const engine::ValueMap& info = animation->asValueMap();
        _animationInfo.name = Utils::getString(info, "name", "");
        _animationInfo.skin = Utils::getString(info, "skin", "");
        _animationInfo.multiDeath = Utils::getBool(info, "multiDeadAnimation", false);
        const engine::Value* bounding = find(info, "bounding");
        if (bounding != nullptr && bounding->getType() == engine::Value::Type::VECTOR) {
            for (const engine::Value& slot : bounding->asValueVector()) {
                if (slot.getType() == engine::Value::Type::STRING)
                    _animationInfo.bounding.push_back(slot.asString());
            }
        }
    }

    _arrowCount = 0;
    // Stays last: the weapon, arrow and attack must be settled before the hit template is worked
    // out.
    calculateHitInfo();
}

std::string EnemyConfig::getOwnerName() const {
    return getOwner() != nullptr ? getOwner()->getName() : std::string();
}

int EnemyConfig::getRandomShotAngle() const {
    return Random::rangeInt(_shotAngleMin, _shotAngleMax);
}

int EnemyConfig::getRandomShotVecLength() const {
    return Random::rangeInt(_shotForceMin, _shotForceMax);
}

// Replaces the range taken from the record until loadEquipment runs again and reads the record
// anew. The caller must pass the smaller number first, as the values go unchanged into the random
// draw.
void EnemyConfig::setShotAngleRange(int minimum, int maximum) {
    _shotAngleMin = minimum;
    _shotAngleMax = maximum;
}

void EnemyConfig::setShotForceRange(int minimum, int maximum) {
    _shotForceMin = minimum;
    _shotForceMax = maximum;
}

// Makes PlayerState::playerDie remove the shapes instead of switching off their contact, and makes
// revive leave contact alone.
bool EnemyConfig::isRemoveAfterDead() const {
    return true;
}

int EnemyConfig::getNumberArrowPerShot() {
    // A negative count in the weapon data is read as no arrows.
    return std::max(0, _weapon.multipleShot);
}

// Effects are walked twice, around the base call: first the modifiers that a killing hit needs for
// its drops, then the per-hit rewards. A hit without an owner changes no modifier and pays
// nothing, but its damage still counts.
int EnemyConfig::onTakeDamage(bool headShot, const HitInfo& hit) {
    const bool owned = hit.owner != nullptr;
    // The drop modifiers come before the intake: a hit that kills counts them in its own drops.
    if (owned) {
        for (const EquipmentPassiveInfo& effect : hit.effects) {
            switch (effect.type) {
                case EquipmentPassiveType::GOLD_BONUS:
                    _goldBonus = effect.value;
                    break;
                case EquipmentPassiveType::GOLD_PERCENT:
                    // Stored as a whole percentage, so an effect of 30 becomes 130. It is assigned
                    // and not added: a later hit with the same effect replaces the earlier value.
                    _goldPercent = effect.value + 100;
                    break;
                case EquipmentPassiveType::EXP_PERCENT:
                    _expPercent = effect.value + 100;
                    break;
                default:
                    break;
            }
        }
    }
    // An arrow landing on an enemy already down (two in the same physics step) pays nothing per hit.
    const bool alreadyDown = isEndOfHp();
    // alreadyDown is read before this call because afterwards the killing hit itself would look
    // like a hit on a fallen enemy and lose its per-hit rewards.
    const int damage = PlayerConfig::onTakeDamage(headShot, hit);
    if (!owned || alreadyDown) {
        return damage;
    }
    for (const EquipmentPassiveInfo& effect : hit.effects) {
        switch (effect.type) {
            case EquipmentPassiveType::GOLD_PER_HIT: {
                int gold = effect.value;
                sendEvent(EventId::GOLD_GAINED, &gold);
                break;
            }
            case EquipmentPassiveType::GEM_CHANCE:
                if (draw100() < effect.value) {
                    int gems = 1;
                    sendEvent(EventId::GEMS_GAINED, &gems);
                }
                break;
            case EquipmentPassiveType::ARROW_CHANCE:
                if (draw100() < effect.value) {
                    int arrows = 1;
                    sendEvent(EventId::ARROWS_CHANGED, &arrows);
                }
                break;
            default:
                break;
        }
    }
    return damage;
}

// The base class decides whether the effect is accepted; a refused one must not touch the delay.
// An accepted slow of 50 turns a delay of 2 seconds into 3. The enemy's running attack timer is
// not changed, so the longer delay counts from the next time it is set.
bool EnemyConfig::takeDebuff(const EquipmentPassiveInfo& effect) {
    if (!PlayerConfig::takeDebuff(effect)) {
        return false;
    }
    if (effect.type == EquipmentPassiveType::SLOW) {
        _shotDelay *= 1.0f + static_cast<float>(effect.value) / 100.0f;
    }
    return true;
}

void EnemyConfig::endDebuff(const EquipmentPassiveInfo& effect) {
    PlayerConfig::endDebuff(effect);
    if (effect.type == EquipmentPassiveType::SLOW) {
        _shotDelay = Utils::getFloat(_data, "shot_delay", kDefaultShotDelay);
    }
}

// Pays the drops once, then lets the base class carry on with the death. _dropsGiven is set before
// the first event goes out, so a call that comes back here while the events are handled pays
// nothing.
void EnemyConfig::playerDie() {
    if (_state != nullptr) _state->initComponent();
    if (_dropsGiven || (_state != nullptr && _state->isDead())) {
        return;  // a second killing hit of the same step gives nothing more
    }
    _dropsGiven = true;
    int label = 0;
    if (_goldDrop > 0) {
        // The gem hangs on the gold: an enemy with no gold drop gives no gem either, boss or not.
        // A boss with gold skips the draw.
        if (_isBoss || draw100() < kEnemyGemChance) {
            int gems = 1;
            sendEvent(EventId::GEMS_GAINED, &gems);
            showDropLabel("+" + std::to_string(gems), label++, kGemLabelColour);
        }
        int gold = _goldDrop;
        // The percentage comes first and the flat bonus after it, so the bonus is not scaled: 14
        // gold at 150 percent is 21, and a bonus of 5 makes 26. Integer division drops fractions.
        if (_goldPercent > 100) gold = gold * _goldPercent / 100;
        gold += _goldBonus;
        sendEvent(EventId::GOLD_GAINED, &gold);
        showDropLabel("+" + std::to_string(gold), label++, kGoldLabelColour);
    }
    int exp = _exp;
    // Experience has no flat bonus: 9 at 150 percent is 13 after the fraction is dropped. Nothing
    // is posted below 1.
    if (_expPercent > 100) exp = exp * _expPercent / 100;
    if (exp >= 1) sendEvent(EventId::EXP_GAINED, &exp);
    PlayerConfig::playerDie();
}

// The label is added to the actor's parent and not to the actor, so it can finish rising after the
// actor has been removed. Without a parent there is nowhere to show it.
void EnemyConfig::showDropLabel(const std::string& text, int index, const engine::Color4B& colour) {
    engine::Node* actor = getOwner();
    if (actor == nullptr || actor->getParent() == nullptr) {
        return;
    }
    // From the field's labels: a death's drops allocate nothing once a few have risen.
    DropLabels* labels = DropLabels::of(actor->getParent(), dropFont(), kLabelFontSize);
    engine::Label* label = labels != nullptr ? labels->take(text, dropFont(), kLabelFontSize, colour)
                                             : engine::Label::createWithTTF(text, dropFont(), kLabelFontSize);
    if (label == nullptr) {
        return;
    }
    label->setTextColor(colour);
    label->setPosition(actor->getPosition() + engine::Vec2(kLabelOffsetX, kLabelOffsetY));
    actor->getParent()->addChild(label, 1);
    // The index delays the start: the first label rises at once and the second waits one
    // kLabelStagger, so gem and gold do not cover each other. RemoveSelf ends the sequence and
    // takes the label off the field.
    label->runAction(
        engine::Sequence::create(engine::DelayTime::create(kLabelStagger * static_cast<float>(index)),
                                 engine::MoveBy::create(kLabelRiseSeconds, engine::Vec2(0.0f, kLabelRise)),
                                 engine::RemoveSelf::create()));
}

void EnemyConfig::healToPercent(float percent) {
    // Sets the health and does not add to it: 50 percent of a maximum of 240 gives 120, whatever
    // it was before. Fractions are dropped.
    _hp = static_cast<int>(percent * static_cast<float>(_maxHp) / 100.0f);
    if (_animation != nullptr) _animation->showEffectHealing();
    updateHpBar();
}

// Accepts the skill either as a map or as text holding a JSON object, and returns a copy in both
// cases. A missing or unusable skill gives an empty map, so callers need no null test.
engine::ValueMap EnemyConfig::getSkillData() const {
    const engine::Value* skill = find(_data, "skill");
    if (skill == nullptr) {
        return {};
    }
    if (skill->getType() == engine::Value::Type::MAP) {
        return skill->asValueMap();
    }
    if (skill->getType() == engine::Value::Type::STRING) {
        const engine::Value parsed = JSONParser::valueFromString(
            skill->asString(), std::string(kEnemyFile) + ": '" + getOwnerName() + "': skill");
        if (parsed.getType() == engine::Value::Type::MAP) {
            return parsed.asValueMap();
        }
        LOG_WARN(kTag, "%s: '%s': the skill text is not a JSON object", kEnemyFile, getOwnerName().c_str());
    }
    return {};
}
