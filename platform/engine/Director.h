// The frame loop and its services: the one running scene, the scheduler, the action manager,
// the event dispatcher, the view and design resolution, and the run-on-main-thread queue.
// Headless runs drive it with a fixed frame time (runFrames); backends call mainLoop(dt).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Geometry.h"
#include "platform/engine/ResolutionPolicy.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
public:
    // The one director of the process, created on first use and never destroyed.
    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // --- Scenes ------------------------------------------------------------------------------
    // Retains the scene and enters it at once. There must be no running scene yet.
    void runWithScene(Scene* scene);
    // Swaps scenes at the start of the next frame (the old one exits and is cleaned up), so the
    // frame that asks finishes on the old scene. Without a running scene it runs the scene now.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }

    // --- Frame loop --------------------------------------------------------------------------
    // One frame of `dt` seconds: run the main-thread queue, scheduler (actions, node updates,
    // timers), draw, drain the autorelease pool. Does nothing while stopped or after end().
    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop();
    // Draws the running scene through the renderer, if one is set; time does not advance.
    void drawScene();
    // Runs `frames` frames of the animation interval (fewer if the director ends meanwhile).
    void runFrames(int frames);
    // Frame time, seconds (default 1/60).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Seconds run so far, the sum of the frames' dt.
    double getTotalTime() const { return _totalTime; }
    // The dt of the latest frame, seconds.
    float getDeltaTime() const { return _deltaTime; }
    // While stopped, frames do nothing at all: no time passes and work posted to the main
    // thread waits (it runs in the first frame after startAnimation()).
    void stopAnimation() { _animationStopped = true; }
    void startAnimation() { _animationStopped = false; }
    bool isAnimationStopped() const { return _animationStopped; }
    // Ends the run: the scene exits and is released (at the end of the current frame when
    // called from inside one), every schedule, action and listener goes, the view closes.
    void end();
    bool isEnded() const { return _ended; }

    // --- View and design resolution -------------------------------------------------------
    // Retains the view.
    void setView(View* view);
    View* getView() const { return _view; }
    // Points; with a view the policy fits it to the frame (see View), without one the visible
    // size is the design size.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy, points.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    // Not owned; null draws nothing (headless).
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }

    // Queues `work` for the next frame on the main thread; callable from any thread.
    void runOnMainThread(std::function<void()> work);

    // Back to a fresh director for tests: no scene, schedules, actions, listeners, view or
    // renderer; default frame time; counters at zero; the pool drained. Work already posted to
    // the main-thread queue stays queued.
    void reset();

private:
    Director();
    ~Director() = default;
    void installSystemUpdates();
    void swapToNextScene();
    void teardownRun();

    std::unique_ptr<Scheduler> _scheduler;
    ActionManager* _actionManager = nullptr;  // retained
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    View* _view = nullptr;           // retained
    Renderer* _renderer = nullptr;
    Size _designSize;  // used when there is no view
    double _animationInterval = 1.0 / 60.0;
    uint64_t _totalFrames = 0;
    double _totalTime = 0.0;
    float _deltaTime = 0.0f;
    bool _animationStopped = false;
    bool _ended = false;
    bool _inFrame = false;
    bool _displayStats = false;
};

}  // namespace engine
