#pragma once

#include "android/JniTypes.h"

namespace android {

// The exported native method of the bridge class, as the Java side calls it.
// The system defines the function; since nothing here may know the system,
// it is registered as a plain function pointer, which the HostPeer then calls
// from whatever thread answers, as the Java side would.
class NativeEntry {
public:
    using Function = void (*)(JniEnv* env, JObject caller, JString message);

    // Registers the entry (nullptr unregisters). Safe from any thread and
    // during static initialisation.
    static void set(Function function);
    static Function get();
};

}  // namespace android
