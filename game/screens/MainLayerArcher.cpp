// The archer who walks the menu's path, turns at its ends and now and then stops to draw his bow;
// his moves are timed by the frame clock and his idle choices drawn from the game's random source.
#include "game/app/Random.h"
#include "game/app/SpineManager.h"
#include "game/screens/ArcherWardrobe.h"
#include "game/screens/MainLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIComponent.h"

namespace {

// The frames the walking speed counts in, per second.
constexpr float kFramesPerSecond = 60.0f;
// How far inside the left end the archer stands after turning there, points (less his speed).
constexpr float kLeftTurnPlace = 10.0f;
// Above the path's top, points below it, the archer's feet stand.
constexpr float kFeetBelowPathTop = 10.0f;

float windowWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

}  // namespace

void MainLayer::placeArcher() {
    ui::UIObject* path = _view ? _view->getChild("n71") : nullptr;
    if (!_archerHolder) return;
    _archer = Singleton<SpineManager>::_singleton->newAnim("Main_Screen");
    if (!_archer) {
        LOG_WARN("MENU", "no skeleton \"Main_Screen\"; the path stays empty");
        return;
    }
    // Mid-window, his feet a little below the top of the path's band.
    const float feet = path ? path->getHeight() - kFeetBelowPathTop : 0.0f;
    _archer->setPosition(windowWidth() / 2.0f, feet);
    // In what the player wears, as the armory shows him.
    ArcherWardrobe::dress(_archer);
    // Drawn facing right: walking right at the start.
    _archer->setScaleX(_archerFacing % 360 == 180 ? 1.0f : -1.0f);
    _archerHolder->getDisplayNode()->addChild(_archer);
}

void MainLayer::walk() {
    if (!_archer) return;
    _archer->setAnimation(0, "move", true);
    _archerMoving = true;
}

void MainLayer::drawBow(bool thenDraw, float nudge) {
    if (!_archer) return;
    _archerMoving = false;
    auto afterRaise = [this, thenDraw, nudge]() {
        if (!thenDraw) {
            walk();
            return;
        }
        _archer->setPositionX(_archer->getPositionX() + nudge);
        skeleton::TrackEntry* draw = _archer->setAnimation(0, "drag", false);
        if (!draw) {
            walk();
            return;
        }
        draw->setCompleteListener([this](skeleton::TrackEntry&) { walk(); });
    };
    skeleton::TrackEntry* raise = _archer->setAnimation(0, "drag2", false);
    if (!raise) {
        afterRaise();
        return;
    }
    raise->setCompleteListener([afterRaise](skeleton::TrackEntry&) { afterRaise(); });
}

void MainLayer::turnArcher() {
    _archerFacing += 180;
    _archerSpeed = -_archerSpeed;
    if (_archer) _archer->setScaleX(_archerFacing % 360 == 180 ? 1.0f : -1.0f);
}

void MainLayer::chooseIdle() {
    switch (Random::rangeInt(0, 3)) {
        case 0:
            // Raises the bow, then draws and shoots where he stands.
            drawBow(true, 0.0f);
            break;
        case 1:
            drawBow(false, 0.0f);
            break;
        case 2:
            walk();
            break;
        default:
            turnArcher();
            walk();
            _archer->setPositionX(_archer->getPositionX() - _archerSpeed);
            break;
    }
}

void MainLayer::updateArcher(float dt) {
    if (!_archer) return;
    _idleSeconds += dt;
    if (_idleSeconds >= kIdleChoiceSeconds) {
        _idleSeconds = 0.0f;
        chooseIdle();
        return;
    }
    if (!_archerMoving) return;
    float x = _archer->getPositionX() - _archerSpeed * dt * kFramesPerSecond;
    const bool atLeft = x <= 0.0f;
    const bool atRight = x >= windowWidth() - kArcherRightMargin;
    if (atLeft || atRight) {
        // Turned only while walking: one standing at an end would turn back and forth every frame.
        turnArcher();
        walk();
        x = atLeft ? kLeftTurnPlace - _archerSpeed : x - _archerSpeed;
    }
    _archer->setPositionX(x);
}
