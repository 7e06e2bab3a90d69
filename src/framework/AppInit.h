#pragma once

#include "android/JniTypes.h"

// The engine's app-init entry, called by its Android glue once the Android side has loaded the
// library: writes one debug line to the Android log and creates the application object.
extern "C" void tolvane_app_init(android::JniEnv* env);
