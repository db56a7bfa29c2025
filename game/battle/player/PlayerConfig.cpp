/*
 * Works out what an actor brings to a battle and keeps those numbers while it runs. lazyInit calls
 * loadEquipment, which adds up level and items, applies the skills and then the item effects, and
 * ends with _hitInfo, the template of the actor's hits, plus the maxima and base attack that later
 * changes refer to. In battle, shots, healing, revival and double damage change the current
 * values, and update counts down the timed effects. Each object is also listed in a static
 * registry with a life number, by which a hit can tell whether its attacker still exists.
 */
#include "game/battle/player/PlayerConfig.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "game/app/Random.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerState.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace {

constexpr const char* kTag = "PlayerConfig";

// Every configuration alive with the number of its life, so a hit whose attacker has gone can
// tell, even when a new configuration took the same address. Main thread only.
std::unordered_map<const PlayerConfig*, unsigned>& liveConfigs() {
    static std::unordered_map<const PlayerConfig*, unsigned> configs;
    return configs;
}

// The first number is 1, which leaves 0 free to mean an unknown life in HitInfo::ownerId.
unsigned nextLifeId() {
    static unsigned last = 0;
    return ++last;
}

// Types whose values add up in mergeHitEffect while the first entry's time stands: LIFE_STEAL of 5
// and 3 becomes one entry of 8.
bool addsValue(EquipmentPassiveType type) {
    switch (type) {
        case EquipmentPassiveType::LIFE_STEAL:
        case EquipmentPassiveType::HEAL_ON_KILL:
        case EquipmentPassiveType::HEAL_PERCENT_ON_KILL:
        case EquipmentPassiveType::GOLD_PER_HIT:
        case EquipmentPassiveType::GOLD_BONUS:
        case EquipmentPassiveType::GOLD_PERCENT:
        case EquipmentPassiveType::EXP_PERCENT:
            return true;
        default:
            return false;
    }
}

// Types whose values add up and whose longer time wins: BURN 10 for 3 seconds and BURN 5 for 5
// seconds become BURN 15 for 5 seconds.
bool addsValueKeepsLongerTime(EquipmentPassiveType type) {
    switch (type) {
        case EquipmentPassiveType::BURN:
        case EquipmentPassiveType::FREEZE:
        case EquipmentPassiveType::SLOW:
        case EquipmentPassiveType::WEAKEN:
        case EquipmentPassiveType::BURN_PERCENT:
            return true;
        default:
            return false;
    }
}

}  // namespace

PlayerConfig* PlayerConfig::create() {
    return engine::createInitialised(new PlayerConfig());
}

PlayerConfig::PlayerConfig() : _lifeId(nextLifeId()) {
    liveConfigs()[this] = _lifeId;
    // Room for the effects a hit carries, so copying the hits taken in a battle allocates nothing.
    _lastHitInfo.effects.reserve(HitInfo::kEffectsRoom);
}

PlayerConfig::~PlayerConfig() {
    liveConfigs().erase(this);
}

// Looks at the address alone, so it cannot tell a new configuration from an earlier one at the
// same place; liveOwner can.
bool PlayerConfig::isLive(const PlayerConfig* config) {
    return config != nullptr && liveConfigs().count(config) != 0;
}

PlayerConfig* PlayerConfig::liveOwner(const HitInfo& hit) {
    // The pointer is looked up, not dereferenced, so it may belong to a destroyed object. A hit
    // stamped 3 whose address now holds life 5 gives null; one stamped 0 is matched by address
    // alone. A null owner is not in the map and gives null too.
    auto live = liveConfigs().find(hit.owner);
    if (live == liveConfigs().end() || (hit.ownerId != 0 && hit.ownerId != live->second)) {
        return nullptr;
    }
    return hit.owner;
}

void PlayerConfig::ownHit(HitInfo& hit) {
    // Both fields go together: with the number left at 0, the hit would match any later
    // configuration at this address.
    hit.owner = this;
    hit.ownerId = _lifeId;
}

void PlayerConfig::lazyInit() {
    if (getOwner() != nullptr) {
        _state = getOwner()->getComponent<PlayerState>();
        _animation = getOwner()->getComponent<PlayerAnimation>();
        _sound = getOwner()->getComponent<SoundComponent>();
    }
    if (_sound != nullptr) {
        // PlayerAnimation plays the burning and freezing sounds by these two keys.
        _sound->setSoundEffect("fire", "sfx_fire");
        _sound->setSoundEffect("frozen", "sfx_frozen");
    }
    // Fills _data, so it has to run before the two lookups below. An entry that is missing or not
    // a map leaves its settings untouched.
    loadEquipment();
    auto ground = _data.find("ground");
    if (ground != _data.end() && ground->second.getType() == engine::Value::Type::MAP) {
        _groundSettings = ground->second.asValueMap();
    }
    auto shield = _data.find("shield");
    if (shield != _data.end() && shield->second.getType() == engine::Value::Type::MAP) {
        _shieldSettings = shield->second.asValueMap();
    }
}

void PlayerConfig::loadEquipment() {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    _weapon = equipment->getCurrentWeapon();
    _headArmor = equipment->getCurrentHeadArmor();
    _bodyArmor = equipment->getCurrentBodyArmor();
    _arrow = equipment->getCurrentArrow();

    PlayerManager* profile = PlayerManager::getInstance();
    _data = profile->getDefaultConfig();
    _animationInfo = profile->getAnimationInfo();
    const PlayerManager::Stats level = profile->getCurrentLevelStats();
    _levelAttack = level.attack;
    _levelDefence = level.defence;
    _levelHp = level.hp;
    _levelArrow = level.arrows;
    _levelExtra = level.extra;

    // Loading again starts from a clean template, so nothing is counted twice.
    _hitInfo = HitInfo();
    _hitPassives.clear();

    // Level attack 20, weapon 15 and arrow 5 give 40. A BONUS_ATK skill of 10 percent then makes
    // it 44, and an ATK_ADD item effect of 6 makes it 50.
    _attack = _levelAttack + _weapon.attack + _arrow.attack;
    _defence = _levelDefence + _headArmor.def + _bodyArmor.def;
    _hp = _levelHp + _headArmor.hp + _bodyArmor.hp;
    // A body armor's extra arrows are not counted.
    _arrowCount = _levelArrow + _headArmor.arrow + _arrow.arrow;
    _defenceSkipChance = 0;

    // Skills come before item effects, so their percentages work on the sums above and do not
    // multiply the flat bonuses of effects.
    applySkillTree();
    calculateHitInfo();
}

void PlayerConfig::applySkillTree() {
    SkillManager* skills = SkillManager::getInstance();
    const std::vector<int> levels = skills->getSkillLevels();
    // The position in the list is the SkillTreeType value, hence the cast below.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] < 1) {
            continue;
        }
        const auto skill = static_cast<SkillTreeType>(i);
        const float v = skills->getCurrentValueOfSkill(skill);
        switch (skill) {
            case SkillTreeType::BONUS_ARROW:
                // The share is cut to a whole number before it is added: 15 percent of 7 arrows is
                // 1.05 and adds 1, 10 percent of 5 is 0.5 and adds none. Attack, HP and defence
                // are cut the same way.
                _arrowCount += static_cast<int>(v * static_cast<float>(_arrowCount) / 100.0f);
                break;
            case SkillTreeType::BONUS_ATK:
                _attack += static_cast<int>(v * static_cast<float>(_attack) / 100.0f);
                break;
            case SkillTreeType::BONUS_CRIT:
                // Goes straight into the template, which is why loadEquipment clears _hitInfo
                // before the skills are applied.
                _hitInfo.critChance += v;
                break;
            case SkillTreeType::BONUS_CRIT_DAMAGE:
                _hitInfo.critDamage += v;
                break;
            case SkillTreeType::BONUS_HP:
                _hp += static_cast<int>(v * static_cast<float>(_hp) / 100.0f);
                break;
            case SkillTreeType::BONUS_DEF:
                _defence += static_cast<int>(v * static_cast<float>(_defence) / 100.0f);
                break;
            case SkillTreeType::BONUS_BLOCK:
                // The holder's way through the defence of those it hits (its arrows carry it), never
                // a way through its own.
                _defenceSkipChance = static_cast<int>(v + static_cast<float>(_defenceSkipChance));
                break;
            case SkillTreeType::BONUS_PENETRATE:
                _hitInfo.pierceChance += v;
                break;
            default:
                break;  // experience and gold bonuses act after the battle
        }
    }
}

// The effects must all be applied before anything is copied: they can still change _attack, _hp,
// _arrowCount and _defenceSkipChance, and the lines after them fix the results as maxima, base
// attack and template.
void PlayerConfig::calculateHitInfo() {
    applyEquipmentEffects(_weapon.effects);
    applyEquipmentEffects(_headArmor.effects);
    applyEquipmentEffects(_bodyArmor.effects);
    applyEquipmentEffects(_arrow.effects);
    _hitInfo.allowStick = _arrow.allowStick;
    _hitInfo.damage += _attack;
    _maxHp = _hp;
    _maxArrow = _arrowCount;
    _baseAttack = _hitInfo.damage;
    _currentAttack = _hitInfo.damage;
    _hitInfo.defenceSkipChance = static_cast<float>(_defenceSkipChance);
    ownHit(_hitInfo);
}

// Sends each effect one of three ways: into the holder's own numbers, into _hitPassives, or into
// the effects its hits carry.
void PlayerConfig::applyEquipmentEffects(const std::vector<EquipmentPassiveInfo>& effects) {
    for (const EquipmentPassiveInfo& effect : effects) {
        const int v = effect.value;
        switch (effect.type) {
            case EquipmentPassiveType::NONE:
                break;
            case EquipmentPassiveType::DEF_ADD:
                _defence += v;
                break;
            case EquipmentPassiveType::DEF_LEVEL_PERCENT:
                // A percentage of the level's defence alone, without items, and integer division
                // drops the rest: 30 with 15 percent adds 450 / 100 = 4.
                _defence += _levelDefence * v / 100;
                break;
            case EquipmentPassiveType::HP_ADD:
                _hp += v;
                break;
            case EquipmentPassiveType::HP_LEVEL_PERCENT:
                _hp += _levelHp * v / 100;
                break;
            case EquipmentPassiveType::ATK_ADD:
            case EquipmentPassiveType::ATK_ADD_EXTRA:
                _attack += v;
                break;
            case EquipmentPassiveType::CRIT_CHANCE:
                _hitInfo.critChance += static_cast<float>(v);
                break;
            case EquipmentPassiveType::CRIT_DAMAGE:
                _hitInfo.critDamage += static_cast<float>(v);
                break;
            case EquipmentPassiveType::PIERCE_CHANCE:
                _hitInfo.pierceChance += static_cast<float>(v);
                break;
            case EquipmentPassiveType::ARROW_ADD:
                _arrowCount += v;
                break;
            case EquipmentPassiveType::ONE_HIT_SHIELD:
                scheduleOneHitShield(effect.time);
                break;
            case EquipmentPassiveType::SECOND_LIFE:
            case EquipmentPassiveType::THORNS:
            case EquipmentPassiveType::GOLD_WHEN_HIT:
            case EquipmentPassiveType::FREEZE_ATTACKER:
                // Appended without merging, so two items with THORNS leave two entries.
                _hitPassives.push_back(effect);
                break;
            case EquipmentPassiveType::DEFENCE_SKIP:
                _defenceSkipChance += v;
                break;
            default:
                if (static_cast<int>(effect.type) >= 16) {
                    mergeHitEffect(_hitInfo.effects, effect);
                } else {
                    LOG_WARN(kTag, "unknown effect type %d ignored", static_cast<int>(effect.type));
                }
                break;
        }
    }
}

// Keeps one entry per type in a list built through it. For types with neither adding rule the
// order of calls decides: calculateHitInfo starts with the weapon, so its entry stands against the
// same type on the arrow.
void PlayerConfig::mergeHitEffect(std::vector<EquipmentPassiveInfo>& effects,
                                  const EquipmentPassiveInfo& effect) {
    auto same = std::find_if(effects.begin(), effects.end(),
                             [&](const EquipmentPassiveInfo& e) { return e.type == effect.type; });
    if (same == effects.end()) {
        effects.push_back(effect);
    } else if (addsValue(effect.type)) {
        same->value += effect.value;
    } else if (addsValueKeepsLongerTime(effect.type)) {
        same->value += effect.value;
        same->time = std::max(same->time, effect.time);
    }
    // Any other type keeps its first entry.
}

bool PlayerConfig::isRemoveAfterDead() const {
    return false;
}

bool PlayerConfig::isEndOfHp() const {
    return _hp <= 0;
}

// Takes the arrows away as well as counting them, so call it once per shot. With 2 arrows left and
// a multipleShot of 3 it returns 2 and leaves 0. The outer max keeps a negative number from being
// returned.
int PlayerConfig::getNumberArrowPerShot() {
    const int n = std::max(0, std::min(_arrowCount, _weapon.multipleShot));
    _arrowCount -= n;
    return n;
}

// Has no upper limit, so the count may pass _maxArrow; addFullArrow sets it to exactly that
// maximum.
int PlayerConfig::addArrow(int count) {
    _arrowCount += count;
    return _arrowCount;
}

int PlayerConfig::addFullArrow() {
    _arrowCount = _maxArrow;
    return _arrowCount;
}

float PlayerConfig::getHpPercent() const {
    if (_maxHp < 1) {
        return 0.0f;
    }
    return static_cast<float>(_hp) / static_cast<float>(_maxHp) * 100.0f;
}

void PlayerConfig::healHP(int amount) {
    // 90 HP healed by 30 with a maximum of 100 ends at 100. The effect plays even when nothing is
    // gained.
    _hp = std::min(_maxHp, _hp + amount);
    if (_animation != nullptr) {
        _animation->showEffectHealing();
    }
    updateHpBar();
}

void PlayerConfig::healHPPercent(float percentOfMaximum) {
    // The fraction is dropped: 15 percent of a maximum of 250 is 37.5 and heals 37.
    healHP(static_cast<int>(static_cast<float>(_maxHp) * percentOfMaximum / 100.0f));
}

void PlayerConfig::healCurrentHPPercent(float percentOfCurrent) {
    healHP(static_cast<int>(static_cast<float>(_hp) * percentOfCurrent / 100.0f));
}

void PlayerConfig::doubleDamage(float seconds) {
    // Replaces the time left rather than adding to it, and has to be set before restoreAttack,
    // which reads it to decide on doubling.
    _doubleDamageTime = seconds;
    // Recomputed from the base, so a second use while one runs renews it instead of doubling again.
    restoreAttack();
}

// Starts from _baseAttack on each call, so bonuses and debuffs may begin and end in any order
// without leaving a trace. A WEAKEN value is the percentage that remains: base 50 doubled is 100,
// a WEAKEN of 70 leaves 70, and a second one of 50 leaves 35.
void PlayerConfig::restoreAttack() {
    int attack = _baseAttack;
    if (_doubleDamageTime > 0.0f) {
        attack *= 2;
    }
    for (const EquipmentPassiveInfo& debuff : _activeDebuffs) {
        if (debuff.type == EquipmentPassiveType::WEAKEN) {
            attack = attack * debuff.value / 100;
        }
    }
    _currentAttack = attack;
    _hitInfo.damage = attack;
}

void PlayerConfig::playerRevive(int percent) {
    _arrowCount = _maxArrow;
    // The fraction is dropped here as well: 50 percent of 75 gives 37.
    _hp = percent == 100 ? _maxHp : static_cast<int>(static_cast<double>(percent) * _maxHp / 100.0);
    updateHpBar();
    if (_state != nullptr) {
        _state->revive();
    }
    if (_animation != nullptr) {
        _animation->showEffectRevive(nullptr);
        _animation->setCharacterEquipment();
    }
}

void PlayerConfig::update(float dt) {
    if (_doubleDamageTime > 0.0f) {
        _doubleDamageTime -= dt;
        // Reached once, on the frame the time runs out; restoreAttack then finds no time left and
        // does not double.
        if (_doubleDamageTime <= 0.0f) {
            restoreAttack();
        }
    }
    // Index loop: a burn tick may kill the actor, whose death clears the list.
    for (size_t i = 0; i < _activeDebuffs.size();) {
        // Both times are needed for the burn test: from 2.2 to 1.8 seconds the ceiling falls from
        // 3 to 2 and the burn ticks, while from 2.8 to 2.4 it stays 3.
        const float oldTime = _activeDebuffs[i].time;
        const float newTime = oldTime - dt;
        _activeDebuffs[i].time = newTime;
        // A copy, because takeDamage may empty the list and the erase below removes the entry,
        // while endDebuff still needs its data.
        const EquipmentPassiveInfo debuff = _activeDebuffs[i];
        // A burn ticks each time the remaining time reaches or passes a whole second below where it
        // was: a burn of t whole seconds ticks t times, the last one at 0 (which also ends it).
        if (debuff.type == EquipmentPassiveType::BURN && std::ceil(oldTime) > std::ceil(newTime)) {
            LOG_DEBUG(kTag, "burn %d HP", debuff.value);
            takeDamage(debuff.value, false);
            if (i >= _activeDebuffs.size() || _activeDebuffs[i].type != debuff.type) {
                break;  // the actor died and its debuffs went with it
            }
        }
        if (newTime < 0.0f) {
            // Removed before endDebuff, so restoreAttack no longer counts it from here on. The
            // index stays, since the next entry moves into this place.
            _activeDebuffs.erase(_activeDebuffs.begin() + static_cast<std::ptrdiff_t>(i));
            endDebuff(debuff);
        } else {
            ++i;
        }
    }
}
