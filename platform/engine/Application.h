// The engine's application: the object a platform start hook creates; the engine calls its launch,
// background and foreground notifications. One instance per process.
#pragma once

namespace engine {

// What the game asks of the rendering context (bits per channel, depth, stencil, multisampling).
struct ContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object alive now, or null.
    static Application* getInstance();

    virtual void initContextAttributes() {}
    // Start-up; false aborts the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    void setContextAttributes(const ContextAttributes& attrs) { _contextAttributes = attrs; }
    const ContextAttributes& getContextAttributes() const { return _contextAttributes; }

private:
    ContextAttributes _contextAttributes;
};

}  // namespace engine
