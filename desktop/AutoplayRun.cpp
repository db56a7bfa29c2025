#include "desktop/AutoplayRun.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "desktop/AutoplayMemory.h"
#include "desktop/AutoplayMenu.h"
#include "desktop/AutoplayPolicy.h"
#include "desktop/CommandLine.h"
#include "game/app/BaseLayer.h"
#include "game/app/Commons.h"
#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Random.h"
#include "game/app/SpineManager.h"
#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "game/save/SaveManager.h"
#include "game/screens/DieOutPopup.h"
#include "game/screens/LosePopup.h"
#include "game/screens/PausePopup.h"
#include "game/screens/PopupFail.h"
#include "game/screens/RatePopup1.h"
#include "game/screens/SkipPopup.h"
#include "game/screens/WinPopup.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace {

constexpr const char* kTag = "autoplay";
constexpr const char* kMemoryTag = "memory";
// The tutorial step from which the result popups offer next and replay, and the finished step.
constexpr int kTutorialPopupsFree = 14;
constexpr int kTutorialFinished = 17;
// Up to this step the first battle's aim hint is on (1 hold, 2 release).
constexpr int kTutorialAimSteps = 2;

// Ties the highest number --stages accepts to the number of stage maps, so that changing one
// without the other fails the build.
static_assert(CommandLine::kLastStage == StageManager::kStageFileCount, "one stage map per stage number");

}  // namespace

AutoplayRun::AutoplayRun(int firstStage, int lastStage, uint32_t seed, std::ostream& out, bool economy,
                         const AutoplaySpread& spread)
    : _firstStage(firstStage),
      _lastStage(lastStage),
      _seed(seed),
      _out(out),
      _economy(economy),
      _stage(firstStage) {
    _aim.setSpread(spread);
    attachEvent(EventId::ARROWS_CHANGED, *this);
}

AutoplayRun::~AutoplayRun() {
    detachEvent(EventId::ARROWS_CHANGED, *this);
}

int AutoplayRun::tutorialStep() const {
    return SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
}

void AutoplayRun::prepareSave() {
    SaveManager* save = SaveManager::_singleton;
    StageManager* stages = StageManager::_singleton;
    // A run from stage 1 leaves the save alone and plays the tutorial as it stands. For a first
    // stage of 5, progress is raised to 4 if it was lower; a save that is already further keeps
    // its progress.
    if (_firstStage > 1) {
        save->setInt(SaveKey::TUTORIAL_STEP, kTutorialFinished);
        if (stages->latestStage < _firstStage - 1) {
            save->setInt(SaveKey::LATEST_STAGE, _firstStage - 1);
            stages->init();
        }
    }
    selectStage(_firstStage);
    reseed();
}

// Stage numbers here count from 1 and the manager's index from 0, so stage 5 is stored as index 4.
// beginAttempt adds the one back.
void AutoplayRun::selectStage(int stage) {
    _stage = stage;
    StageManager::_singleton->setCurrentStageIndex(stage - 1);
}

// The factor 8 leaves room for replay numbers 0 to 3, so no two attempts of a run share a seed:
// with seed 1, stage 5 and replay 2 it is 1000003 + 40 + 2 = 1000045. Unsigned arithmetic wraps on
// large seeds, which is harmless. _stage and _replay must be set before the call.
void AutoplayRun::reseed() {
    // Each attempt draws from its own sequence: a stage plays the same however the ones before went.
    Random::setSeed(_seed * 1000003u + static_cast<uint32_t>(_stage) * 8u + static_cast<uint32_t>(_replay));
}

void AutoplayRun::reseedVisit() {
    // So does each visit to the shop (after attempt r of a stage, 4 + r): its chests draw the same
    // whatever the battle before it drew.
    Random::setSeed(_seed * 1000003u + static_cast<uint32_t>(_stage) * 8u + 4u +
                    static_cast<uint32_t>(_attempt.replay));
}

int AutoplayRun::run() {
    LOG_INFO(kTag, "stages %d to %d, seed %u, aim spread %.2f degrees %.2f %%", _firstStage, _lastStage,
             _seed, _aim.getSpread().degrees, _aim.getSpread().percent);
    auto* director = engine::Director::getInstance();
    while (!_over && act(LayerManager::getInstance()->getTopLayer())) {
        const bool watch = watchingForPicture();
        if (_drawPicture) _drawPicture(watch);
        director->mainLoop();
        if (!watch || !LayerManager::getInstance()->isLayerInStack(_battle)) continue;
        // What a frame draws is the field as the frame before left it: a wave that came during this
        // frame is not in its picture yet, nor an enemy only now fallen out of it.
        const int now = busyness(*_battle);
        const int busy = std::min(now, _lastBusy);
        _lastBusy = now;
        if (busy > _busiest) {
            _busiest = busy;
            _keepPicture();
            LOG_INFO(kTag, "stage %d: the picture at %.1f s, %d enemies standing, %d arrows flying", _stage,
                     _battle->getBattleTime(), busy / 1000, busy % 1000);
        }
    }
    if (_drawPicture) _drawPicture(false);
    for (const std::string& line : _table.lines(_attempts)) _out << line << '\n';
    _out << AutoplayAttempt::totalLine(_won, _lost) << std::endl;
    logMemory();
    return _lost == 0 ? 0 : 1;
}

bool AutoplayRun::act(BaseLayer* top) {
    // A battle that left the stack without a result (a stage that cannot be built goes back to the
    // menu; and a dangling pointer must never be followed) ends the attempt as lost, and counts
    // among the stage's replays: a stage that can never be played is given up, not started for ever.
    if (_battle != nullptr && !LayerManager::getInstance()->isLayerInStack(_battle)) {
        LOG_WARN(kTag, "stage %d: the battle ended without a result", _stage);
        _battle = nullptr;
        if (_attemptOpen && !_attemptEnded) {
            endAttempt(false, false, _attempt.seconds, _attempt.gold, _attempt.gems);
            if (_replay >= kMostReplays) {
                ++_lost;
                finish(_stage);
                return false;
            }
            ++_replay;
            reseed();
        }
    }
    if (auto* battle = dynamic_cast<GameLayer*>(top)) {
        _idleFrames = 0;
        _readingPopup = nullptr;
        onBattle(*battle);
        return !_over;
    }
    // Under a popup the battle has dropped any drag.
    if (_aim.isDragging()) _aim.reset();
    if (_visit.isBusy()) {
        _idleFrames = 0;
        _visit.step(top);
        return true;
    }
    if (++_idleFrames > kStuckFrames) {
        LOG_ERROR(kTag, "stage %d: nothing to do on '%s' for %d frames; the run stops", _stage,
                  top != nullptr ? top->getSceneName().c_str() : "(no screen)", kStuckFrames);
        if (_attemptOpen && !_attemptEnded)
            endAttempt(false, false, _attempt.seconds, _attempt.gold, _attempt.gems);
        ++_lost;
        finish(_stage);
        return false;
    }
    if (top == nullptr) return true;
    if (top != _readingPopup) {
        _readingPopup = top;
        _readFrames = 0;
        // The result is known the moment its popup opens.
        if (auto* win = dynamic_cast<WinPopup*>(top); win != nullptr && _attemptOpen && !_attemptEnded) {
            const BattleSummary& s = win->getSummary();
            endAttempt(true, false, s.battleTime, s.goldEarned, s.gemsEarned);
        } else if (auto* lose = dynamic_cast<LosePopup*>(top);
                   lose != nullptr && _attemptOpen && !_attemptEnded) {
            const BattleSummary& s = lose->getSummary();
            endAttempt(false, false, s.battleTime, s.goldEarned, s.gemsEarned);
        }
    }
    if (++_readFrames < kReadFrames) return true;
    _readFrames = 0;
    if (AutoplayMenu::isMenuScreen(top)) {
        if (AutoplayMenu::act(*top, StageManager::_singleton->currentStage)) _idleFrames = 0;
        return true;
    }
    if (dynamic_cast<WinPopup*>(top) != nullptr || dynamic_cast<LosePopup*>(top) != nullptr ||
        (dynamic_cast<PausePopup*>(top) != nullptr && _attemptEnded)) {
        if (!_attemptEnded) return true;  // a result popup of no battle the bot saw
        _idleFrames = 0;
        return goOn(*top);
    }
    if (auto* offer = dynamic_cast<DieOutPopup*>(top)) {
        LOG_INFO(kTag, "stage %d: %s offer with %d gold, %d gems", _stage,
                 offer->getKind() == DieOutType::DIE ? "revive" : "arrows", Commons::getCurrentGold(),
                 Commons::getCurrentGem());
        AutoplayPolicy::answer(*offer);
    } else if (auto* pause = dynamic_cast<PausePopup*>(top)) {
        pause->onResume();
    } else if (auto* message = dynamic_cast<PopupFail*>(top)) {
        LOG_WARN(kTag, "stage %d: message '%s'", _stage, message->getKey().c_str());
        message->onOk();
    } else if (auto* skip = dynamic_cast<SkipPopup*>(top)) {
        // Asked over a guide screen, the bot meant it (the guide had nothing else to tap).
        if (LayerManager::getInstance()->getLayerByName("TutorialScene") != nullptr) {
            skip->onYes();
        } else {
            skip->onNo();
        }
    } else if (auto* rating = dynamic_cast<RatePopup1*>(top)) {
        // The bot has no opinion to give: asked again ten stages on.
        rating->onLater();
    }
    return true;
}

void AutoplayRun::beginAttempt(GameLayer& battle) {
    _battle = &battle;
    _resultHandled = false;
    _attemptOpen = true;
    _attemptEnded = false;
    const int stage = StageManager::_singleton->currentStage + 1;
    if (stage != _stage) LOG_WARN(kTag, "expected stage %d, the battle is of stage %d", _stage, stage);
    _stage = stage;
    _attempt = AutoplayAttempt{};
    _attempt.stage = _stage;
    _attempt.replay = _replay;
    _ledger.mark();
    _aim.reset();
    forgetEnemies();
    _recentHits.clear();
    _hitsAtLastShot = 0;
    _itemFrames = 0;
    _tutorialAim = tutorialStep() <= kTutorialAimSteps;
}

void AutoplayRun::onBattle(GameLayer& battle) {
    if (&battle != _battle) beginAttempt(battle);
    if (_attemptEnded) return;
    countHits(battle);
    if (Character* player = battle.getPlayer()) {
        if (auto* config = player->getComponent<PlayerConfig>())
            _attempt.lowestHp = std::min(_attempt.lowestHp, static_cast<int>(config->getHpPercent()));
    }
    const BattleSummary now = battle.getBattleSummary();
    _attempt.seconds = now.battleTime;
    _attempt.gold = now.goldEarned;
    _attempt.gems = now.gemsEarned;
    if (battle.getBattleTime() > kBattleTimeLimit && !battle.isGameOver()) {
        endAttempt(false, true, now.battleTime, now.goldEarned, now.gemsEarned);
        // Leaving as a player would: the pause popup, then replay or give up.
        _aim.reset();
        if (PausePopup* pause = PausePopup::create(now)) LayerManager::getInstance()->pushLayer(pause);
        return;
    }
    if (_aim.step(battle, _tutorialAim)) {
        if (_attempt.arrows > 0 || _hitsAtLastShot > 0) {
            _recentHits.push_back(_attempt.hits > _hitsAtLastShot);
            if (static_cast<int>(_recentHits.size()) > kRecentShots) _recentHits.erase(_recentHits.begin());
        }
        _hitsAtLastShot = _attempt.hits;
        if (_tutorialAim) _tutorialAim = tutorialStep() <= kTutorialAimSteps;
    }
    if (++_itemFrames < kItemFrames || _aim.isDragging()) return;
    _itemFrames = 0;
    const int misses = static_cast<int>(std::count(_recentHits.begin(), _recentHits.end(), false));
    SupportItem used = SupportItem::HEAL;
    if (AutoplayPolicy::useItems(battle, misses, used)) {
        LOG_INFO(kTag, "stage %d: item %d at %.1f s", _stage, static_cast<int>(used), battle.getBattleTime());
    }
}

// A hit is a drop in an enemy's hit points since the last frame whose last hit belongs to the
// player: 50 falling to 30 adds one. Several arrows striking the same enemy within one frame also
// add just one.
void AutoplayRun::countHits(GameLayer& battle) {
    Character* player = battle.getPlayer();
    PlayerConfig* mine = player != nullptr ? player->getComponent<PlayerConfig>() : nullptr;
    const auto& alive = battle.getAliveEnemies();
    // An enemy killed by a hit leaves the alive list within the frame of the hit: the enemies
    // followed are held until their last hit points have been compared.
    for (auto it = _enemyHp.begin(); it != _enemyHp.end();) {
        auto* config = it->first->getComponent<PlayerConfig>();
        if (config != nullptr) {
            const int hp = config->getHp();
            if (hp < it->second && mine != nullptr && config->getLastHitInfo().owner == mine) ++_attempt.hits;
            it->second = hp;
        }
        // Dropped only after the comparison above, since the release may free the enemy.
        if (std::find(alive.begin(), alive.end(), it->first) == alive.end()) {
            it->first->release();
            it = _enemyHp.erase(it);
        } else {
            ++it;
        }
    }
    for (Character* enemy : alive) {
        auto* config = enemy != nullptr ? enemy->getComponent<PlayerConfig>() : nullptr;
        if (config == nullptr) continue;
        const bool followed = std::any_of(_enemyHp.begin(), _enemyHp.end(),
                                          [enemy](const auto& entry) { return entry.first == enemy; });
        if (followed) continue;
        // Paired with the release in the loop above or in forgetEnemies. The starting value is the
        // current hit points, so damage taken before this frame is not counted.
        enemy->retain();
        _enemyHp.emplace_back(enemy, config->getHp());
    }
}

void AutoplayRun::forgetEnemies() {
    for (auto& entry : _enemyHp) entry.first->release();
    _enemyHp.clear();
}

void AutoplayRun::handleEvent(kel::Event* event) {
    // Every release that shoots posts ARROWS_CHANGED without data; so do a refill's display and the
    // battle's start, when the bow is not loosing.
    if (event == nullptr || event->getData() != nullptr || _battle == nullptr || !_attemptOpen ||
        _attemptEnded) {
        return;
    }
    Character* player = _battle->getPlayer();
    auto* body = player != nullptr ? player->getComponent<PlayerPhysics>() : nullptr;
    if (body != nullptr && body->isAttacking()) ++_attempt.arrows;
}

void AutoplayRun::endAttempt(bool won, bool timedOut, int seconds, int gold, int gems) {
    _attempt.won = won;
    _attempt.timedOut = timedOut;
    _attempt.seconds = seconds;
    _attempt.gold = gold;
    _attempt.gems = gems;
    _attempts.push_back(_attempt);
    _ledger.recordBattle(gold, gems);
    _out << _attempt.line() << std::endl;
    LOG_INFO(kTag, "stage %d: lowest hit points %d %%", _stage, _attempt.lowestHp);
    _attemptEnded = true;
    _battle = nullptr;
    forgetEnemies();
}

bool AutoplayRun::goOn(BaseLayer& popup) {
    if (!_resultHandled) {
        _resultHandled = true;
        _visitDone = false;
        _presses = 0;
        _nextStage = _stage;
        if (_attempt.won) {
            ++_won;
            _runDone = _stage >= _lastStage;
            if (!_runDone) _nextStage = _stage + 1;
            _replay = 0;
        } else if (_replay >= kMostReplays) {
            ++_lost;
            finish(_stage);
            return false;
        } else {
            ++_replay;
        }
        // The shop opens once the tutorial's battles are over; until then the armory and the skills.
        reseedVisit();
        _visit.begin(&popup, tutorialStep() >= kTutorialPopupsFree);
        if (_visit.isBusy()) return true;
    }
    if (_visit.isBusy()) return true;
    if (!_visitDone) {
        _visitDone = true;
        afterVisit();
        if (_runDone) {
            _over = true;
            return false;
        }
    }
    // The way on: next (or replay); during the tutorial those buttons do nothing, and the popup,
    // still there a moment later, is left for the menu, whose own next leads back into battle.
    const bool fallback = _presses++ > 0;
    if (auto* win = dynamic_cast<WinPopup*>(&popup)) {
        fallback ? win->onMenu() : win->onNext();
    } else if (auto* lose = dynamic_cast<LosePopup*>(&popup)) {
        fallback ? lose->onMenu() : lose->onReplay();
    } else if (auto* pause = dynamic_cast<PausePopup*>(&popup)) {
        fallback ? pause->onMenu() : pause->onReplay();
    }
    selectStage(_nextStage);
    reseed();
    return true;
}

void AutoplayRun::afterVisit() {
    const std::string notes = _visit.takeNotes();
    if (!notes.empty()) LOG_INFO(kTag, "after stage %d: %s", _stage, notes.c_str());
    if (!_visit.leftCleanStack()) ++_uncleanVisits;
    _table.recordAccount(_stage, _ledger);
    if (_attempt.won && (AutoplayLedger::isReportStage(_stage) || _runDone)) {
        if (_economy) _out << _ledger.line(_stage) << std::endl;
        _memoryMarks.push_back({_stage, residentBytesNow(), engine::Texture2D::getLiveBytes(),
                                SpineManager::_singleton->getCachedSkeletonBytes()});
    }
}

void AutoplayRun::logMemory() const {
    // On the log, not the output: the figures differ from machine to machine, the results do not.
    for (const std::string& line : MemoryBreakdown::collect().lines())
        LOG_INFO(kMemoryTag, "%s", line.c_str());
    for (const MemoryMark& mark : _memoryMarks) {
        LOG_INFO(kMemoryTag, "after stage %d: resident %.1f MB, textures %.1f MB, skeleton data %.1f MB",
                 mark.stage, static_cast<double>(mark.residentBytes) / 1e6,
                 static_cast<double>(mark.textureBytes) / 1e6, static_cast<double>(mark.skeletonBytes) / 1e6);
    }
}

void AutoplayRun::takePicture(std::function<void(bool)> draw, std::function<void()> keep) {
    _drawPicture = std::move(draw);
    _keepPicture = std::move(keep);
}

bool AutoplayRun::watchingForPicture() const {
    return _drawPicture && _keepPicture && _battle != nullptr && _attemptOpen && !_attemptEnded &&
           _stage == _lastStage && _attempt.replay == 0;
}

int AutoplayRun::busyness(GameLayer& battle) {
    int standing = 0;
    for (Character* enemy : battle.getAliveEnemies()) {
        auto* state = enemy != nullptr ? enemy->getComponent<PlayerState>() : nullptr;
        if (state != nullptr && !state->isDead()) ++standing;
    }
    int flying = 0;
    if (GamePhysicsWorld* world = battle.getPhysicsWorld()) {
        constexpr uint16_t kShots = CollisionCategory::kPlayerArrow | CollisionCategory::kEnemyBullet |
                                    CollisionCategory::kBoss09Bullet;
        for (b2Body* body = world->getB2World()->GetBodyList(); body != nullptr; body = body->GetNext()) {
            const b2Fixture* fixture = body->GetFixtureList();
            if (fixture != nullptr && (fixture->GetFilterData().categoryBits & kShots) != 0 &&
                body->IsAwake())
                ++flying;
        }
    }
    // A standing enemy counts for more than any number of arrows.
    return standing * 1000 + flying;
}

void AutoplayRun::finish(int blockingStage) {
    _table.recordAccount(blockingStage, _ledger);
    for (int stage = blockingStage + 1; stage <= _lastStage; ++stage) {
        _out << AutoplayAttempt::notPlayedLine(stage, blockingStage) << std::endl;
        ++_lost;
    }
    _over = true;
}
