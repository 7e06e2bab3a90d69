#pragma once

#include <string>
#include <thread>
#include <vector>

#include "android/JniTypes.h"

// A native entry for the tests: keeps every call it gets, with the thread and
// the environment it came on, as the system's entry would see them.
class RecordingEntry {
public:
    struct Call {
        std::string text;
        std::thread::id thread;
        android::JniEnv* env;
        std::string callerClass;
    };

    static void entry(android::JniEnv* env, android::JObject caller, android::JString message);

    static std::vector<Call> calls();
    static std::vector<std::string> texts();
    static void clear();
};
