/*
 * Registers the shared application and starts it in a fixed order: context attributes, launch,
 * then the director's loop, which blocks until the end.
 */
#include "engine/scene/Application.h"

#include "engine/scene/Director.h"

namespace engine {
namespace {

Application* sharedApplication = nullptr;

}  // namespace

Application::Application() {
    sharedApplication = this;
}

Application::~Application() {
    // A later application may hold the slot by now and keeps it.
    if (sharedApplication == this) sharedApplication = nullptr;
}

Application* Application::getInstance() {
    return sharedApplication;
}

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) return 1;
    Director::getInstance()->run();
    return 0;
}

}  // namespace engine
