#pragma once

namespace engine {

// The shared application object: the engine calls its lifecycle operations.
// Constructing one makes it the shared instance (until it is destroyed).
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    static Application* getInstance();

    // Asked for before the drawing surface exists.
    virtual void initGLContextAttrs() {}
    // Once the surface is ready; false stops the start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Start-up and the director's real-time loop until Director::end().
    // Returns 0, or 1 when launching failed.
    int run();
};

}  // namespace engine
