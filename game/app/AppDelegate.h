// The application object: the engine creates it when the activity starts; it runs the start-up
// sequence that brings every subsystem up in a fixed order, and pauses and resumes the game when the
// application goes to the background and comes back.
#pragma once

#include <functional>

#include "platform/engine/Application.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ResolutionPolicy.h"

class BaseLayer;

class AppDelegate : public engine::Application {
public:
    // The design resolution every screen is laid out for, in points.
    static constexpr float kDesignWidth = 1280.0f;
    static constexpr float kDesignHeight = 720.0f;
    // Frames wider than this (width / height) keep the full design height and show more width.
    static constexpr float kWideFrameRatio = 1.78f;
    static constexpr const char* kWindowTitle = "Quiverline";
    // The frame size of the view start-up creates when the platform gave none (pixels).
    static constexpr float kDefaultFrameWidth = 1280.0f;
    static constexpr float kDefaultFrameHeight = 720.0f;

    AppDelegate();
    ~AppDelegate() override;

    void initContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Fixed height for frames wider than 1.78, fixed width otherwise.
    static engine::ResolutionPolicy policyForFrame(const engine::Size& frameSize);

    // Makes the first layer of the run (the start screen). Without one the stack stays empty.
    static void setFirstLayerFactory(std::function<BaseLayer*()> factory);
};
