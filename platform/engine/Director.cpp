/*
 * Runs the game one frame at a time and holds the services that frames use. mainLoop(dt) enters a
 * waiting scene, drains the posted work, updates the scheduler, draws, and clears the autorelease
 * pool last, so autoreleased objects live through the frame. Inside a frame, replaceScene only
 * parks the new scene for the next frame when one is running, and end only sets a flag that
 * mainLoop acts on once the frame is done. end and reset share teardownRun, which puts the action
 * step back after emptying the scheduler.
 */
#include "platform/engine/Director.h"

#include <cassert>

#include "platform/engine/ActionManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/View.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach its services.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(new ActionManager()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    installSystemUpdates();
}

void Director::installSystemUpdates() {
    // Actions step before every game update, so an update sees this frame's positions.
    ActionManager* actions = _actionManager;
    _scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                               [actions](float dt) { actions->update(dt); });
}

// --- Scenes --------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene of null");
    assert(!_runningScene && "runWithScene with a scene already running; use replaceScene");
    scene->retain();
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene of null");
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // Asked twice before the swap, the later scene wins and the earlier one is never entered.
    assignRetained(_nextScene, scene);
}

void Director::swapToNextScene() {
    Scene* old = _runningScene;
    // The pointers move first, so getRunningScene() already gives the new scene while the old one
    // exits, and a replaceScene called from onExit waits for the following frame.
    _runningScene = _nextScene;
    _nextScene = nullptr;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
}

// --- Frame loop ----------------------------------------------------------------------------

void Director::mainLoop() {
    mainLoop(static_cast<float>(_animationInterval));
}

void Director::mainLoop(float dt) {
    if (_ended || _animationStopped) return;
    assert(!_inFrame && "mainLoop is not re-entrant");
    _inFrame = true;
    _deltaTime = dt;
    // Swapping before the drain lets posted work and updates see the new scene from its first
    // frame.
    if (_nextScene) swapToNextScene();
    MainThreadQueue::getInstance().drain();
    _scheduler->update(dt);
    drawScene();
    ++_totalFrames;
    _totalTime += dt;
    // Cleared before teardownRun, which asserts that no frame is in progress.
    _inFrame = false;
    if (_ended) teardownRun();
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene() {
    if (!_renderer || !_runningScene) return;
    _renderer->beginFrame(getVisibleSize());
    _runningScene->visit(*_renderer, AffineTransform::IDENTITY);
    _renderer->endFrame();
}

void Director::runFrames(int frames) {
    // The flags are tested before each frame, because a frame may itself end or stop the director.
    for (int i = 0; i < frames && !_ended && !_animationStopped; ++i) mainLoop();
}

void Director::setAnimationInterval(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(seconds > 0.0)) {
        LOG_WARN("DIRECTOR", "frame interval %g s is not positive; kept %g s", seconds, _animationInterval);
        return;
    }
    _animationInterval = seconds;
}

void Director::end() {
    if (_ended) return;
    _ended = true;
    if (!_inFrame) {
        teardownRun();
        AutoreleasePool::getInstance().clear();
    }
}

void Director::teardownRun() {
    assert(!_inFrame);
    // A scene still waiting was never entered, so it is released without onExit.
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (Scene* scene = _runningScene) {
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        // Cleared before the release, so code run by the scene's destruction finds no running
        // scene.
        _runningScene = nullptr;
        scene->release();
    }
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->dropAllTouches();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    // unscheduleAll took the action step with it; without this line actions would stand still in a
    // run started after reset().
    installSystemUpdates();
    if (_view) _view->close();
}

// --- View ----------------------------------------------------------------------------------

void Director::setView(View* view) {
    assignRetained(_view, view);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (_view) {
        _view->setDesignResolutionSize(width, height, policy);
    } else if (width > 0.0f && height > 0.0f) {
        _designSize = Size(width, height);
    } else {
        LOG_WARN("DIRECTOR", "design resolution %gx%g is not positive; ignored", width, height);
    }
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : _designSize;
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : _designSize;
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

void Director::runOnMainThread(std::function<void()> work) {
    MainThreadQueue::getInstance().post(std::move(work));
}

void Director::reset() {
    assert(!_inFrame && "reset inside a frame");
    // Runs even if end() has already torn down; the scene pointers are null by then, so their
    // steps are skipped.
    teardownRun();
    AutoreleasePool::getInstance().clear();
    assignRetained(_view, static_cast<View*>(nullptr));
    _renderer = nullptr;
    _designSize = Size::ZERO;
    _animationInterval = 1.0 / 60.0;
    _totalFrames = 0;
    _totalTime = 0.0;
    _deltaTime = 0.0f;
    _animationStopped = false;
    _ended = false;
    _displayStats = false;
}

}  // namespace engine
