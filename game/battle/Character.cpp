#include "game/battle/Character.h"

#include "game/battle/object/PhysicsGround.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"

Character* Character::create() {
    return engine::createInitialised(new Character());
}

Character::~Character() {
    if (_onDestroy) _onDestroy(this);
    for (engine::Sprite* dot : _dotPool) dot->release();
}

bool Character::init() {
    if (!Node::init()) return false;
    _dotLayer = engine::Node::create();
    addChild(_dotLayer, 1);

    // A missing frame gives an empty sprite (the sprite logs it): the actor still works, barless.
    _hpBarBackground = engine::Sprite::createWithSpriteFrameName(kHpBarBackgroundFrame);
    _hpBarBackground->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(_hpBarBackground, 10);

    _hpBar = engine::Sprite::createWithSpriteFrameName(kHpBarFrame);
    _hpBar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    _fullBarWidth = _hpBar->getContentSize().width;
    _hpBarFrameRect = _hpBar->getTextureRect();
    const engine::Vec2 centre = _hpBarBackground->getPosition();
    _hpBar->setPosition(engine::Vec2(centre.x - _fullBarWidth * 0.5f, centre.y));
    addChild(_hpBar, 10);
    return true;
}

void Character::setHpPercent(float percent) {
    const bool show = percent > 0.0f;
    _hpBar->setVisible(show);
    _hpBarBackground->setVisible(show);
    if (!show) return;
    // The bar's frame may sit anywhere in a sheet: the shown part starts at the frame's own corner
    // (a rectangle from the texture's corner would show whatever lies there), and never grows past it.
    const float fraction = percent < 1.0f ? percent : 1.0f;
    _hpBar->setTextureRect(engine::Rect(_hpBarFrameRect.origin.x, _hpBarFrameRect.origin.y,
                                        fraction * _hpBarFrameRect.size.width, _hpBarFrameRect.size.height));
}

void Character::setHeadBarOffset(const engine::Vec2& offset) {
    _hpBar->setPosition(_hpBar->getPosition() + offset);
    _hpBarBackground->setPosition(_hpBarBackground->getPosition() + offset);
}

void Character::drawDot(const engine::Vec2& worldPoint, float) {
    if (_dotsShown == _dotPool.size()) reserveDots(_dotsShown + 1);
    engine::Sprite* dot = _dotPool[_dotsShown++];
    // Dots stay in the layer between aims, hidden: taking a node out of the scene and back costs
    // allocations in the scheduler every time, and the line is redrawn on every finger move.
    if (dot->getParent() != _dotLayer) _dotLayer->addChild(dot);
    dot->setPosition(worldPoint - getPosition());
    dot->setVisible(true);
}

void Character::reserveDots(size_t count) {
    while (_dotPool.size() < count) {
        engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(kDotFrame);
        made->retain();
        _dotPool.push_back(made);
    }
}

void Character::clearDraw() {
    for (size_t i = 0; i < _dotsShown; ++i) _dotPool[i]->setVisible(false);
    _dotsShown = 0;
}

bool Character::isShowingGuideLine() const {
    return _dotsShown > 0;
}

void Character::addGroundNode(engine::Node* ground) {
    if (ground == nullptr || !_groundEnabled) return;
    if (getParent() == nullptr) {
        LOG_WARN("CHARACTER", "a ground for an actor that is not in the field yet is ignored");
        return;
    }
    // A ground the map already placed is only remembered: a node cannot have two parents.
    if (ground->getParent() == nullptr) getParent()->addChild(ground, -1);
    _groundNode = ground;
}

void Character::setEnableGroundNode(bool enabled) {
    _groundEnabled = enabled;
    if (_groundNode != nullptr) {
        _groundNode->removeFromParent();
        _groundNode = nullptr;
    }
    _hpBar->setVisible(false);
    _hpBarBackground->setVisible(false);
}

void Character::forgetGroundNode(engine::Node* ground) {
    if (ground != nullptr && ground == _groundNode) _groundNode = nullptr;
}

void Character::stopGroundMoving() {
    PhysicsGround* ground = _groundNode != nullptr ? _groundNode->getComponent<PhysicsGround>() : nullptr;
    if (ground != nullptr) ground->stopMovement();
}

void Character::startGroundMoving() {
    PhysicsGround* ground = _groundNode != nullptr ? _groundNode->getComponent<PhysicsGround>() : nullptr;
    if (ground != nullptr) ground->startMovement();
}

void Character::removeSelfAndGround() {
    if (_groundNode != nullptr) {
        _groundNode->removeFromParent();
        _groundNode = nullptr;
    }
    setVisible(false);
    scheduleOnce(
        [this](float) {
            // Freed at the frame's drain, not inside the scheduler's call.
            retain();
            removeFromParent();
            autorelease();
        },
        kRemoveDelay, kRemoveKey);
}
