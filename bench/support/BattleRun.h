// A benchmark's real battle: the game started as the desktop starts it without a window, from a
// returning player's save at a chosen stage, its battle entered by the menu's next button, the
// waves before the last won by killing their enemies, and between two frames what a player and a referee
// would do: a finger drawing and loosing solved shots through the touch area, and hit points topped up so
// nobody dies. A benchmark that plays the waves itself asks for the battle as it starts, and may change
// the player's gear before it.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "bench/support/GameSession.h"
#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/aim/ShotSolver.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIRoot.h"

namespace bench {

class BattleRun {
public:
    // Frames of one shot: the press and pull, a re-aim at kReaimFrame, the release at kReleaseFrame.
    static constexpr int kShotFrames = 48;
    static constexpr int kReaimFrame = 10;
    static constexpr int kReleaseFrame = 20;

    // What a benchmark asks of the battle.
    struct Setup {
        // Run before the battle that is measured is made (gear changed here is the battle's).
        std::function<void()> beforeBattle;
        // Win every wave but the last and stand at it (else: the battle as it starts).
        bool toLastWave = true;
    };

    // The game started to the menu, whose next button leads into the stage's battle through the
    // battle's loading screen.
    explicit BattleRun(int stageIndex) : BattleRun(stageIndex, Setup()) {}
    BattleRun(int stageIndex, const Setup& setup) : _session(stageIndex) {
        if (!_session.isAtMenu()) return;
        if (setup.beforeBattle) setup.beforeBattle();
        _start = _session.playNext();
        if (!_start.reached) {
            std::printf("the battle of stage index %d did not start\n", stageIndex);
            return;
        }
        _battle = GameSession::battle();
        _startFrames = engine::Director::getInstance()->getTotalFrames();
        if (setup.toLastWave) reachLastWave();
    }

    ~BattleRun() = default;
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    // The battle stands at its last wave with its enemies on the field.
    bool isReady() const { return _battle != nullptr && _lastWave.size() > 1; }
    // The battle started (at its first wave, for a run that does not go to the last one).
    bool hasStarted() const { return _battle != nullptr; }

    void warmUp(int frames) {
        for (int i = 0; i < frames; ++i) {
            betweenFrames();
            engine::Director::getInstance()->mainLoop();
        }
    }

    // Outside the timed frame: the referee's top-ups, then the finger's part of the shot cycle.
    void betweenFrames() {
        topUp();
        const int phase = _frame++ % kShotFrames;
        Character* target = _lastWave[static_cast<size_t>(_frame / kShotFrames) % _lastWave.size()];
        if (phase == 0) {
            _pull = solvedPull(*target);
            if (!_pull) return;
            touches()->dispatchTouchBegan(kFinger, kGrip);
            touches()->dispatchTouchMoved(kFinger, kGrip - *_pull * 0.5f);
            touches()->dispatchTouchMoved(kFinger, kGrip - *_pull);
            _holding = true;
        } else if (phase == kReaimFrame && _holding) {
            if (auto again = solvedPull(*target)) _pull = again;
            touches()->dispatchTouchMoved(kFinger, kGrip - *_pull);
        } else if (phase == kReleaseFrame && _holding) {
            touches()->dispatchTouchEnded(kFinger, kGrip - *_pull);
            _holding = false;
            ++_shots;
        }
    }

    struct Census {
        int actors = 0;       // characters on the field: the player, the wave, minions
        int waveEnemies = 0;  // the battle's alive list
        int bodies = 0;
        int uiObjects = 0;  // every object under the UI root
        int nodes = 0;      // every node of the running scene
        int wave = 0;
        int waves = 0;
        bool playerAlive = false;
    };
    Census census() const {
        Census c;
        for (engine::Node* child : _battle->getWorldNode()->getChildren())
            c.actors += dynamic_cast<Character*>(child) != nullptr ? 1 : 0;
        c.waveEnemies = static_cast<int>(_battle->getAliveEnemies().size());
        c.bodies = _battle->getPhysicsWorld()->getB2World()->GetBodyCount();
        c.uiObjects = countUI(LayerManager::getInstance()->getUIRoot());
        c.nodes = countNodes(engine::Director::getInstance()->getRunningScene());
        c.wave = _battle->getWaveIndex();
        c.waves = _battle->getWaveCount();
        auto* state = _battle->getPlayer()->getComponent<PlayerState>();
        c.playerAlive = state != nullptr && !state->isDead();
        return c;
    }
    int shotsLoosed() const { return _shots; }
    // Every enemy of the last wave still stands, and the battle is neither won nor lost.
    bool waveIntact() const {
        return _battle->getAliveEnemies() == _lastWave && !_battle->isGameOver() &&
               LayerManager::getInstance()->getTopLayer() == _battle;
    }
    GameLayer* getBattle() const { return _battle; }
    // The menu's next button to the battle's first interactive frame.
    const BattleStart& battleStart() const { return _start; }
    long long startFrames() const { return static_cast<long long>(_startFrames); }

private:
    static constexpr int kFinger = 0;
    static constexpr int kPlayerHp = 1000000;
    // Where the finger presses: the empty middle of the touch area.
    static constexpr engine::Vec2 kGrip{640.0f, 360.0f};

    static engine::EventDispatcher* touches() {
        return engine::Director::getInstance()->getEventDispatcher();
    }

    // Wins every wave but the last by killing its enemies, then waits for the boss warning to
    // bring the last one in, and for its bodies and hit boxes.
    void reachLastWave() {
        engine::Director* director = engine::Director::getInstance();
        frames(30);
        const int last = _battle->getWaveCount() - 1;
        for (int guard = 0; guard < 50 && _battle->getWaveIndex() < last; ++guard) {
            const std::vector<Character*> wave = _battle->getAliveEnemies();
            for (Character* enemy : wave) {
                auto* config = enemy->getComponent<PlayerConfig>();
                if (config != nullptr && !config->isEndOfHp()) config->takeDamage(config->getHp(), false);
            }
            frames(30);
        }
        for (int i = 0; i < 600 && _battle->getAliveEnemies().empty(); ++i) {
            topUp();
            director->mainLoop();
        }
        frames(30);
        if (_battle->getWaveIndex() == last) _lastWave = _battle->getAliveEnemies();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            topUp();
            engine::Director::getInstance()->mainLoop();
        }
    }

    void topUp() {
        for (Character* enemy : _lastWave) {
            if (auto* config = enemy->getComponent<PlayerConfig>()) config->setHp(config->getMaxHp());
        }
        Character* player = _battle->getPlayer();
        auto* config = player != nullptr ? player->getComponent<PlayerConfig>() : nullptr;
        if (config == nullptr) return;
        // A reserve no hit of this stage takes in one frame (the bar shows full above the maximum).
        config->setHp(kPlayerHp);
        if (config->getArrowCount() < 2) {
            int refill = -1;  // the refill's message: the quiver full again
            sendEvent(EventId::ARROWS_CHANGED, &refill);
        }
    }

    // The pull that sends the player's arrow through `enemy`'s head.
    std::optional<engine::Vec2> solvedPull(Character& enemy) const {
        auto* body = enemy.getComponent<PlayerPhysics>();
        auto* shooter = _battle->getPlayer()->getComponent<PlayerPhysics>();
        if (body == nullptr || shooter == nullptr || body->getHitBoxes().empty()) return std::nullopt;
        const b2Fixture* head = body->getHitBoxes()[0];
        if (head->GetShape()->GetType() != b2Shape::e_polygon) return std::nullopt;
        const b2Vec2 c =
            head->GetBody()->GetWorldPoint(static_cast<const b2PolygonShape*>(head->GetShape())->m_centroid);
        const float ptm = GamePhysicsWorld::kPointsPerMetre;
        return ShotSolver::bestDragThrough(*shooter, engine::Vec2(c.x * ptm, c.y * ptm), 15, 75, 45);
    }

    static int countUI(const ui::UIComponent* component) {
        if (component == nullptr) return 0;
        int n = 0;
        for (const ui::UIObject* child : component->getChildren())
            n += 1 + countUI(dynamic_cast<const ui::UIComponent*>(child));
        return n;
    }
    static int countNodes(const engine::Node* node) {
        if (node == nullptr) return 0;
        int n = 1;
        for (const engine::Node* child : node->getChildren()) n += countNodes(child);
        return n;
    }

    GameSession _session;
    BattleStart _start;
    GameLayer* _battle = nullptr;  // the only layer of the stack
    std::vector<Character*> _lastWave;
    unsigned long long _startFrames = 0;
    int _frame = 0;
    int _shots = 0;
    bool _holding = false;
    std::optional<engine::Vec2> _pull;
};

}  // namespace bench
