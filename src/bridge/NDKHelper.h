#pragma once

#include <jansson.h>

#include <string>

#include "android/JniTypes.h"
#include "engine/base/Value.h"

// Sends one message to the Android side: {"calling_method_name": name, "calling_method_params":
// params}, compact, every character outside ASCII written as \uXXXX, map keys in sorted order.
// The parameters member is left out when params is empty or converts to nothing; an empty name
// sends nothing; a missing Java method drops the message. Main thread.
void sendMessageWithParams(const std::string& name, const engine::Value& params);

// The JSON side of the Android bridge (jansson).
class NDKHelper {
public:
    NDKHelper() = delete;

    // A new JSON reference for the value, or nullptr for what JSON does not carry here: the
    // empty value, bytes, floats, maps with integer keys, texts that are not UTF-8 and
    // non-finite doubles. Members and elements that give nothing are left out.
    static json_t* getJsonFromValue(const engine::Value& value);
    // Objects become text-keyed maps, arrays lists, integers 32-bit ints (low bits kept),
    // reals doubles; null or nullptr becomes the empty value.
    static engine::Value getValueFromJson(const json_t* json);

    // Takes the two members of an incoming message (either may be null) on the calling thread
    // and, when the name is a JSON string, hands the name and the converted parameters to the
    // main thread, where NativeHelper dispatches them.
    static void handleMessage(const json_t* name, const json_t* params);
};

// The native method of the Android bridge class: called by the Android side, on any thread,
// with one message text. A text that does not parse as a JSON object or array writes
// "error: on line %d: %s\n" to standard error and is dropped.
extern "C" void Java_com_velstra_tolvane_easyndk_AndroidNDKHelper_CPPNativeCallHandler(
    android::JniEnv* env, android::JObject caller, android::JString message);
