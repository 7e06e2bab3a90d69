#pragma once

#include "engine/scene/Application.h"

// The system's application object: the engine calls its lifecycle operations. One object
// exists for the whole run, created by the app-init entry (AppInit.h).
class GameApplication : public engine::Application {
public:
    GameApplication() = default;

    // Sets up the view (640x1136 points, fixed height, 60 frames per second), creates the
    // game-server connection object (no client, no traffic) and starts the splash scene.
    bool applicationDidFinishLaunching() override;
    // Stops the animation and pauses the music while the music switch is on.
    void applicationDidEnterBackground() override;
    // Starts the animation and resumes the music while the music switch is on.
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
