#include "framework/AppInit.h"

#include "android/AndroidLog.h"
#include "framework/GameApplication.h"

extern "C" void tolvane_app_init(android::JniEnv* /*env*/) {
    android::log(android::LogPriority::Debug, "main", "%s", __func__);
    // The application lives for the whole run. A process that loads the library again keeps
    // the one it has rather than replacing the engine's shared application.
    if (!engine::Application::getInstance()) new GameApplication();
}
