// The node of one living thing of a battle (player, enemy, boss, minion): carries the actor's
// components and owns only its head bar, the dots of the aiming guide line and the link to the
// ground platform it stands on.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"

namespace engine {
class Sprite;
}

class Character : public engine::Node {
public:
    using DestroyCallback = std::function<void(Character*)>;
    // Sprite frames the node shows (from the sprite-frame cache).
    static constexpr const char* kHpBarFrame = "hp_bar.png";
    static constexpr const char* kHpBarBackgroundFrame = "hp_bar_bg.png";
    static constexpr const char* kDotFrame = "dot.png";
    // Seconds between removeSelfAndGround() and the node leaving its parent.
    static constexpr float kRemoveDelay = 4.0f;
    // Key of that one-shot on this node.
    static constexpr const char* kRemoveKey = "removeSelfAndGround";

    static Character* create();
    ~Character() override;
    bool init() override;

    // Shows the left `percent` (0..1) of the health bar; both bar sprites show exactly when > 0.
    void setHpPercent(float percent);
    // Moves both bar sprites by `offset` (points).
    void setHeadBarOffset(const engine::Vec2& offset);

    // Adds a guide-line dot at `worldPoint` (points, the actor's parent's space) minus the actor's
    // position. Dots are pooled: a drag that redraws the line each move allocates nothing once warm.
    void drawDot(const engine::Vec2& worldPoint, float unused = 0.0f);
    // Makes the pool hold at least `count` dots, so a line that reaches further than any before
    // takes no new dot in the middle of a battle.
    void reserveDots(size_t count);
    // Takes every dot away (they wait hidden for the next aim).
    void clearDraw();
    // True exactly while dots are shown.
    bool isShowingGuideLine() const;

    // Puts the platform node into the actor's parent (z -1) and remembers it; ignored for null or
    // while the ground is disabled.
    void addGroundNode(engine::Node* ground);
    // Stores the flag, takes the ground node (if any) out of its parent and hides the head bar.
    void setEnableGroundNode(bool enabled);
    // Stops / starts the movement of the ground's platform component, when it has one.
    void stopGroundMoving();
    void startGroundMoving();
    // Takes the ground away, hides the actor and removes it from its parent kRemoveDelay s later.
    void removeSelfAndGround();
    // The ground node is going (its platform, leaving its node, tells the actor it carries): the
    // actor forgets it when it is its own, so nothing later reaches the freed node.
    void forgetGroundNode(engine::Node* ground);

    engine::Node* getDotLayer() const { return _dotLayer; }
    engine::Node* getGroundNode() const { return _groundNode; }
    engine::Sprite* getHpBar() const { return _hpBar; }
    engine::Sprite* getHpBarBackground() const { return _hpBarBackground; }
    // The health bar's width at creation, points.
    float getFullBarWidth() const { return _fullBarWidth; }
    bool isGroundEnabled() const { return _groundEnabled; }
    // Called from the destructor with this node.
    void setOnDestroyCallback(DestroyCallback callback) { _onDestroy = std::move(callback); }

protected:
    Character() = default;

private:
    engine::Node* _dotLayer = nullptr;           // child, z 1
    engine::Node* _groundNode = nullptr;         // not owned: lives in the actor's parent
    engine::Sprite* _hpBar = nullptr;            // child, anchor middle-left, z 10
    engine::Sprite* _hpBarBackground = nullptr;  // child, anchor middle, z 10
    float _fullBarWidth = 0.0f;
    engine::Rect _hpBarFrameRect;  // the bar frame's rectangle in its texture, pixels
    bool _groundEnabled = true;
    DestroyCallback _onDestroy;
    // Dots made so far (retained, children of the dot layer); the first _dotsShown are visible.
    std::vector<engine::Sprite*> _dotPool;
    size_t _dotsShown = 0;
};
