// The stage on the field: the map's first object group (the player and the stage objects), one wave
// per later group, the boss warning before the last wave, and the player's assembly.
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/battle/BattleStageCheck.h"
#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerController.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "game/enemies/EnemyManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/Toast.h"
#include "game/stage/ObjectManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/Sequence.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/TrackEntry.h"

namespace {

constexpr const char* kTag = "battle";
constexpr const char* kWarningSkeleton = "warning_boss";
constexpr const char* kWarningSound = "sound/ingame/sfx_boss_warning.mp3";
constexpr float kWarningDelay = 1.5f;  // seconds from the last wave's start to the warning
constexpr int kWarningZ = 10;

// The window minus the field (points) when the window is wider or taller; zero otherwise.
engine::Vec2 fieldOffset(const engine::Size& window, const engine::Size& field) {
    if (window.width > field.width || window.height > field.height) {
        return engine::Vec2(window.width - field.width, window.height - field.height);
    }
    return engine::Vec2();
}

}  // namespace

bool GameLayer::refuseUnbuildableStage() {
    StageManager* stages = StageManager::_singleton;
    stages->loadTMXFile();  // nothing when the current stage's map is the one loaded
    const std::string problem = BattleStageCheck::problem(getUIComponent(), stages->mapInfo, stages->mapFile);
    if (problem.empty()) return false;
    _unbuilt = true;
    LOG_WARN(kTag, "stage %d cannot be played: %s; back to the menu", stages->currentStage + 1,
             problem.c_str());
    // Not from inside init: the layer is not on the stack yet. The message stays over the screens
    // that follow while the menu loads.
    scheduleOnce(
        [](float) {
            Toast::show(LanguageManager::_singleton->getString("stage_unavailable"));
            ScreenFlow::toMenu();
        },
        0.0f, "leaveUnbuiltStage");
    return true;
}

void GameLayer::initStage() {
    StageManager* stages = StageManager::_singleton;
    stages->loadTMXFile();  // nothing when the current stage's map is the one loaded
    TiledMapInfo* map = stages->mapInfo;
    if (map == nullptr) {
        LOG_WARN(kTag, "%s: stage %d has no map: the field stays empty", stages->mapFile.c_str(),
                 stages->currentStage + 1);
        return;
    }
    const engine::Size field(map->mapSize.width * map->tileSize.width,
                             map->mapSize.height * map->tileSize.height);
    _worldNode->setContentSize(field);
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    _worldNode->setPosition(fieldOffset(window, field) * 0.5f);

    bool first = true;
    for (TiledObjectGroup* group : map->objectGroups) {
        if (group == nullptr) continue;
        if (first) {
            first = false;
            for (const engine::Value& value : group->objects) {
                if (value.getType() != engine::Value::Type::MAP) continue;
                const engine::ValueMap& object = value.asValueMap();
                auto name = object.find("name");
                const std::string objectName = name != object.end() ? name->second.asString() : std::string();
                if (objectName == "player") {
                    initPlayer(object);
                } else {
                    initObject(object, objectName);
                }
            }
        } else {
            _waves.push_back(group->objects);
        }
    }
    initWave(_waveIndex);
}

Character* GameLayer::initPlayer(const engine::ValueMap& object) {
    auto* player = Character::create();
    if (player == nullptr) return nullptr;
    _worldNode->addChild(player, 1);
    EnemyManager::getInstance()->setPlayer(player);
    _player = player;
    _playerPhysics = player->addComponent<PlayerPhysics>();
    player->addComponent<PlayerAnimation>();
    _playerController = player->addComponent<PlayerController>();
    _playerState = player->addComponent<PlayerState>();
    player->addComponent<SoundComponent>();
    _playerConfig = player->addComponent<PlayerConfig>();
    if (_playerConfig != nullptr) {
        _playerConfig->initComponent();
        _playerConfig->setAdditionalData(object);
    }
    sendEvent(EventId::ARROWS_CHANGED, nullptr);
    return player;
}

void GameLayer::initObject(const engine::ValueMap& object, const std::string& name) {
    if (engine::Node* node = ObjectManager::getInstance()->newObject(object, name))
        _worldNode->addChild(node, 1);
}

void GameLayer::initWave(int k) {
    if (k >= getWaveCount()) {
        winGame();
        return;
    }
    _aliveEnemies.clear();
    if (k == getWaveCount() - 1) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kWarningDelay),
                                           engine::CallFunc::create([this, k]() { showBossWarning(k); })));
    } else {
        spawnWave(k);
    }
}

void GameLayer::showBossWarning(int k) {
    skeleton::SkeletonNode* warning = Singleton<SpineManager>::_singleton->newAnim(kWarningSkeleton, 1.0f);
    skeleton::TrackEntry* entry = warning != nullptr ? warning->setAnimation(0, "animation", false) : nullptr;
    if (entry == nullptr) {
        // Without the banner the last wave still comes: a stage must not hang on missing art.
        LOG_WARN(kTag, "anims/%s: no skeleton with an \"animation\": the last wave comes without its warning",
                 kWarningSkeleton);
        spawnWave(k);
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 d = fieldOffset(window, _worldNode->getContentSize());
    warning->setPosition(window.width * 0.5f - d.x * 0.5f, window.height * 0.5f);
    _worldNode->addChild(warning, kWarningZ);
    SoundUtils::playSound(kWarningSound, {});
    entry->setCompleteListener([this, k, warning](skeleton::TrackEntry&) {
        spawnWave(k);
        // Not from inside its own update: the banner leaves with the next step of the actions.
        warning->runAction(engine::RemoveSelf::create());
    });
}

void GameLayer::spawnWave(int k) {
    if (k < 0 || k >= getWaveCount()) return;
    for (const engine::Value& value : _waves[static_cast<size_t>(k)]) {
        if (value.getType() != engine::Value::Type::MAP) continue;
        Character* enemy = EnemyManager::getInstance()->newEnemy(value.asValueMap());
        if (enemy == nullptr) continue;
        _worldNode->addChild(enemy, 1);
        _aliveEnemies.push_back(enemy);
    }
    if (_aliveEnemies.empty()) {
        // No enemy of this wave could be made: its end would never come, so the next one starts.
        LOG_WARN(kTag, "%s: wave %d has no enemy that can be made; the next wave starts",
                 StageManager::_singleton->mapFile.c_str(), k + 1);
        _waveIndex = k + 1;
        initWave(_waveIndex);
    }
}
