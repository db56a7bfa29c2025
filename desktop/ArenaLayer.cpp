/*
 * Runs a duel between one player and one enemy in a physics world of its own, stepped by a
 * callback scheduled on the layer. Shots come either from touches or from a repeating timer, and
 * both ways hand a pull to the player's controller, show the guide line and then attack. Deaths
 * come in as events and are answered by delayed callbacks: the enemy is made anew, the player is
 * revived in place. The world has to exist before the actors and go after them.
 */
#include "desktop/ArenaLayer.h"

#include <cmath>

#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/GameFonts.h"
#include "game/battle/Character.h"
#include "game/battle/aim/GuideLine.h"
#include "game/battle/aim/ShotSolver.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerController.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "game/enemies/EnemyManager.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Touch.h"

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr const char* kTag = "arena";
constexpr const char* kSheet = "images/ingame.plist";
const Color4B kOutline(0x2B, 0x1D, 0x14, 255);
// A pull shorter than this (points), or pointing down into this sector (radians), shows no line
// and shoots nothing, as in a battle.
constexpr float kMinimumPull = 10.0f;
// Both limits are atan2 angles: a pull of (0, -50) has angle -1.57 and falls inside the sector,
// while (50, -20) has -0.38 and shows its line.
constexpr float kNoLineFrom = -2.45f;
constexpr float kNoLineTo = -0.7f;

engine::ValueMap at(float x, float y) {
    return engine::ValueMap{{"x", engine::Value(x)}, {"y", engine::Value(y)}};
}

}  // namespace

ArenaLayer* ArenaLayer::create(const std::string& enemyName, bool sparring) {
    return engine::createInitialised(new ArenaLayer(),
                                     [&](ArenaLayer& layer) { return layer.initArena(enemyName, sparring); });
}

void ArenaLayer::onExit() {
    LOG_INFO(kTag, "%s: the player shot %d times; the enemy fell %d times, the player %d times",
             _enemyName.c_str(), _shots, _enemyFalls, _playerFalls);
    engine::Layer::onExit();
}

// Teardown is spelled out because C++ destroys the members, the world among them, before the base
// class lets go of its child nodes; left to that, actors would outlive the world that owns their
// bodies. The null checks cover an arena whose initArena stopped early.
ArenaLayer::~ArenaLayer() {
    detachEvent(EventId::ACTOR_DIED, *this);
    // The manager is shared and outlasts the arena, so it must not keep a pointer to a player
    // about to be released.
    EnemyManager::getInstance()->setPlayer(nullptr);
    // Actors hold bodies of the world: they go first.
    if (_worldNode != nullptr) _worldNode->removeAllChildren();
    if (_player != nullptr) _player->release();
    if (_enemy != nullptr) _enemy->release();
    _world.reset();
}

// An unknown enemy name is refused before anything is built, so that failure leaves the actor and
// world pointers null.
bool ArenaLayer::initArena(const std::string& enemyName, bool sparring) {
    if (!init()) return false;
    if (EnemyManager::getInstance()->getEnemyData(enemyName).isNull()) {
        LOG_ERROR(kTag, "the enemy table has no record '%s'", enemyName.c_str());
        return false;
    }
    // Must be set before addScenery and addEnemy, which both read it.
    _enemyName = enemyName;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    _world = std::make_unique<GamePhysicsWorld>();
    addScenery();
    _worldNode = engine::Node::create();
    addChild(_worldNode, 1);
    // The player goes first, so the manager already has it when addEnemy asks for an enemy.
    addPlayer();
    addEnemy();
    attachEvent(EventId::ACTOR_DIED, *this);
    schedule([this](float dt) { _world->update(dt); }, "physics");
    // One source of shots or the other: a sparring arena registers no touch listener.
    if (sparring) {
        schedule([this](float) { sparringShot(); }, kSparringPeriod, "sparring");
    } else {
        listenForTouches();
    }
    return true;
}

void ArenaLayer::addScenery() {
    const float w = 1280.0f, h = 720.0f;
    auto* scenery = engine::DrawNode::create();
    scenery->drawGradientRect(Vec2(0, 120), Vec2(w, h), Color4B(0xD9, 0xF1, 0xFF, 255),
                              Color4B(0x8F, 0xD3, 0xFF, 255));
    scenery->drawDot(Vec2(w * 0.5f, h * 0.84f), 46, Color4B(0xFD, 0xE0, 0x5A, 255));
    // The hills are circles centred below the field: -260 + 420 and -300 + 460 both peak at y 160,
    // so 30 points show above the grass, which is drawn later and reaches 130.
    scenery->drawDot(Vec2(w * 0.22f, -260.0f), 420.0f, Color4B(0x7C, 0xC8, 0x7F, 255));
    scenery->drawDot(Vec2(w * 0.78f, -300.0f), 460.0f, Color4B(0x6F, 0xBF, 0x73, 255));
    scenery->drawSolidRect(Vec2(0, 60), Vec2(w, 130), Color4B(0x5D, 0xBB, 0x63, 255));
    scenery->drawSolidRect(Vec2(0, 60), Vec2(w, 74), Color4B(0x3E, 0x8E, 0x41, 255));
    scenery->drawSolidRect(Vec2(0, 0), Vec2(w, 60), Color4B(0xA0, 0x67, 0x3A, 255));
    scenery->drawSolidRect(Vec2(0, 0), Vec2(w, 18), Color4B(0x6E, 0x44, 0x25, 255));
    addChild(scenery, -1);

    auto* title = engine::Label::createWithTTF(_enemyName, GameFonts::kDisplay, 40);
    title->setTextColor(Color4B(0xF3, 0xE2, 0xB8, 255));
    title->enableOutline(kOutline, 4);
    title->setPosition(w * 0.5f, h - 44.0f);
    addChild(title, 2);
}

void ArenaLayer::addPlayer() {
    // As the battle assembles its player: in the world node at z 1, body, animation, controller,
    // state, sound, configuration; the configuration initialised at once and the position merged.
    _player = Character::create();
    _player->retain();
    _worldNode->addChild(_player, 1);
    _player->addComponent<PlayerPhysics>();
    _player->addComponent<PlayerAnimation>();
    _player->addComponent<PlayerController>();
    _player->addComponent<PlayerState>();
    _player->addComponent<SoundComponent>();
    auto* config = _player->addComponent<PlayerConfig>();
    if (config != nullptr) {
        config->initComponent();
        config->setAdditionalData(at(kPlayerX, kActorY));
    }
    EnemyManager::getInstance()->setPlayer(_player);
}

// Used for the first enemy and for each respawn. The new enemy is made before the old one is
// released, so on failure _enemy keeps its earlier value: null at the start, the fallen enemy
// later.
void ArenaLayer::addEnemy() {
    engine::ValueMap entry = at(kEnemyX, kActorY);
    entry["name"] = engine::Value(_enemyName);
    Character* enemy = EnemyManager::getInstance()->newEnemy(entry);
    if (enemy == nullptr) {
        LOG_ERROR(kTag, "could not make the enemy '%s'", _enemyName.c_str());
        return;
    }
    if (_enemy != nullptr) _enemy->release();
    _enemy = enemy;
    _enemy->retain();
    _worldNode->addChild(_enemy, 1);
}

// The event's data is compared by address with the two actors, so the death of anything else
// changes nothing here.
void ArenaLayer::handleEvent(kel::Event* event) {
    if (event == nullptr) return;
    auto* node = static_cast<engine::Node*>(event->getData());
    if (node != nullptr && node == _enemy) {
        ++_enemyFalls;
        scheduleOnce([this](float) { addEnemy(); }, kRespawnDelay, "respawn enemy");
    } else if (node != nullptr && node == _player) {
        ++_playerFalls;
        scheduleOnce(
            [this](float) {
                // The player stays the same node and is only revived, so the pointer held by the
                // manager remains valid; the component is looked up when the delay ends, not
                // captured.
                if (auto* config = _player->getComponent<PlayerConfig>()) config->playerRevive(100);
            },
            kRespawnDelay, "revive player");
    }
}

void ArenaLayer::listenForTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without it the moves and the end would not be delivered.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onDragMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { onDragEnded(); };
    // A cancelled touch ends the drag just as a lifted finger does, so it shoots if the guide line
    // is showing.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { onDragEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The controller gets every pull, even one too short to shoot. A drag from (600, 400) to (500,
// 350) gives the pull (100, 50), about 112 points long at 0.46 radians, and shows the line.
void ArenaLayer::onDragMoved(engine::Touch* touch) {
    auto* controller = _player->getComponent<PlayerController>();
    auto* body = _player->getComponent<PlayerPhysics>();
    if (controller == nullptr || body == nullptr) return;
    // Drawing a bow: the shot goes from the finger back toward where the drag began.
    const Vec2 pull = touch->getStartLocation() - touch->getLocation();
    controller->playerDrag(pull);
    const float angle = std::atan2(pull.y, pull.x);
    if (pull.length() >= kMinimumPull && (angle > kNoLineTo || angle < kNoLineFrom)) {
        GuideLine::draw(*_player, *body, GuideLine::kLength);
    } else {
        // Clearing the line also calls off the shot, since onDragEnded attacks only while the line
        // is showing.
        _player->clearDraw();
    }
}

void ArenaLayer::onDragEnded() {
    auto* controller = _player->getComponent<PlayerController>();
    if (controller == nullptr) return;
    // Has to be asked before clearDraw below removes the line.
    if (_player->isShowingGuideLine()) {
        controller->playerAttack();
        ++_shots;
    } else {
        controller->stopDrag();
    }
    _player->clearDraw();
    if (auto* config = _player->getComponent<PlayerConfig>()) {
        if (config->getArrowCount() < 1) config->addFullArrow();
    }
}

// Skips its turn when a component is missing, either actor is dead or no drag reaches the head;
// the timer simply tries again next period.
void ArenaLayer::sparringShot() {
    auto* body = _player->getComponent<PlayerPhysics>();
    auto* controller = _player->getComponent<PlayerController>();
    auto* state = _player->getComponent<PlayerState>();
    if (_enemy == nullptr || body == nullptr || controller == nullptr || state == nullptr) return;
    auto* enemyBody = _enemy->getComponent<PlayerPhysics>();
    auto* enemyState = _enemy->getComponent<PlayerState>();
    if (enemyBody == nullptr || enemyState == nullptr || enemyState->isDead() || state->isDead()) return;
    if (enemyBody->getHitBoxes().empty()) return;
    // Aim at the middle of the enemy's head box, as a careful player would.
    const b2Fixture* headBox = enemyBody->getHitBoxes()[0];
    // The cast is unchecked, so the first hit box must be a polygon. Its centroid is in the body's
    // own coordinates; GetWorldPoint applies the body's position and rotation, and the result is
    // scaled from metres to points.
    const auto* polygon = static_cast<const b2PolygonShape*>(headBox->GetShape());
    const b2Vec2 centre = headBox->GetBody()->GetWorldPoint(polygon->m_centroid);
    const Vec2 head(centre.x * GamePhysicsWorld::kPointsPerMetre,
                    centre.y * GamePhysicsWorld::kPointsPerMetre);
    const auto drag = ShotSolver::bestDragThrough(*body, head, 15, 75, 40);
    if (!drag) return;
    controller->playerDrag(*drag);
    GuideLine::draw(*_player, *body, GuideLine::kLength);
    // The pull is solved once and held, not corrected if the enemy moves meanwhile. The release at
    // 0.5 s falls well before the next shot, 2 s after this one began.
    scheduleOnce(
        [this](float) {
            if (auto* release = _player->getComponent<PlayerController>()) release->playerAttack();
            ++_shots;
            _player->clearDraw();
            if (auto* config = _player->getComponent<PlayerConfig>()) {
                // Refills with one arrow still left, where the touch path waits until there is
                // none.
                if (config->getArrowCount() < 2) config->addFullArrow();
            }
        },
        0.5f, "release");
}
